/*
 * Draws into small images through a device context and reads the pixels back, covering brush
 * fills, the focus rectangle, bitmap copies, memory contexts and clipping. Where pixels are
 * checked, the context sits in an inner block and is gone before the image is read. Tests that
 * loop over a ratio repeat the same logical drawing on an image with more device pixels, and scale
 * the coordinates they read by r.
 */
#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "tests/support/image_pixels.h"

namespace {

constexpr COLORREF kBack = 0x336699;

// Counts the pixels of a rectangle of the image that have the colour.
int CountColor(const QImage& image, const QRect& area, COLORREF color) {
  int n = 0;
  // bottom() and right() of a QRect are the last row and column inside it, hence <= here.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += PixelAt(image, x, y) == color ? 1 : 0;
  }
  return n;
}

TEST(PatBlt, FillsWithTheSelectedBrushRightAndBottomExclusive) {
  QImage image = MakeImage(10, 10, kBack);
  {
    CDC dc(image);
    CBrush black;
    black.CreateStockObject(BLACK_BRUSH);
    CBrush* previous = dc.SelectObject(&black);
    ASSERT_NE(previous, nullptr);
    // Covers columns 2 to 5 and rows 3 and 4, which makes the 8 black pixels counted below.
    EXPECT_TRUE(dc.PatBlt(2, 3, 4, 2, PATCOPY));
    // A copy from a source is no pattern fill and is refused; had it painted with the black brush,
    // the count over the whole image would exceed 8.
    EXPECT_FALSE(dc.PatBlt(0, 0, 10, 10, SRCCOPY));
    dc.SelectObject(previous);
    EXPECT_TRUE(dc.PatBlt(8, 8, 1, 1, PATCOPY));  // the context's own white brush
  }
  EXPECT_EQ(CountColor(image, QRect(2, 3, 4, 2), 0x000000), 8);
  EXPECT_EQ(CountColor(image, image.rect(), 0x000000), 8);
  EXPECT_EQ(PixelAt(image, 8, 8), 0xFFFFFFU);
}

TEST(StockBrush, HasTheStockColors) {
  const struct {
    int index;
    COLORREF color;
  } table[] = {{WHITE_BRUSH, 0xFFFFFF}, {LTGRAY_BRUSH, 0xC0C0C0}, {GRAY_BRUSH, 0x808080}, {BLACK_BRUSH, 0x000000}};
  for (const auto& row : table) {
    CBrush brush;
    ASSERT_TRUE(brush.CreateStockObject(row.index));
    EXPECT_EQ(brush.GetColor(), row.color) << row.index;
  }
  CBrush none;
  EXPECT_FALSE(none.CreateStockObject(17));
  EXPECT_FALSE(none.IsCreated());
}

TEST(PatternBrush, RepeatsFromTheDeviceOrigin) {
  // A chequerboard, blue where x + y is even. A QRgb holds blue in its low byte and a COLORREF
  // holds red there, so this blue reads back as 0xFF0000.
  QImage dither(2, 2, QImage::Format_RGB32);
  dither.fill(Qt::white);
  dither.setPixel(0, 0, qRgb(0, 0, 255));
  dither.setPixel(1, 1, qRgb(0, 0, 255));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.Attach(dither));
  CBrush brush;
  ASSERT_TRUE(brush.CreatePatternBrush(bitmap));
  for (const qreal ratio : {1.0, 2.0}) {
    QImage image = MakeImage(8, 8, kBack, ratio);
    {
      CDC dc(image);
      dc.FillRect(CRect{1, 1, 7, 7}, &brush);
    }
    const int r = static_cast<int>(ratio);
    EXPECT_EQ(PixelAt(image, 0, 0), kBack) << ratio;
    EXPECT_EQ(PixelAt(image, 1 * r, 1 * r), 0xFF0000U) << ratio;
    // At ratio 2 this is device pixel (4, 2). It is white because a pattern pixel grows to a block
    // of 2 by 2; unscaled, two even coordinates would give blue.
    EXPECT_EQ(PixelAt(image, 2 * r, 1 * r), 0xFFFFFFU) << ratio;
    EXPECT_EQ(PixelAt(image, 2 * r, 2 * r), 0xFF0000U) << ratio;
  }
}

TEST(DrawFocusRect, InvertsEveryOtherOutlinePixelAndUndoesItself) {
  QImage image = MakeImage(12, 8, kBack);
  const QImage before = image;
  {
    CDC dc(image);
    dc.DrawFocusRect(CRect{1, 1, 9, 6});
  }
  const COLORREF inverted = kBack ^ 0xFFFFFF;
  EXPECT_EQ(PixelAt(image, 2, 2), kBack);     // inside stays
  EXPECT_EQ(PixelAt(image, 1, 1), inverted);  // (x + y) even
  EXPECT_EQ(PixelAt(image, 2, 1), kBack);     // (x + y) odd
  EXPECT_EQ(PixelAt(image, 8, 4), inverted);  // right edge is column 8
  EXPECT_EQ(PixelAt(image, 9, 5), kBack);     // outside the rectangle
  // The rectangle spans columns 1 to 8 and rows 1 to 5, an outline of 2 * 8 + 2 * 3 = 22 pixels,
  // and half of them are inverted.
  EXPECT_EQ(CountColor(image, image.rect(), inverted), 11);
  {
    CDC dc(image);
    // Inverting the same pixels a second time restores them.
    dc.DrawFocusRect(CRect{1, 1, 9, 6});
  }
  EXPECT_EQ(image, before);
}

TEST(BitBlt, CopiesPartOfABitmapFromAMemoryContext) {
  QImage picture(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    // The colour encodes the position, so a copy taken from the wrong place shows: pixel (2, 2) is
    // (120, 120, 0).
    for (int x = 0; x < 4; ++x) picture.setPixel(x, y, qRgb(x * 60, y * 60, 0));
  }
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.Attach(picture));
  for (const qreal ratio : {1.0, 2.0}) {
    QImage image = MakeImage(8, 8, kBack, ratio);
    {
      CDC dc(image);
      CDC memory;
      ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
      CBitmap* previous = memory.SelectObject(&bitmap);
      ASSERT_NE(previous, nullptr);
      EXPECT_TRUE(dc.BitBlt(5, 5, 2, 2, &memory, 1, 1, SRCCOPY));
      memory.SelectObject(previous);
      EXPECT_FALSE(dc.BitBlt(0, 0, 2, 2, &memory, 0, 0, PATCOPY));
    }
    const int r = static_cast<int>(ratio);
    EXPECT_EQ(PixelAt(image, 5 * r, 5 * r), RGB(60, 60, 0)) << ratio;
    // The last device pixel of the copied area: at ratio 2 it is 6 * 2 + 1 = 13, and still belongs
    // to source pixel (2, 2).
    EXPECT_EQ(PixelAt(image, 6 * r + r - 1, 6 * r + r - 1), RGB(120, 120, 0)) << ratio;
    EXPECT_EQ(PixelAt(image, 7 * r, 7 * r), kBack) << ratio;
    EXPECT_EQ(PixelAt(image, 0, 0), kBack) << ratio;
  }
}

TEST(MemoryContext, DrawsIntoItsBitmap) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(4, 4));
  {
    CDC memory;
    memory.SelectObject(&bitmap);
    memory.FillSolidRect(CRect{1, 1, 3, 3}, 0x0000FF);
  }
  EXPECT_EQ(PixelAt(bitmap.GetImage(), 1, 1), 0x0000FFU);
  EXPECT_EQ(PixelAt(bitmap.GetImage(), 3, 3), 0x000000U);
}

TEST(Clip, LimitsDrawingAndReportsLogicalBox) {
  QImage image = MakeImage(96, 48, kBack);
  {
    CDC dc(image, QRect(10, 0, 20, 48));
    dc.SetMapMode(MM_HIENGLISH);
    // At 96 pixels an inch and 1000 units an inch, pixel 10 is 104.2 and pixel 30 is 312.5,
    // rounded to 104 and 313. The y axis points up, so 48 pixels down is -500.
    EXPECT_EQ(dc.GetClipBox(), (CRect{104, 0, 313, -500}));
    EXPECT_TRUE(dc.IntersectClipRect(CRect{0, 0, 1000, -250}));
    EXPECT_EQ(dc.GetClipBox(), (CRect{104, 0, 313, -250}));
    dc.FillSolidRect(CRect{0, 0, 1000, -500}, 0x000000);
    // Unit 500 is pixel 48, right of the clip's end at 30. The clip becomes empty, so the white
    // fill after it must leave the black pixels alone.
    EXPECT_FALSE(dc.IntersectClipRect(CRect{500, 0, 1000, -500}));
    dc.FillSolidRect(CRect{0, 0, 1000, -500}, 0xFFFFFF);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    // The device's width is that of the whole image, whatever the clip.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 96);
  }
  // Equal counts over the image and over the clip area mean no black pixel lies outside it; -250
  // units are 24 rows.
  EXPECT_EQ(CountColor(image, image.rect(), 0x000000), 20 * 24);
  EXPECT_EQ(CountColor(image, QRect(10, 0, 20, 24), 0x000000), 20 * 24);
}

}  // namespace
