/*
 * Draws lines into tiny images and compares the result row by row as text, so an expectation can
 * be read as a picture. The table of cases covers pixel lines in several directions and pen
 * styles; separate tests take a pixel ratio of 2, coordinates at the limits of int, and a wide
 * pen. The context is closed before the rows are read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "tests/support/image_pixels.h"

namespace {

constexpr COLORREF kBack = 0x000000;
constexpr COLORREF kInk = 0x00FFFF;
constexpr COLORREF kGap = 0xFF0000;

// One row of an image as text: '#' ink, 'o' gap colour, '.' background.
std::string RowText(const QImage& image, int y) {
  std::string row;
  for (int x = 0; x < image.width(); ++x) {
    const COLORREF c = PixelAt(image, x, y);
    // A pixel of any colour other than ink and gap also shows as '.'.
    row += c == kInk ? '#' : c == kGap ? 'o' : '.';
  }
  return row;
}

// The number of rows sets the image's height, and a row needs 12 characters to match its width.
struct LineCase {
  const char* name;
  int style;
  int bkMode;
  CPoint from;
  CPoint to;
  std::vector<std::string> rows;
};

class LineTo : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTo, SetsThesePixels) {
  const LineCase& c = GetParam();
  QImage image = MakeImage(12, static_cast<int>(c.rows.size()), kBack);
  {
    CDC dc(image);
    CPen pen(c.style, 0, kInk);
    dc.SelectObject(&pen);
    dc.SetBkMode(c.bkMode);
    // Set for every case, so that a transparent pen which filled its gaps would show 'o'.
    dc.SetBkColor(kGap);
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
  }
  for (int y = 0; y < image.height(); ++y) EXPECT_EQ(RowText(image, y), c.rows[static_cast<std::size_t>(y)]) << y;
}

// The end point is left out, so a line from 0 to 11 stops at column 10. Dots run three on and
// three off. In the slanted case y is x / 2: column 1 falls at 0.5 and takes row 0, column 3 at
// 1.5 takes row 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTo,
    ::testing::Values(LineCase{"end_point_excluded", PS_SOLID, OPAQUE, {1, 0}, {11, 0}, {".##########."}},
                      LineCase{"right_to_left_excludes_left_end", PS_SOLID, OPAQUE, {10, 0}, {0, 0}, {".##########."}},
                      LineCase{"dot_pattern_transparent", PS_DOT, TRANSPARENT, {0, 0}, {12, 0}, {"###...###..."}},
                      LineCase{"dot_pattern_opaque_fills_gaps", PS_DOT, OPAQUE, {0, 0}, {11, 0}, {"###ooo###oo."}},
                      LineCase{"null_pen_draws_nothing", PS_NULL, OPAQUE, {0, 0}, {11, 0}, {"............"}},
                      LineCase{"vertical",
                               PS_SOLID,
                               OPAQUE,
                               {2, 0},
                               {2, 3},
                               {"..#.........", "..#.........", "..#.........", "............"}},
                      LineCase{"slanted_in_runs_halfway_takes_upper",
                               PS_SOLID,
                               OPAQUE,
                               {0, 0},
                               {6, 3},
                               {"##..........", "..##........", "....##......", "............"}},
                      LineCase{"steep_upwards",
                               PS_SOLID,
                               OPAQUE,
                               {0, 3},
                               {3, 0},
                               {"............", "..#.........", ".#..........", "#..........."}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LineToPixelRatio, TwoShowsEveryPixelAsABlock) {
  QImage image = MakeImage(6, 4, kBack, 2.0);
  {
    CDC dc(image);
    CPen pen(PS_SOLID, 0, kInk);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    dc.LineTo(4, 2);
  }
  // The line sets logical pixels (0, 0), (1, 0), (2, 1) and (3, 1), and at ratio 2 one of them is
  // a block of 2 by 2 in an image of 12 by 8.
  const std::vector<std::string> expected{"####........", "####........", "....####....", "....####....",
                                          "............", "............", "............", "............"};
  for (int y = 0; y < image.height(); ++y) EXPECT_EQ(RowText(image, y), expected[static_cast<std::size_t>(y)]) << y;
}

TEST(LineToFarEnd, DrawsTowardsTheEdgeOnly) {
  QImage image = MakeImage(12, 3, kBack);
  {
    CDC dc(image);
    CPen pen(PS_SOLID, 0, kInk);
    dc.SelectObject(&pen);
    dc.MoveTo(2, 1);
    dc.LineTo(INT_MAX, 1);
    // The distance between these ends does not fit an int. The diagonal still has to pass exactly
    // through (0, 0), (1, 1) and (2, 2).
    dc.MoveTo(INT_MIN, INT_MIN);
    dc.LineTo(INT_MAX, INT_MAX);
  }
  // Column 1 comes from the diagonal, columns 2 to 11 from the horizontal line.
  EXPECT_EQ(RowText(image, 1), ".###########");
  EXPECT_EQ(PixelAt(image, 0, 0), kInk);
  EXPECT_EQ(PixelAt(image, 2, 2), kInk);
}

TEST(LineToWidePen, IsCentredOnTheLine) {
  QImage image = MakeImage(12, 7, kBack);
  {
    CDC dc(image);
    CPen pen(PS_DOT, 3, kInk);  // a wide pen is drawn solid
    dc.SelectObject(&pen);
    dc.MoveTo(3, 3);
    dc.LineTo(9, 3);
  }
  EXPECT_EQ(RowText(image, 1), "............");
  EXPECT_EQ(RowText(image, 5), "............");
  // A width of 3 around row 3 covers rows 2 to 4. The columns checked stop short of the ends at 3
  // and 9, which leaves the shape of the caps open.
  for (int y = 2; y <= 4; ++y) {
    for (int x = 4; x <= 8; ++x) EXPECT_EQ(PixelAt(image, x, y), kInk) << x << "," << y;
  }
}

}  // namespace
