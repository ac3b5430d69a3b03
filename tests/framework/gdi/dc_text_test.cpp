/*
 * Draws short texts and checks where their pixels fall, that two ways of drawing agree, and how a
 * font's size follows its description. Glyph shapes depend on the fonts at hand, so the tests
 * compare bounding boxes, pairs of images or rough proportions instead of fixed pixel patterns.
 */
#include <QPainter>

#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "tests/support/image_pixels.h"

namespace {

constexpr COLORREF kBack = 0x000000;
constexpr COLORREF kInk = 0xC0C0C0;

// The bounding box of the pixels that are not the background.
QRect InkBox(const QImage& image) {
  // Starts as a null rectangle, which a union ignores; an image without ink returns it unchanged,
  // and the caller's isEmpty check catches that.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (PixelAt(image, x, y) != kBack) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

struct AlignCase {
  const char* name;
  unsigned align;
  bool inkRightOfX;
  bool inkBelowY;
};

class TextOutAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextOutAlign, PlacesTextOnTheRightSideOfThePoint) {
  const AlignCase& c = GetParam();
  QImage image = MakeImage(120, 80, kBack);
  {
    CDC dc(image);
    CFont font;
    LOGFONT description;
    // A positive height is that of the whole character cell, so the ink can be at most 20 pixels
    // high.
    description.lfHeight = 20;
    ASSERT_TRUE(font.CreateFontIndirect(description));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    dc.SetTextAlign(c.align);
    dc.TextOut(60, 40, "-1.5e7");
  }
  const QRect box = InkBox(image);
  ASSERT_FALSE(box.isEmpty());
  // Both edges are tested, so text that straddles x = 60 fails for either alignment. right() is
  // the last column inside the box, hence < 60 for text that ends at the point.
  EXPECT_EQ(box.left() >= 60, c.inkRightOfX) << box.left();
  EXPECT_EQ(box.right() < 60, !c.inkRightOfX) << box.right();
  EXPECT_EQ(box.top() >= 40, c.inkBelowY) << box.top();
  EXPECT_EQ(box.bottom() < 40, !c.inkBelowY) << box.bottom();
  EXPECT_LE(box.height(), 20);
  // Aliased: only the text colour and the background.
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const COLORREF p = PixelAt(image, x, y);
      EXPECT_TRUE(p == kBack || p == kInk) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextOutAlign,
                         ::testing::Values(AlignCase{"left_top", TA_LEFT | TA_TOP, true, true},
                                           AlignCase{"right_top", TA_RIGHT | TA_TOP, false, true},
                                           AlignCase{"left_bottom", TA_LEFT | TA_BOTTOM, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct TextPathCase {
  const char* name;
  unsigned align;
  int bkMode;
  // A positive height measures the cell and a negative one the characters alone.
  int height;  // 0 for the context's own font
  qreal ratio;
};

class TextOutPaths : public ::testing::TestWithParam<TextPathCase> {};

// The text written straight into the image, from pixels worked out once and
// kept, sets every pixel as the painter drawing it there; each text twice,
// the second from what the first kept.
TEST_P(TextOutPaths, DirectPixelsAreThoseOfThePainter) {
  const TextPathCase& c = GetParam();
  const auto draw = [&c](CDC& dc) {
    CFont font;
    if (c.height != 0) {
      LOGFONT description;
      description.lfHeight = c.height;
      // A failure here leaves just the lambda; the test itself goes on to its comparisons.
      ASSERT_TRUE(font.CreateFontIndirect(description));
      dc.SelectObject(&font);
    }
    dc.SetBkMode(c.bkMode);
    dc.SetBkColor(0x203040);
    dc.SetTextColor(kInk);
    dc.SetTextAlign(c.align);
    for (const int y : {30, 60}) {
      dc.TextOut(80, y, "-1.5e7");
      // Eight pixels down, this text overlaps a taller one above it, so in opaque mode its
      // background covers part of the first and the drawing order matters.
      dc.TextOut(80, y + 8, "0.25");
    }
  };
  QImage direct = MakeImage(160, 100, kBack, c.ratio);
  {
    CDC dc(direct);
    draw(dc);
  }
  QImage painted = MakeImage(160, 100, kBack, c.ratio);
  {
    // Given a painter instead of the image, the context draws through it. The context is declared
    // second and so ends before the painter does.
    QPainter painter(&painted);
    CDC dc(painter);
    draw(dc);
  }
  EXPECT_EQ(direct, painted);
  // Two blank images would also be equal, so this makes sure that something was drawn.
  EXPECT_NE(direct, MakeImage(160, 100, kBack, c.ratio));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextOutPaths,
    ::testing::Values(TextPathCase{"left_top_own_font", TA_LEFT | TA_TOP, TRANSPARENT, 0, 1.0},
                      TextPathCase{"right_top_cell_height", TA_RIGHT | TA_TOP, TRANSPARENT, 20, 1.0},
                      TextPathCase{"centre_baseline_char_height", TA_CENTER | TA_BASELINE, TRANSPARENT, -13, 1.0},
                      TextPathCase{"left_bottom_opaque", TA_LEFT | TA_BOTTOM, OPAQUE, 20, 1.0},
                      TextPathCase{"right_baseline_ratio_2", TA_RIGHT | TA_BASELINE, TRANSPARENT, -13, 2.0},
                      TextPathCase{"centre_top_opaque_ratio_2", TA_CENTER | TA_TOP, OPAQUE, 0, 2.0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Font, WidthAloneChoosesTheHeightInHighEnglish) {
  QImage image = MakeImage(400, 100, kBack);
  CDC dc(image);
  dc.SetMapMode(MM_HIENGLISH);
  CFont narrow;
  CFont wide;
  LOGFONT description;
  // The height keeps its default, so the width alone has to settle the size. In this map mode 40
  // units are 0.04 inch.
  description.lfWidth = 40;
  ASSERT_TRUE(narrow.CreateFontIndirect(description));
  description.lfWidth = 80;
  ASSERT_TRUE(wide.CreateFontIndirect(description));
  dc.SelectObject(&narrow);
  const CSize small = dc.GetTextExtent("0123456789");
  dc.SelectObject(&wide);
  const CSize large = dc.GetTextExtent("0123456789");
  // Ten digits of 40 units come to about 400; half of that leaves room for the font's own
  // proportions.
  EXPECT_GT(small.cx, 200);
  EXPECT_GT(large.cx, small.cx * 3 / 2);
  // Twice the width should give about twice the height, although no height was asked for; one and
  // a half times allows for rounding to whole pixels.
  EXPECT_GT(large.cy, small.cy * 3 / 2);
}

TEST(Font, EmptyOrBadFontIsNotSelected) {
  QImage image = MakeImage(10, 10, kBack);
  CDC dc(image);
  CFont empty;
  // A font that was never created is refused with a null result.
  EXPECT_EQ(dc.SelectObject(&empty), nullptr);
  LOGFONT description;
  // LF_FACESIZE counts the terminating null, so a name of that many characters is one too long.
  description.lfFaceName = std::string(LF_FACESIZE, 'x');
  EXPECT_FALSE(empty.CreateFontIndirect(description));
}

}  // namespace
