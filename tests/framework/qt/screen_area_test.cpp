/*
 * Runs FitToArea on windows inside, across and beyond the edges of one fixed area and compares the
 * whole result. A window that overlaps the area keeps its place and is changed only along a side
 * that is too long; one with no pixel in the area, or with no size, gives no rectangle.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <climits>
#include <optional>

#include "framework/qt/screen_area.h"

#include "tests/support/row_name.h"

namespace {

struct FitRow {
  const char* name;
  QRect window;
  std::optional<QRect> shown;
};

// A screen of 1024 x 768 with a panel of 32 pixels at the top.
const QRect kArea(0, 32, 1024, 736);

class FitToAreaTest : public testing::TestWithParam<FitRow> {};

TEST_P(FitToAreaTest, ShowsWhatTheAreaCanHold) { EXPECT_EQ(FitToArea(GetParam().window, kArea), GetParam().shown); }

// The area spans x 0 to 1023 and y 32 to 767. A window 400 wide from x = -300 ends at 99 and stays
// as it is; from x = -400 it ends at -1 and misses the area. A width of 5000 becomes 1024 and
// moves x from 500 to 0, while y and height stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, FitToAreaTest,
    testing::Values(FitRow{"inside", QRect(10, 40, 300, 200), QRect(10, 40, 300, 200)},
                    FitRow{"the_whole_area", kArea, kArea},
                    FitRow{"reaching_in_from_the_left", QRect(-300, 40, 400, 200), QRect(-300, 40, 400, 200)},
                    FitRow{"reaching_out_at_the_bottom_right", QRect(900, 700, 400, 200), QRect(900, 700, 400, 200)},
                    FitRow{"wider_than_the_area", QRect(500, 100, 5000, 300), QRect(0, 100, 1024, 300)},
                    FitRow{"taller_than_the_area", QRect(100, 0, 300, 2000), QRect(100, 32, 300, 736)},
                    FitRow{"largest_int_size", QRect(0, 0, INT_MAX, INT_MAX), kArea},
                    FitRow{"largest_size_from_far_left_above", QRect(-1000000, -1000000, INT_MAX, INT_MAX), kArea},
                    FitRow{"ending_at_the_left_edge", QRect(-400, 40, 400, 200), std::nullopt},
                    FitRow{"above_the_panel_edge", QRect(10, 0, 300, 32), std::nullopt},
                    FitRow{"right_of_the_area", QRect(1024, 40, 300, 200), std::nullopt},
                    FitRow{"below_the_area", QRect(10, 768, 300, 200), std::nullopt},
                    FitRow{"far_right", QRect(INT_MAX - 300, 40, 300, 200), std::nullopt},
                    FitRow{"far_left", QRect(INT_MIN, 40, 300, 200), std::nullopt},
                    FitRow{"zero_width", QRect(10, 40, 0, 200), std::nullopt},
                    FitRow{"zero_height", QRect(10, 40, 300, 0), std::nullopt},
                    FitRow{"negative_size", QRect(10, 40, -300, -200), std::nullopt}),
    RowName());

}  // namespace
