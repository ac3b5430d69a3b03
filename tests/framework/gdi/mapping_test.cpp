/*
 * Checks the conversion between logical and device coordinates, in both directions, at 96 dpi.
 * Each test sets up its own CMapping with a mode and, where needed, a window origin, and then
 * converts. In MM_HIENGLISH a unit is a thousandth of an inch and y grows upwards, so y changes
 * sign on the way.
 */
#include <climits>

#include <gtest/gtest.h>

#include "framework/gdi/mapping.h"

namespace {

struct PointCase {
  const char* name;
  int mode;
  CPoint windowOrg;
  CPoint logical;
  CPoint device;
};

class LogicalToDevice : public ::testing::TestWithParam<PointCase> {};

TEST_P(LogicalToDevice, MapsAndRounds) {
  const PointCase& c = GetParam();
  CMapping mapping(96, 96);
  mapping.SetMapMode(c.mode);
  mapping.SetWindowOrg(c.windowOrg);
  EXPECT_EQ(mapping.LPtoDP(c.logical), c.device);
}

// The device value is (logical - origin) * 96 / 1000, with y negated: 5 gives 0.48 and so 0, 6
// gives 0.576 and so 1. In the last row the x difference alone is 4294967295, past an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogicalToDevice,
    ::testing::Values(PointCase{"text_is_identity", MM_TEXT, {0, 0}, {17, -3}, {17, -3}},
                      PointCase{"one_inch_is_dpi_pixels_y_down", MM_HIENGLISH, {0, 0}, {1000, -1000}, {96, 96}},
                      PointCase{"below_half_pixel_rounds_down", MM_HIENGLISH, {0, 0}, {5, -5}, {0, 0}},
                      PointCase{"above_half_pixel_rounds_up", MM_HIENGLISH, {0, 0}, {6, 6}, {1, -1}},
                      PointCase{"window_origin_moves_logical_zero", MM_HIENGLISH, {-1000, 2000}, {0, 0}, {96, 192}},
                      PointCase{"int_range_does_not_overflow",
                                MM_HIENGLISH,
                                {INT_MIN, 0},
                                {INT_MAX, INT_MIN},
                                {412316860, 206158430}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Mapping, ClientAreaInHighEnglish) {
  CMapping mapping(96, 96);
  mapping.SetMapMode(MM_HIENGLISH);
  EXPECT_EQ(mapping.DPtoLP(CSize{600, 300}), (CSize{6250, -3125}));
  EXPECT_EQ(mapping.DPtoLP(CRect{0, 0, 600, 300}), (CRect{0, 0, 6250, -3125}));
  // 2147483647 * 1000 / 96 does not fit an int, so the result stops at INT_MAX.
  EXPECT_EQ(mapping.DPtoLP(CPoint{INT_MAX, 0}).x, INT_MAX);
}

TEST(Mapping, UnknownModeChangesNothing) {
  CMapping mapping(96, 96);
  EXPECT_EQ(mapping.SetMapMode(MM_HIENGLISH), MM_TEXT);
  // A refused mode returns 0 and leaves the previous one set.
  EXPECT_EQ(mapping.SetMapMode(3), 0);
  EXPECT_EQ(mapping.GetMapMode(), MM_HIENGLISH);
}

}  // namespace
