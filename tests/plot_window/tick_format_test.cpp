#include <string>

#include <gtest/gtest.h>

#include "plot_window/tick_format.h"
#include "tests/support/comma_locale.h"

namespace {

struct TickCase {
  const char* name;
  double value;
  const char* text;
};

class FormatTickTable : public ::testing::TestWithParam<TickCase> {};

TEST_P(FormatTickTable, FormatsAsPercentLgWithATidyExponent) {
  EXPECT_EQ(FormatTick(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTickTable,
    ::testing::Values(TickCase{"zero", 0.0, "0"}, TickCase{"fraction", -1.6, "-1.6"},
                      TickCase{"small_fixed", 0.0001, "0.0001"}, TickCase{"small_exponent", 0.00001, "1e-5"},
                      TickCase{"six_digits", 1234567, "1.23457e6"},
                      TickCase{"negative_exponent", -0.00000025, "-2.5e-7"}, TickCase{"huge", 1e100, "1e100"},
                      TickCase{"tiny", 1e-100, "1e-100"}, TickCase{"exponent_ten", 2e10, "2e10"},
                      TickCase{"largest_tick", 8e307, "8e307"}, TickCase{"below_exponent_form", 999999, "999999"},
                      TickCase{"rounded_up", 0.30000000000000004, "0.3"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FormatTick, IgnoresTheProcessLocale) {
  if (const std::string why = UseCommaLocale(); !why.empty()) GTEST_SKIP() << "SKIPPED LOUDLY: " << why;
  const std::string text = FormatTick(1.5);
  const std::string small = FormatTick(-0.25);
  UseClassicLocale();
  EXPECT_EQ(text, "1.5");
  EXPECT_EQ(small, "-0.25");
}

}  // namespace
