/*
 * Tests how the plot view turns a world range into a drawable scale: clamping or widening it,
 * choosing grid steps, label places and font size, and mapping world points to logical units. The
 * tables go from the plot limits down to subnormals, where plain arithmetic would overflow or
 * vanish. The later tests bring in the document: curves are sampled over the limits to find their
 * extent, the range is fitted or widened to them, and they are sampled again over the result.
 * CFixedPlot counts its Calc calls, which tells resampling from mere rescaling.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "plot_window/logical_round.h"
#include "plot_window/plot_limits.h"
#include "tests/support/fixed_plot.h"
#include "tests/support/view_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct StepCase {
  const char* name;
  double width;
  double step;
};

class NiceStepTable : public ::testing::TestWithParam<StepCase> {};

// The tolerance is relative to the step, so the same check serves for 2e307 and for 1e-301.
TEST_P(NiceStepTable, GivesOneTwoTwoAndAHalfFourOrFiveTimesAPowerOfTen) {
  // Powers of ten are products of 10 or 0.1: exact to about 1e-13.
  EXPECT_NEAR(CPlotView::NiceStep(GetParam().width), GetParam().step, GetParam().step * 1e-13);
}

// In these rows 6 to 15 steps fit into the width: 6 takes step 1 and 1.5 takes step 0.1. The sign
// of the width does not matter, so -20 gives the same step as 20.
INSTANTIATE_TEST_SUITE_P(Widths, NiceStepTable,
                         ::testing::Values(StepCase{"w20", 20, 2}, StepCase{"w100", 100, 10}, StepCase{"w1", 1, 0.1},
                                           StepCase{"w1_5", 1.5, 0.1}, StepCase{"w2_4", 2.4, 0.2},
                                           StepCase{"w3_5", 3.5, 0.4}, StepCase{"w4_08", 4.08, 0.4},
                                           StepCase{"w6", 6, 1}, StepCase{"w16_5", 16.5, 2}, StepCase{"w55", 55, 5},
                                           StepCase{"w250", 250, 20}, StepCase{"w0_5", 0.5, 0.05},
                                           StepCase{"w0_3", 0.3, 0.025}, StepCase{"w0_02", 0.02, 0.0025},
                                           StepCase{"negative_width", -20, 2}, StepCase{"w7", 7, 1},
                                           StepCase{"widest_range", 2 * kPlotLimit, 2e307},
                                           StepCase{"w1e_minus_300", 1e-300, 1e-301}),
                         [](const auto& row) { return std::string(row.param.name); });

struct RoundCase {
  const char* name;
  double value;
  int logical;
};

class RoundLogicalTable : public ::testing::TestWithParam<RoundCase> {};

// Converting a double outside the range of int is undefined in C++, so the value has to be clamped
// before it is cast.
TEST_P(RoundLogicalTable, RoundsAwayFromZeroAndClamps) {
  EXPECT_EQ(RoundLogical(GetParam().value), GetParam().logical);
}

// Any fraction moves the result a whole unit outwards, so even 1e-300 becomes 1, while whole
// numbers stay as they are. NaN compares false with everything and needs a defined result of its
// own, which is INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundLogicalTable,
    ::testing::Values(RoundCase{"plus_2_1", 2.1, 3}, RoundCase{"minus_2_1", -2.1, -3}, RoundCase{"whole", 3.0, 3},
                      RoundCase{"zero", 0.0, 0}, RoundCase{"tiny_positive", 1e-300, 1},
                      RoundCase{"tiny_negative", -1e-300, -1}, RoundCase{"int_max_exact", 2147483647.0, INT_MAX},
                      RoundCase{"above_int_range", 2147483647.5, INT_MAX}, RoundCase{"far_above", 3e9, INT_MAX},
                      RoundCase{"int_min_exact", -2147483648.0, INT_MIN},
                      RoundCase{"below_int_range", -2147483648.5, INT_MIN}, RoundCase{"nan", kNaN, INT_MIN}),
    [](const auto& row) { return std::string(row.param.name); });

struct RangeCase {
  const char* name;
  CXYRect range;
  double stepX;
  double stepY;
  // The first and last grid lines, as multiples of the step inside the range: with step 0.4, the
  // bounds -2.04 and 2.04 give -2 and 2.
  CXYRect ticks;
  // The x of the line that the y labels stand beside: the axis at 0 if it is in the range, else
  // the first tick, as with 2 for the range 2 to 9.
  double labelX;
  // The y of the line that the x labels hang below, which needs room underneath. In the parabola
  // row the axis is only 0.04 above the bottom edge, so the labels move up one step to 0.4; for -9
  // to -2 they move from -9 to -8.
  double labelY;
};

class SetRangeTable : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SetRangeTable, PlacesGridAndLabels) {
  const RangeCase& c = GetParam();
  CViewFixture f;
  f.view.SetRange(c.range);
  EXPECT_DOUBLE_EQ(f.view.GetStepX(), c.stepX);
  EXPECT_DOUBLE_EQ(f.view.GetStepY(), c.stepY);
  EXPECT_DOUBLE_EQ(f.view.GetTicks().xMin, c.ticks.xMin);
  EXPECT_DOUBLE_EQ(f.view.GetTicks().yMin, c.ticks.yMin);
  EXPECT_DOUBLE_EQ(f.view.GetTicks().xMax, c.ticks.xMax);
  EXPECT_DOUBLE_EQ(f.view.GetTicks().yMax, c.ticks.yMax);
  EXPECT_DOUBLE_EQ(f.view.GetLabelX(), c.labelX);
  EXPECT_DOUBLE_EQ(f.view.GetLabelY(), c.labelY);
}

// The last three rows must agree. A NaN bound gives way to the limit on its side, and bounds of
// 1e308 are cut to the limits first, because their distance of 2e308 would overflow a double.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SetRangeTable,
    ::testing::Values(
        RangeCase{"parabola_with_margins", {-2.04, -0.04, 2.04, 4.04}, 0.4, 0.4, {-2, 0, 2, 4}, 0, 0.4},
        RangeCase{"symmetric", {-10.2, -10.2, 10.2, 10.2}, 2, 2, {-10, -10, 10, 10}, 0, 0},
        RangeCase{"x_all_positive", {2, -1, 9, 1}, 1, 0.2, {2, -1, 9, 1}, 2, 0},
        RangeCase{"y_all_negative", {-1, -9, 1, -2}, 0.2, 1, {-1, -9, 1, -2}, 0, -8},
        RangeCase{"limits", g_rcPlotLimits, 2e307, 2e307, {-8e307, -8e307, 8e307, 8e307}, 0, 0},
        RangeCase{
            "nan_bounds_become_limits", {kNaN, kNaN, kNaN, kNaN}, 2e307, 2e307, {-8e307, -8e307, 8e307, 8e307}, 0, 0},
        RangeCase{"beyond_limits_clamped",
                  {-1e308, -1e308, 1e308, 1e308},
                  2e307,
                  2e307,
                  {-8e307, -8e307, 8e307, 8e307},
                  0,
                  0}),
    [](const auto& row) { return std::string(row.param.name); });

struct ThinCase {
  const char* name;
  CXYRect range;
  bool widened;  // else kept as it is
};

class SetRangeThin : public ::testing::TestWithParam<ThinCase> {};

// A range too thin to be scaled becomes one that contains it and maps onto
// the window with finite scales and grid steps; every other range stays.
TEST_P(SetRangeThin, WidensOnlyWhatCannotBeScaled) {
  const ThinCase& c = GetParam();
  // A larger window needs a larger scale for the same range, so a range may be fit for one size
  // and too thin for another. Each row has to hold for both.
  for (const auto& [cx, cy] : {std::pair{640, 480}, std::pair{3840, 2160}}) {
    CViewFixture f(cx, cy);
    f.view.SetRange(c.range);
    const CXYRect& g = f.view.GetRange();
    if (!c.widened) {
      // A kept range is compared exactly, because widening must not disturb even the last digit of
      // a range that can be scaled.
      EXPECT_EQ(g, c.range);
      continue;
    }
    EXPECT_LE(g.xMin, c.range.xMin);
    EXPECT_LE(g.yMin, c.range.yMin);
    EXPECT_GE(g.xMax, c.range.xMax);
    EXPECT_GE(g.yMax, c.range.yMax);
    for (const double step : {f.view.GetStepX(), f.view.GetStepY()}) {
      // This rules out zero, subnormal, infinite and NaN steps in one check.
      EXPECT_TRUE(std::isnormal(step)) << step;
    }
    const CSize area = f.view.GetLogicalClientSize();
    // The top left corner must map to 0 exactly. The far ends may be one unit off, because
    // RoundLogical pushes any rounding error out to the next whole number. Logical y runs
    // downwards into negative numbers, so area.cy is negative.
    EXPECT_EQ(f.view.X(g.xMin), 0);
    EXPECT_NEAR(f.view.X(g.xMax), area.cx, 1);
    EXPECT_EQ(f.view.Y(g.yMax), 0);
    EXPECT_NEAR(f.view.Y(g.yMin), area.cy, 1);
    // Together with the next two checks this also proves that xMin is below xMax, which the
    // reversed row does not have at the start.
    EXPECT_LE(g.xMin, f.view.GetTicks().xMin);
    EXPECT_LT(f.view.GetTicks().xMin, f.view.GetTicks().xMax);
    EXPECT_LE(f.view.GetTicks().xMax, g.xMax);
    EXPECT_LT(f.view.GetTicks().yMin, f.view.GetTicks().yMax);
  }
}

// The width 2e-305 is a normal double, but 640 pixels are about 6667 logical units, and 6667 /
// 2e-305 is about 3.3e308, above the largest double. With a width of 1e-300 the same division
// gives 6.7e303, so that range is kept.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SetRangeThin,
    ::testing::Values(ThinCase{"denormal_height", {0, 0, 1, 1e-310}, true},
                      ThinCase{"denormal_width", {-1e-310, -1, 0, 1}, true},
                      ThinCase{"smallest_subnormals", {-5e-324, -5e-324, 5e-324, 5e-324}, true},
                      ThinCase{"normal_but_too_thin_for_a_large_window", {1e-305, 2e-305, 3e-305, 4e-305}, true},
                      ThinCase{"reversed_denormal", {1e-310, 1, 0, 2}, true},
                      ThinCase{"thinnest_kept", {0, -1e-300, 1e-300, 0}, false},
                      ThinCase{"tiny_but_wide_enough", {1e-300, 0, 3e-300, 5}, false},
                      ThinCase{"ordinary", {-2.04, -0.04, 2.04, 4.04}, false},
                      ThinCase{"limits", g_rcPlotLimits, false}),
    [](const auto& row) { return std::string(row.param.name); });

// At 96 pixels and 1000 logical units to the inch, 600 pixels are 6250 units and 300 are 3125.
// Curves are sampled by pixels, hence 600, not by logical units.
TEST(SetScale, MapsTheRangeOntoTheArea) {
  CViewFixture f;
  EXPECT_EQ(f.view.GetLogicalClientSize(), (CSize{6250, -3125}));
  EXPECT_EQ(f.view.GetSampleSize(), 600);
  f.view.SetRange({-10.2, -10.2, 10.2, 10.2});
  EXPECT_EQ(f.view.X(-10.2), 0);
  EXPECT_EQ(f.view.Y(10.2), 0);
  EXPECT_EQ(f.view.X(10.2), 6250);
  EXPECT_EQ(f.view.Y(-10.2), -3125);
  EXPECT_EQ(f.view.X(0), 3125);
}

struct FontCase {
  const char* name;
  int cx;
  int cy;
  int width;
  int height;
};

class LabelFont : public ::testing::TestWithParam<FontCase> {};

// The range of 20.4 with step 2 holds 10.2 grid cells. For 600 pixels a cell is 6250 / 10.2 = 612
// units wide and the font gets a tenth, 61; for 100 pixels it would get 10 and is raised to 40. A
// height is set only when the cells are flat: 110 pixels give 1146 / 10.2 = 112.3, rounded up to
// 113, while 300 pixels leave it at 0.
TEST_P(LabelFont, FollowsTheGridSpacing) {
  CViewFixture f(GetParam().cx, GetParam().cy);
  f.view.SetRange({-10.2, -10.2, 10.2, 10.2});
  ASSERT_TRUE(f.view.GetLabelFont().IsCreated());
  EXPECT_EQ(f.view.GetLabelFont().GetLogFont().lfWidth, GetParam().width);
  EXPECT_EQ(f.view.GetLabelFont().GetLogFont().lfHeight, GetParam().height);
}

// Grid spacing in logical units: width 6250 / 10.2 and height / 10.2.
INSTANTIATE_TEST_SUITE_P(Areas, LabelFont,
                         ::testing::Values(FontCase{"wide_grid_width_only", 600, 300, 61, 0},
                                           FontCase{"narrow_grid_width_raised_to_40", 100, 300, 40, 0},
                                           FontCase{"flat_grid_height_raised_to_80", 600, 50, 61, 80},
                                           FontCase{"flat_grid_height_is_grid", 600, 110, 61, 113}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AutoScale, FitsAllCurvesWithOnePercentMargins) {
  CViewFixture f;
  std::unique_ptr<CDrawPlot> parabola = MakeFixed({{-2, 4}, {0, 0}, {2, 4}});
  f.doc.AddPlot(parabola);
  f.view.AutoScale();
  const CXYRect& r = f.view.GetRange();
  EXPECT_DOUBLE_EQ(r.xMin, -2.04);
  EXPECT_DOUBLE_EQ(r.yMin, -0.04);
  EXPECT_DOUBLE_EQ(r.xMax, 2.04);
  EXPECT_DOUBLE_EQ(r.yMax, 4.04);

  // The fit starts afresh from the curves, not from the previous range: x now runs from -2 to 5,
  // so the margin is 0.07 and xMin is -2.07, and y from -6 to 4 gives a margin of 0.1.
  std::unique_ptr<CDrawPlot> wider = MakeFixed({{-1, -6}, {5, 1}});
  f.doc.AddPlot(wider);
  f.view.AutoScale();
  EXPECT_DOUBLE_EQ(f.view.GetRange().xMin, -2.07);
  EXPECT_DOUBLE_EQ(f.view.GetRange().yMax, 4.1);
}

struct CollapsedCase {
  const char* name;
  CXYPoint point;
};

class AutoScaleCollapsed : public ::testing::TestWithParam<CollapsedCase> {};

// Two equal points have no extent, so a margin of one percent would be zero and the grid step with
// it. The widened range must hold the value strictly inside.
TEST_P(AutoScaleCollapsed, WidensAnAxisOfOneValue) {
  CViewFixture f;
  const CXYPoint p = GetParam().point;
  std::unique_ptr<CDrawPlot> plot = MakeFixed({p, p});
  f.doc.AddPlot(plot);
  f.view.AutoScale();
  const CXYRect& r = f.view.GetRange();
  // A coordinate that is not finite gives no extent at all, and the axis is then expected to lie
  // around 0.
  const double x = std::isfinite(p.x) ? p.x : 0;
  const double y = std::isfinite(p.y) ? p.y : 0;
  EXPECT_LT(r.xMin, x);
  EXPECT_GT(r.xMax, x);
  EXPECT_LT(r.yMin, y);
  EXPECT_GT(r.yMax, y);
  EXPECT_GT(f.view.GetStepX(), 0);
  EXPECT_GT(f.view.GetStepY(), 0);
}

// Near the limit the range must still find room on both sides of 8.9e307. At 5e-324, the smallest
// double above zero, widening by a small fraction would round back to the same number.
INSTANTIATE_TEST_SUITE_P(Points, AutoScaleCollapsed,
                         ::testing::Values(CollapsedCase{"at_origin", {0, 0}}, CollapsedCase{"off_origin", {3, -5}},
                                           CollapsedCase{"nothing_finite", {kNaN, kNaN}},
                                           CollapsedCase{"near_the_limit", {8.9e307, -8.9e307}},
                                           CollapsedCase{"subnormal", {5e-324, 1e-310}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Without curves there is no extent to fit, so the range set before stays in force.
TEST(AutoScale, EmptyDocumentLeavesTheRange) {
  CViewFixture f;
  f.view.SetRange({1, 2, 3, 4});
  f.view.AutoScale();
  EXPECT_EQ(f.view.GetRange(), (CXYRect{1, 2, 3, 4}));
}

TEST(OnUpdate, InitialUpdateSamplesOverTheLimitsThenFits) {
  CViewFixture f;
  std::unique_ptr<CDrawPlot> plot = MakeFixed({{-2, 4}, {0, 0}, {2, 4}});
  // The raw pointer is taken before AddPlot because the document then takes over the curve, which
  // stays alive as long as the document holds it.
  auto* fixed = static_cast<CFixedPlot*>(plot.get());
  f.doc.AddPlot(plot);
  f.view.OnInitialUpdate();
  EXPECT_EQ(fixed->m_nCalcs, 2);  // over the limits, then over the fitted range
  EXPECT_EQ(fixed->m_nLastSize, 600);
  // The last sampling must use the final range, margins included, or the points on screen would be
  // spaced for the limits instead.
  EXPECT_EQ(fixed->m_lastView, f.view.GetRange());
  EXPECT_DOUBLE_EQ(f.view.GetRange().xMin, -2.04);
  EXPECT_GT(f.invalidations, 0);
}

TEST(OnUpdate, AddedCurveWidensWithoutMarginsAndResamplesAll) {
  CViewFixture f;
  std::unique_ptr<CDrawPlot> first = MakeFixed({{-2, 4}, {0, 0}, {2, 4}});
  auto* one = static_cast<CFixedPlot*>(first.get());
  f.doc.AddPlot(first);
  f.view.OnInitialUpdate();
  const CXYRect before = f.view.GetRange();

  std::unique_ptr<CDrawPlot> inside = MakeFixed({{0, 1}, {1, 2}});
  auto* two = static_cast<CFixedPlot*>(inside.get());
  f.doc.AddPlot(inside);
  // Reset so that only the repaint asked for by OnUpdate is counted.
  f.invalidations = 0;
  f.view.OnUpdate(two);
  EXPECT_EQ(f.view.GetRange(), before);
  // Two samplings from the initial update and one more now: the older curve is sampled again even
  // though the range has not changed.
  EXPECT_EQ(one->m_nCalcs, 3);
  EXPECT_EQ(two->m_nCalcs, 2);  // over the limits, then over the range
  EXPECT_EQ(f.invalidations, 1);

  std::unique_ptr<CDrawPlot> outside = MakeFixed({{-1, 1}, {9, -7}});
  auto* three = static_cast<CFixedPlot*>(outside.get());
  f.doc.AddPlot(outside);
  f.view.OnUpdate(three);
  // The new curve spans x from -1 to 9 and y from -7 to 1, so only xMax and yMin move, and they
  // move exactly onto its extent. The other two bounds keep the margins of the first fit.
  EXPECT_EQ(f.view.GetRange(), (CXYRect{before.xMin, -7, 9, before.yMax}));
}

// The view never gets a size here, so its sample size is 0, and OnUpdate has to return before it
// calls Calc.
TEST(OnUpdate, ViewWithoutAreaIgnoresANewCurve) {
  CPlotDoc doc;
  CPlotView view;
  view.SetDocument(&doc);
  std::unique_ptr<CDrawPlot> plot = MakeFixed({{0, 0}, {1, 1}});
  auto* fixed = static_cast<CFixedPlot*>(plot.get());
  doc.AddPlot(plot);
  EXPECT_EQ(view.GetSampleSize(), 0);
  view.OnUpdate(fixed);
  EXPECT_EQ(fixed->m_nCalcs, 0);
}

TEST(OnSize, RescalesWithoutResampling) {
  CViewFixture f;
  std::unique_ptr<CDrawPlot> plot = MakeFixed({{-2, 4}, {0, 0}, {2, 4}});
  auto* fixed = static_cast<CFixedPlot*>(plot.get());
  f.doc.AddPlot(plot);
  f.view.OnInitialUpdate();
  const int calcs = fixed->m_nCalcs;
  const CXYRect range = f.view.GetRange();
  f.invalidations = 0;
  f.view.OnSize(800, 400, false);
  EXPECT_EQ(fixed->m_nCalcs, calcs);
  EXPECT_EQ(f.view.GetRange(), range);
  // 800 pixels at 1000 / 96 units each are 8333.3, and the area takes the whole part.
  EXPECT_EQ(f.view.X(range.xMax), 8333);
  EXPECT_EQ(f.invalidations, 1);
  // An area of 0 x 0 would squash the scale to nothing, so this call must leave the previous one
  // in place.
  f.view.OnSize(0, 0, true);
  EXPECT_EQ(f.view.X(range.xMax), 8333);
}

}  // namespace
