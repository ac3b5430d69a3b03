/*
 * Puts one Qt scaling variable at a time into the process environment, calls
 * DropUnusableScaleVariables and checks whether the variable is still set and what was reported.
 * Pairs of rows just inside and just outside a limit mark where it lies. As the environment
 * outlives a test, the fixture clears the row's variable afterwards; a last test sets two bad
 * variables at once.
 */
#include <gtest/gtest.h>

#include <QString>

#include "framework/qt/scale_environment.h"

#include "tests/support/row_name.h"

namespace {

struct ScaleRow {
  const char* name;
  const char* variable;
  const char* value;
  // True expects the variable gone and exactly one line about it; false expects it left set and no
  // line.
  bool dropped;
};

class ScaleVariables : public testing::TestWithParam<ScaleRow> {
 protected:
  // Needed for the rows that keep their variable, which would otherwise still be set in the next
  // test.
  void TearDown() override { qunsetenv(GetParam().variable); }
};

TEST_P(ScaleVariables, DropsWhatNoWindowCanBeShownAt) {
  const ScaleRow& row = GetParam();
  qputenv(row.variable, row.value);
  const std::vector<QString> lines = DropUnusableScaleVariables();
  EXPECT_EQ(qEnvironmentVariableIsSet(row.variable), !row.dropped);
  // An assertion, as front() below must not be called on an empty vector.
  ASSERT_EQ(lines.size(), row.dropped ? 1U : 0U);
  if (row.dropped) {
    // Only the start is compared, such as "orvantis: ignoring QT_SCALE_FACTOR=0: "; the reason
    // after it is free to change.
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("orvantis: ignoring %1=%2: ").arg(row.variable, row.value)))
        << lines.front().toStdString();
  }
}

// Factors 0.5 and 4 are kept, 0.49 and 4.01 dropped. The font limits 48 and 384 are 96 times the
// same two factors. One bad entry drops a whole screen list, as in "2;0", while an empty entry, as
// in "2;", does no harm.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScaleVariables,
    testing::Values(
        ScaleRow{"FactorZero", "QT_SCALE_FACTOR", "0", true}, ScaleRow{"FactorNegative", "QT_SCALE_FACTOR", "-2", true},
        ScaleRow{"FactorNan", "QT_SCALE_FACTOR", "nan", true},
        ScaleRow{"FactorInfinite", "QT_SCALE_FACTOR", "inf", true},
        ScaleRow{"FactorTiny", "QT_SCALE_FACTOR", "1e-300", true},
        ScaleRow{"FactorBelowHalf", "QT_SCALE_FACTOR", "0.49", true},
        ScaleRow{"FactorAboveFour", "QT_SCALE_FACTOR", "4.01", true},
        ScaleRow{"FactorWithComma", "QT_SCALE_FACTOR", "1,5", true},
        ScaleRow{"FactorNotANumber", "QT_SCALE_FACTOR", "big", true},
        ScaleRow{"FactorHalf", "QT_SCALE_FACTOR", "0.5", false}, ScaleRow{"FactorFour", "QT_SCALE_FACTOR", "4", false},
        ScaleRow{"FactorWithPlus", "QT_SCALE_FACTOR", "+1.25", false},
        ScaleRow{"FactorEmptyIsUnset", "QT_SCALE_FACTOR", "", false},
        ScaleRow{"ScreensInOrder", "QT_SCREEN_SCALE_FACTORS", "2;1.5", false},
        ScaleRow{"ScreensByName", "QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=1.5", false},
        ScaleRow{"ScreensWithEmptyEntry", "QT_SCREEN_SCALE_FACTORS", "2;", false},
        ScaleRow{"ScreenZero", "QT_SCREEN_SCALE_FACTORS", "2;0", true},
        ScaleRow{"ScreenNamedNan", "QT_SCREEN_SCALE_FACTORS", "DP-1=nan", true},
        ScaleRow{"ScreenHuge", "QT_SCREEN_SCALE_FACTORS", "screen=50", true},
        ScaleRow{"ScreenNameOnly", "QT_SCREEN_SCALE_FACTORS", "DP-1", true},
        ScaleRow{"FontDpi", "QT_FONT_DPI", "144", false},
        ScaleRow{"FontDpiHexAsQtReadsIt", "QT_FONT_DPI", "0x60", false},
        ScaleRow{"FontDpiLowest", "QT_FONT_DPI", "48", false}, ScaleRow{"FontDpiHighest", "QT_FONT_DPI", "384", false},
        ScaleRow{"FontDpiHuge", "QT_FONT_DPI", "5000", true}, ScaleRow{"FontDpiTiny", "QT_FONT_DPI", "20", true},
        ScaleRow{"FontDpiZero", "QT_FONT_DPI", "0", true}, ScaleRow{"FontDpiFraction", "QT_FONT_DPI", "96.5", true},
        ScaleRow{"RoundingPassThrough", "QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough", false},
        ScaleRow{"RoundingRoundPreferFloor", "QT_SCALE_FACTOR_ROUNDING_POLICY", "RoundPreferFloor", false},
        ScaleRow{"RoundingUnknown", "QT_SCALE_FACTOR_ROUNDING_POLICY", "bogus", true}),
    RowName());

TEST(ScaleVariables, EachDroppedVariableHasItsOwnLine) {
  qputenv("QT_SCALE_FACTOR", "0");
  qputenv("QT_FONT_DPI", "5000");
  const std::vector<QString> lines = DropUnusableScaleVariables();
  EXPECT_EQ(lines.size(), 2U);
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_FONT_DPI"));
}

}  // namespace
