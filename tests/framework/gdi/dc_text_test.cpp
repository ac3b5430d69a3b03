#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "tests/support/image_pixels.h"

namespace {

constexpr COLORREF kBack = 0x000000;
constexpr COLORREF kInk = 0xC0C0C0;

// The bounding box of the pixels that are not the background.
QRect InkBox(const QImage& image) {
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

TEST(Font, WidthAloneChoosesTheHeightInHighEnglish) {
  QImage image = MakeImage(400, 100, kBack);
  CDC dc(image);
  dc.SetMapMode(MM_HIENGLISH);
  CFont narrow;
  CFont wide;
  LOGFONT description;
  description.lfWidth = 40;
  ASSERT_TRUE(narrow.CreateFontIndirect(description));
  description.lfWidth = 80;
  ASSERT_TRUE(wide.CreateFontIndirect(description));
  dc.SelectObject(&narrow);
  const CSize small = dc.GetTextExtent("0123456789");
  dc.SelectObject(&wide);
  const CSize large = dc.GetTextExtent("0123456789");
  EXPECT_GT(small.cx, 200);
  EXPECT_GT(large.cx, small.cx * 3 / 2);
  EXPECT_GT(large.cy, small.cy * 3 / 2);
}

TEST(Font, EmptyOrBadFontIsNotSelected) {
  QImage image = MakeImage(10, 10, kBack);
  CDC dc(image);
  CFont empty;
  EXPECT_EQ(dc.SelectObject(&empty), nullptr);
  LOGFONT description;
  description.lfFaceName = std::string(LF_FACESIZE, 'x');
  EXPECT_FALSE(empty.CreateFontIndirect(description));
}

}  // namespace
