/*
 * Checks how a plot turns its parameter limits, a view rectangle and a pixel size into points.
 * CLinePlot notes the sampled parameter values in m_params, so the sampling tests call Calc and
 * compare that list, m_nCount or the extents with worked values. The list grows from one Calc to
 * the next, which tells a fresh sampling from one whose points were kept. A watch passed to Calc
 * hears the share of points done and can stop the run. The last tests check the order of the
 * limits, the extents and the storage without sampling.
 */
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plot_data/line_plot.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr CXYRect kWholePlane{-1e300, -1e300, 1e300, 1e300};

struct CountCase {
  const char* name;
  int size;
  int count;
};

class PointCount : public ::testing::TestWithParam<CountCase> {};

// The count is half the size, rounded down and raised to 2 where it falls short: 7 gives 3, while
// 3 would give 1 and -9 would give -4, so both end at 2.
TEST_P(PointCount, IsOnePerTwoPixelsAndAtLeastTwo) {
  CLinePlot plot(0, 1, RB_NONE);
  plot.Calc(kWholePlane, GetParam().size);
  EXPECT_EQ(plot.m_nCount, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PointCount,
                         ::testing::Values(CountCase{"size_0", 0, 2}, CountCase{"size_1", 1, 2},
                                           CountCase{"size_2", 2, 2}, CountCase{"size_3", 3, 2},
                                           CountCase{"size_4", 4, 2}, CountCase{"size_5", 5, 2},
                                           CountCase{"size_6", 6, 3}, CountCase{"size_7", 7, 3},
                                           CountCase{"size_8", 8, 4}, CountCase{"size_800", 800, 400},
                                           CountCase{"negative_size", -9, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

// The binding picks the side of the view that clips the limits: RB_ABSCISSA its x span,
// RB_ORDINATE its y span, RB_NONE neither. A view lists x and y of one corner, then x and y of the
// other.
struct RangeCase {
  const char* name;
  double lower;
  double upper;
  int binding;
  CXYRect view;
  int size;
  int count;     // points after sampling
  double first;  // first and last parameter values
  double last;
};

class SampledRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SampledRange, CoversTheVisiblePartOfTheLimits) {
  const RangeCase& c = GetParam();
  CLinePlot plot(c.lower, c.upper, c.binding);
  plot.Calc(c.view, c.size);
  ASSERT_EQ(plot.m_nCount, c.count);
  // An emptied range has no parameter values, so front() and back() must not be reached; first and
  // last in such rows are mere fillers.
  if (c.count == 0) return;
  EXPECT_EQ(plot.m_params.front(), c.first);
  EXPECT_EQ(plot.m_params.back(), c.last);
  // The divisor is the count, not the count less one, so the last gap is twice the others: 4
  // points from -5 to 5 have step 2.5 and lie at -5, -2.5, 0 and 5. The loop leaves out the last
  // point, which sits on the end of the range.
  const double step = (c.last - c.first) / (c.count);
  for (std::size_t i = 0; i + 1 < plot.m_params.size(); ++i) {
    EXPECT_EQ(plot.m_params[i], c.first + static_cast<double>(i) * step) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampledRange,
    ::testing::Values(RangeCase{"unbound_takes_full_limits", -5, 5, RB_NONE, {0, 0, 1, 1}, 8, 4, -5, 5},
                      RangeCase{"abscissa_clipped_to_limits", -5, 5, RB_ABSCISSA, {0, -100, 20, 100}, 8, 4, 0, 5},
                      RangeCase{"ordinate_follows_y", -5, 5, RB_ORDINATE, {-100, -1, 100, 3}, 8, 4, -1, 3},
                      RangeCase{"reversed_view_is_ordered", -5, 5, RB_ABSCISSA, {4, 0, -4, 1}, 8, 4, -4, 4},
                      RangeCase{"view_beyond_limits_empties", -5, 5, RB_ABSCISSA, {6, 0, 20, 1}, 8, 0, 0, 0},
                      RangeCase{"view_below_limits_empties", -5, 5, RB_ORDINATE, {0, -9, 1, -6}, 8, 0, 0, 0},
                      RangeCase{"limits_given_high_to_low", 5, -5, RB_NONE, {0, 0, 1, 1}, 4, 2, -5, 5}),
    [](const auto& row) { return std::string(row.param.name); });

// Adding so small a step to 3 rounds back to 3, so all five parameters are equal.
TEST(Sampling, EqualLimitsStepByTheSmallestNormalDouble) {
  CLinePlot plot(3, 3, RB_NONE);
  plot.Calc(kWholePlane, 10);
  ASSERT_EQ(plot.m_nCount, 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plot.m_params[static_cast<std::size_t>(i)], 3.0);
  EXPECT_EQ(plot.m_params.back(), 3.0);
}

// The width, 2e308, overflows a double, though the step of 5e307 does not. The third parameter,
// -1e308 plus two steps, shows that the step came out finite.
TEST(Sampling, LimitsWiderThanTheLargestDoubleStayFinite) {
  CLinePlot plot(-1e308, 1e308, RB_NONE);
  plot.Calc(kWholePlane, 8);
  ASSERT_EQ(plot.m_params.size(), 4U);
  EXPECT_EQ(plot.m_params.front(), -1e308);
  EXPECT_EQ(plot.m_params[2], 0.0);
  EXPECT_EQ(plot.m_params.back(), 1e308);
}

// The size of m_params tells what each Calc did: unchanged when the points were kept, larger by
// the new count when they were sampled again.
TEST(Sampling, KeepsPointsWhileNothingVisibleChanges) {
  CLinePlot plot(-10, 10, RB_ABSCISSA);
  plot.Calc({0, 0, 8, 1}, 8);  // step 2
  ASSERT_EQ(plot.m_params.size(), 4U);
  plot.Calc({0, 0, 8, 1}, 8);
  plot.Calc({1.5, 0, 9.5, 1}, 8);  // shifted by less than a step
  EXPECT_EQ(plot.m_params.size(), 4U);
  EXPECT_EQ(plot.SampledLo(), 0.0);
  // The view now starts 2.5 past the sampled start, more than the step of 2, so 4 more parameters
  // are added to the first 4. Its end at 10.5 is cut to the upper limit.
  plot.Calc({2.5, 0, 10.5, 1}, 8);  // by more: resampled, clipped to 10
  EXPECT_EQ(plot.m_params.size(), 8U);
  EXPECT_EQ(plot.SampledHi(), 10.0);
  plot.Calc({2.5, 0, 10.5, 1}, 10);  // another count: resampled
  EXPECT_EQ(plot.m_params.size(), 13U);
}

// The line has y = 2t, so sampling t from -1 to 2 gives y from -2 to 4. A view beyond the limits
// then removes the points but leaves the extents and the sampled start as they were.
TEST(Sampling, EmptiedSetKeepsItsLastExtents) {
  CLinePlot plot(-5, 5, RB_ABSCISSA);
  EXPECT_EQ(plot.GetExtents(), (CXYRect{0, 0, 0, 0}));
  plot.Calc({-1, 0, 2, 1}, 6);
  EXPECT_EQ(plot.GetExtents(), (CXYRect{-1, -2, 2, 4}));
  plot.Calc({6, 0, 20, 1}, 6);
  EXPECT_EQ(plot.m_nCount, 0);
  EXPECT_EQ(plot.GetExtents(), (CXYRect{-1, -2, 2, 4}));
  EXPECT_EQ(plot.SampledLo(), -1.0);
}

// Stops once the part done reaches the stop, noting what it was told.
class CStoppingWatch final : public CSampleWatch {
 public:
  explicit CStoppingWatch(double dStop) : m_dStop(dStop) {}
  [[nodiscard]] bool Continue(double dDone) override {
    // Noted before the comparison, so the share at which the watch refused is the last entry.
    m_told.push_back(dDone);
    return dDone < m_dStop;
  }
  std::vector<double> m_told;

 private:
  double m_dStop;
};

// What the watch was told rises from 0 and stays below 1.
void ExpectRising(const std::vector<double>& told) {
  // Guards front() and back() below. The assertion leaves only this helper, and the calling test
  // goes on.
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front(), 0.0);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LT(told[i - 1], told[i]);
  EXPECT_LT(told.back(), 1.0);
}

TEST(Sampling, AStoppedSamplingLeavesNoPointsAndTheNextOneIsWhole) {
  CLinePlot plot(0, 1, RB_NONE);
  plot.Calc(kWholePlane, 8);
  const CXYRect extents = plot.GetExtents();
  // Drops the 4 parameters of the first sampling, so that the list counts only the points of the
  // stopped one.
  plot.m_params.clear();
  // 100 points; the watch stops it before the first block from the middle on.
  CStoppingWatch halfway(0.5);
  EXPECT_FALSE(plot.Calc(kWholePlane, 200, &halfway));
  EXPECT_EQ(plot.m_nCount, 0);
  ExpectRising(halfway.m_told);
  EXPECT_GE(halfway.m_told.back(), 0.5);
  // Only the last question may reach the stop; an earlier one at 0.5 or more would mean that the
  // sampling went on after a refusal.
  EXPECT_LT(halfway.m_told.end()[-2], 0.5);
  // The share told is points done over 100, so it must match the number of parameters really
  // sampled.
  EXPECT_EQ(static_cast<double>(plot.m_params.size()), std::round(halfway.m_told.back() * 100));
  EXPECT_EQ(plot.GetExtents(), extents);
  // Shares stay below 1, so a stop at 2 is not reached.
  CStoppingWatch never(2);
  EXPECT_TRUE(plot.Calc(kWholePlane, 200, &never));
  EXPECT_EQ(plot.m_nCount, 100);
  ExpectRising(never.m_told);
}

// A curve whose every point takes the time given.
class CSlowLinePlot final : public CDrawPlot {
 public:
  explicit CSlowLinePlot(std::chrono::microseconds perPoint) : CDrawPlot(0, 1, false, 0, 1, 0), m_perPoint(perPoint) {}
  CXYPoint GetPoint(double t) override {
    ++m_nPoints;
    std::this_thread::sleep_for(m_perPoint);
    return {t, t};
  }
  [[nodiscard]] int GetRunBinding() const override { return RB_NONE; }
  int m_nPoints = 0;

 private:
  std::chrono::microseconds m_perPoint;
};

// The watch is asked about every millisecond: after each point that takes
// longer, and after many points that take next to nothing.
TEST(Sampling, TheWatchIsAskedByTheTimeThePointsTake) {
  CSlowLinePlot slow(std::chrono::milliseconds(5));
  CStoppingWatch third(0.03);
  EXPECT_FALSE(slow.Calc(kWholePlane, 200, &third));
  // Each point outlasts the millisecond, so a question follows each one. At 0.03 the watch
  // refuses, with 3 of 100 points done.
  EXPECT_EQ(slow.m_nPoints, 3);
  EXPECT_EQ(third.m_told, (std::vector<double>{0, 0.01, 0.02, 0.03}));

  CLinePlot quick(0, 1, RB_NONE);
  CStoppingWatch never(2);
  EXPECT_TRUE(quick.Calc(kWholePlane, 20000, &never));
  EXPECT_EQ(quick.m_nCount, 10000);
  // Asking at each point would make about 10000 entries.
  EXPECT_LT(never.m_told.size(), 1000U);
}

TEST(Sampling, PolarPointsAreStoredCartesian) {
  CLinePlot plot(0, std::numbers::pi / 2, RB_ABSCISSA, true);
  plot.m_bPolarPoints = true;  // (angle t, distance 2)
  // Were the range clipped to x from 5 to 6, nothing up to pi / 2 would be left and the count
  // would be 0.
  plot.Calc({5, 5, 6, 6}, 4);  // the view does not limit a polar range
  ASSERT_EQ(plot.m_nCount, 2);
  EXPECT_DOUBLE_EQ(plot.m_pPoints[0].x, 2.0);
  EXPECT_EQ(plot.m_pPoints[0].y, 0.0);
  EXPECT_NEAR(plot.m_pPoints[1].x, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(plot.m_pPoints[1].y, 2.0);
}

// The limits trade places unless the first compares less than the second. Comparisons with NaN are
// false, so a NaN on either side forces the swap.
TEST(Limits, AreOrderedAndNaNSwaps) {
  const struct {
    double a;
    double b;
    double lower;
    double upper;
  } table[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {kNaN, 1, 1, kNaN}, {1, kNaN, kNaN, 1}};
  for (const auto& row : table) {
    const CLinePlot plot(row.a, row.b, RB_NONE);
    // NaN is unequal to itself, so a plain comparison would fail the rows that expect it.
    EXPECT_TRUE(plot.GetLower() == row.lower || (std::isnan(plot.GetLower()) && std::isnan(row.lower)));
    EXPECT_TRUE(plot.GetUpper() == row.upper || (std::isnan(plot.GetUpper()) && std::isnan(row.upper)));
  }
}

struct ExtentsCase {
  const char* name;
  std::vector<CXYPoint> points;
  CXYRect extents;
};

class Extents : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(Extents, CoverFiniteCoordinatesPerAxis) {
  CLinePlot plot(0, 1, RB_NONE);
  const auto& points = GetParam().points;
  ASSERT_TRUE(plot.SetSize(static_cast<int>(points.size())));
  for (std::size_t i = 0; i < points.size(); ++i) plot.m_pPoints[i] = points[i];
  // The points were written straight into the array, so the plot has to be told that its extents
  // no longer hold.
  plot.MarkExtentsStale();
  EXPECT_EQ(plot.GetExtents(), GetParam().extents);
}

// The axes are judged apart: the point (1, -inf) still counts for x, though its y is skipped. An
// axis without a finite value spans 0 to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Extents,
    ::testing::Values(ExtentsCase{"finite_points", {{1, 5}, {-2, 3}, {4, -1}}, {-2, -1, 4, 5}},
                      ExtentsCase{"y_all_nan", {{1, kNaN}, {3, kNaN}}, {1, 0, 3, 0}},
                      ExtentsCase{"infinite_skipped", {{kInf, 2}, {1, -kInf}, {-1, 7}}, {-1, 2, 1, 7}},
                      ExtentsCase{"nothing_finite", {{kNaN, kInf}}, {0, 0, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Storage, SetSizeZeroFillsAndEmpties) {
  CLinePlot plot(0, 1, RB_NONE);
  ASSERT_TRUE(plot.SetSize(3));
  EXPECT_EQ(plot.m_pPoints[2].x, 0.0);
  EXPECT_EQ(plot.m_pPoints[2].y, 0.0);
  // Emptying counts as success, and the point array is then null.
  EXPECT_TRUE(plot.SetSize(0));
  EXPECT_EQ(plot.m_nCount, 0);
  EXPECT_EQ(plot.m_pPoints, nullptr);
}

}  // namespace
