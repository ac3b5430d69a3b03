/*
 * Tests the range arithmetic behind navigating a plot: finding the world point under a pixel,
 * zooming, panning, turning a dragged rectangle into a range and writing out coordinates. The
 * functions are called directly on plain values, with no window or document. The zoom limit tests
 * feed each result into the next call, so rounding builds up over thousands of steps. Throughout,
 * a range must stay wide enough to draw and inside plus or minus kPlotLimit.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "plot_window/plot_limits.h"
#include "plot_window/plot_navigation.h"

namespace {

constexpr QSize kClient{600, 300};
constexpr CXYRect kUnit{-1, -2, 1, 2};

double Width(const CXYRect& r) { return r.xMax - r.xMin; }
double Height(const CXYRect& r) { return r.yMax - r.yMin; }

TEST(PlotNavigation, TheWorldPointUnderThePointerFollowsTheRange) {
  const CXYPoint centre = WorldAt(kUnit, {300, 150}, kClient);
  EXPECT_DOUBLE_EQ(centre.x, 0);
  EXPECT_DOUBLE_EQ(centre.y, 0);
  const CXYPoint topLeft = WorldAt(kUnit, {0, 0}, kClient);
  EXPECT_DOUBLE_EQ(topLeft.x, -1);
  EXPECT_DOUBLE_EQ(topLeft.y, 2) << "y grows upwards";
}

// The point lies 0.75 of the width from the left and 0.25 of the height from the bottom, so
// halving both sizes gives x from -0.25 to 0.75 and y from -1.5 to 0.5.
TEST(PlotNavigation, ZoomKeepsThePointItZoomsAbout) {
  const CXYPoint about{0.5, -1};
  const CXYRect in = ZoomedRange(kUnit, about, 0.5);
  EXPECT_DOUBLE_EQ(Width(in), 1);
  EXPECT_DOUBLE_EQ(Height(in), 2);
  // The point keeps its place: a quarter across from the left, a quarter up.
  EXPECT_DOUBLE_EQ((about.x - in.xMin) / Width(in), (about.x - kUnit.xMin) / Width(kUnit));
  EXPECT_DOUBLE_EQ((about.y - in.yMin) / Height(in), (about.y - kUnit.yMin) / Height(kUnit));
}

struct ZoomLimitRow {
  const char* name;
  CXYRect start;
};

class ZoomLimit : public testing::TestWithParam<ZoomLimitRow> {};

// Zooming in without end stops at the narrowest drawable width (up to the
// rounding of the bounds), a normal number, or where a narrower range
// began; zooming out without end stops at the plot limits, finite.
TEST_P(ZoomLimit, StaysDrawable) {
  const CXYRect start = GetParam().start;
  CXYRect r = start;
  const CXYPoint about{r.xMin / 2 + r.xMax / 2, r.yMin / 2 + r.yMax / 2};
  // 0.8 to the power 8000 is about 1e-775, far below the smallest double, so without a floor the
  // width would reach zero.
  for (int i = 0; i < 8000; ++i) r = ZoomedRange(r, about, 0.8);
  EXPECT_GE(Width(r), std::min(Width(start), NarrowestWidth(r.xMin, r.xMax) * 0.999));
  EXPECT_GE(Height(r), std::min(Height(start), NarrowestWidth(r.yMin, r.yMax) * 0.999));
  EXPECT_TRUE(std::isnormal(Width(r)) && std::isnormal(Height(r)));
  // Zooming may stop at most one step early: a width above NarrowestWidth / 0.8 still has room for
  // another step of 0.8.
  EXPECT_LE(Width(r), std::max(Width(start), NarrowestWidth(r.xMin, r.xMax) / 0.8 * 1.001));
  for (int i = 0; i < 8000; ++i) r = ZoomedRange(r, about, 1.25);
  EXPECT_EQ(r.xMin, -kPlotLimit);
  EXPECT_EQ(r.xMax, kPlotLimit);
  EXPECT_EQ(r.yMin, -kPlotLimit);
  EXPECT_EQ(r.yMax, kPlotLimit);
  EXPECT_TRUE(std::isfinite(Width(r)));
}

INSTANTIATE_TEST_SUITE_P(Ranges, ZoomLimit,
                         testing::Values(ZoomLimitRow{"unit", kUnit},
                                         ZoomLimitRow{"far_out", {1e300, 1e300, 2e300, 3e300}},
                                         ZoomLimitRow{"tiny_about_zero", {-1e-300, -1e-300, 1e-300, 1e-300}},
                                         ZoomLimitRow{"near_a_million", {999999, -1, 1000001, 1}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlotNavigation, AZoomOutNearTheLimitStaysInside) {
  const CXYRect edge{kPlotLimit * 0.5, -1, kPlotLimit, 1};
  // Four times half a limit is two limits of width, and xMax has no room to move, so xMin goes
  // down to about -kPlotLimit.
  const CXYRect out = ZoomedRange(edge, {kPlotLimit, 0}, 4);
  EXPECT_EQ(out.xMax, kPlotLimit);
  EXPECT_TRUE(std::isfinite(out.xMin));
}

TEST(PlotNavigation, PanningStopsAtTheLimitsKeepingTheWidth) {
  const CXYRect moved = PannedRange(kUnit, 0.5, -1);
  EXPECT_DOUBLE_EQ(moved.xMin, -0.5);
  EXPECT_DOUBLE_EQ(moved.yMax, 1);
  const CXYRect edge{kPlotLimit - 10, -1, kPlotLimit - 5, 1};
  // An infinite shift has to be cut before it is added to the bounds, or yMin would become
  // infinite too.
  const CXYRect stopped = PannedRange(edge, kPlotLimit, std::numeric_limits<double>::infinity());
  EXPECT_EQ(stopped.xMax, kPlotLimit);
  EXPECT_EQ(stopped.yMax, kPlotLimit);
  EXPECT_TRUE(std::isfinite(stopped.yMin));
}

TEST(PlotNavigation, ARectangleBecomesItsWorldRangeAndNeverTooNarrow) {
  // The corners are those of a drag from right to left, yet xMin must be the smaller: pixel 150 of
  // 600 gives -1 + 0.25 * 2 = -0.5.
  const CXYRect r = RectRange(kUnit, QRectF(QPointF(450, 75), QPointF(150, 225)), kClient);
  EXPECT_DOUBLE_EQ(r.xMin, -0.5);
  EXPECT_DOUBLE_EQ(r.xMax, 0.5);
  EXPECT_DOUBLE_EQ(r.yMin, -1);
  EXPECT_DOUBLE_EQ(r.yMax, 1);
  // Doubles near 1e6 lie about 1.2e-10 apart, so one pixel of this range, about 1.7e-12, is too
  // small to give two different bounds.
  const CXYRect narrow{1e6, 0, 1e6 + 1e-9, 1};
  const CXYRect grown = RectRange(narrow, QRectF(10, 10, 1, 1), kClient);
  EXPECT_GE(Width(grown), NarrowestWidth(grown.xMin, grown.xMax));
}

struct CoordinateRow {
  const char* name;
  CXYRect range;
  const char* expected;
};

class Coordinates : public testing::TestWithParam<CoordinateRow> {};

// Like the tick labels, with at least their six digits and as many more as
// it takes to tell the pixel from its neighbour.
TEST_P(Coordinates, TellNeighbouringPixelsApart) {
  const CXYRect& r = GetParam().range;
  EXPECT_EQ(CoordinateText(r, WorldAt(r, {150, 100}, kClient), kClient), GetParam().expected);
  const std::string next = CoordinateText(r, WorldAt(r, {151, 101}, kClient), kClient);
  EXPECT_NE(next.substr(0, next.find("   ")), std::string(GetParam().expected).substr(0, next.find("   ")));
}

// Near a million a pixel is 0.001 / 600, about 1.7e-6, so six digits would read 1000000 at each
// pixel and the text has to grow to 1000000.00025.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Coordinates,
    testing::Values(CoordinateRow{"unit", {-1, -1, 1, 1}, "x = -0.5   y = 0.333333"},
                    CoordinateRow{"near_a_million", {1e6, 0, 1e6 + 0.001, 3}, "x = 1000000.00025   y = 2"},
                    CoordinateRow{"small", {0, 0, 6e-7, 3e-7}, "x = 1.5e-7   y = 2e-7"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
