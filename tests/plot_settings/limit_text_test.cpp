/*
 * Checks how limit texts are read as numbers and how numbers are written back as text, both
 * without regard to the locale. One table of texts runs through ExpectReads twice, first without a
 * locale change and then with a comma as decimal separator, so a reader that follows the locale
 * fails the second run. The tests that switch the locale put the classic one back, since it is
 * shared by the whole process.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "plot_settings/limit_text.h"
#include "tests/support/comma_locale.h"
#include "tests/support/row_name.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberRow {
  const char* name;
  const char* text;
  std::optional<double> value;  // nothing: the text is a name
};

class LeadingNumber : public testing::TestWithParam<NumberRow> {};

void ExpectReads(const NumberRow& row) {
  const std::optional<double> read = ParseLeadingNumber(row.text);
  // Presence is compared first, because reading the value of an empty optional below would be
  // undefined.
  ASSERT_EQ(read.has_value(), row.value.has_value()) << '"' << row.text << '"';
  if (!read) return;
  EXPECT_EQ(*read, *row.value) << '"' << row.text << '"';
  // -0.0 equals 0.0, so the sign needs its own check, or the rows for "-0" and "-1e-999" would
  // pass with a positive zero.
  EXPECT_EQ(std::signbit(*read), std::signbit(*row.value)) << '"' << row.text << '"';
}

TEST_P(LeadingNumber, ReadsOnlyTheDecimalGrammar) { ExpectReads(GetParam()); }

// Range is judged on the whole number, not on the exponent alone: 0.0001e310 is 1e306 and fits,
// while 1000000000e308 is 1e317 and becomes infinite. A zero mantissa stays 0 whatever the
// exponent.
const auto kRows = testing::Values(
    // Words glibc's strtod takes for numbers are names here.
    NumberRow{"Nancy", "nancy", std::nullopt}, NumberRow{"Info", "info", std::nullopt},
    NumberRow{"Inf", "inf", std::nullopt}, NumberRow{"Nan", "nan", std::nullopt},
    NumberRow{"NanInCapitals", "NAN", std::nullopt}, NumberRow{"Infinity", "infinity", std::nullopt},
    NumberRow{"SignedInf", "-inf", std::nullopt}, NumberRow{"SignedNan", "+nan(1)", std::nullopt},
    // Hexadecimal is the number 0 followed by text, not 16.
    NumberRow{"HexIsZeroAndText", "0x10", 0.0}, NumberRow{"HexFloatIsZeroAndText", "0x1p4", 0.0},
    NumberRow{"Exponent", "1e5", 1e5}, NumberRow{"CapitalExponent", "2E-2", 0.02}, NumberRow{"PointFirst", ".5", 0.5},
    NumberRow{"PointLast", "5.", 5.0}, NumberRow{"SignedFraction", "-1.5e-3", -1.5e-3},
    NumberRow{"BlanksAndPlus", "  +2", 2.0}, NumberRow{"TabsAndLineBreaks", "\t\n\v\f\r 7", 7.0},
    NumberRow{"NegativeZero", "-0", -0.0}, NumberRow{"LeadingZeros", "007.50", 7.5},
    NumberRow{"TextAfter", "2abc", 2.0},
    // An exponent needs a digit; without one the number ends before the "e".
    NumberRow{"ExponentWithoutDigits", "1e", 1.0}, NumberRow{"ExponentSignWithoutDigits", "1e+", 1.0},
    NumberRow{"ExponentWithBlank", "3e 4", 3.0}, NumberRow{"OnlyAnExponent", "e5", std::nullopt},
    NumberRow{"OnlyAPoint", ".", std::nullopt}, NumberRow{"OnlyASign", "-", std::nullopt},
    NumberRow{"SignAndPoint", "+.e1", std::nullopt}, NumberRow{"BlankAfterSign", "- 1", std::nullopt},
    NumberRow{"Empty", "", std::nullopt}, NumberRow{"OnlyBlanks", "   ", std::nullopt},
    NumberRow{"CommaIsNotAPoint", "1,5", 1.0}, NumberRow{"FullWidthDigit", "\xef\xbc\x91", std::nullopt},
    // Beyond the range of a double: an infinity or zero, as strtod gives.
    NumberRow{"Overflow", "1e999", kInf}, NumberRow{"NegativeOverflow", "-1e999", -kInf},
    NumberRow{"Underflow", "1e-999", 0.0}, NumberRow{"NegativeUnderflow", "-1e-999", -0.0},
    NumberRow{"LongMantissaOverflows", "1000000000e308", kInf}, NumberRow{"SmallMantissaFits", "0.0001e310", 1e306},
    NumberRow{"LongMantissaUnderflows", "100e-400", 0.0}, NumberRow{"HugeExponent", "1e99999999999999999999", kInf},
    NumberRow{"ZeroWithHugeExponent", "0e999999", 0.0},
    NumberRow{"Largest", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    NumberRow{"Subnormal", "4e-320", 4e-320});

INSTANTIATE_TEST_SUITE_P(Rows, LeadingNumber, kRows, RowName());

// The same table with a locale whose decimal separator is a comma.
class LeadingNumberInGerman : public testing::TestWithParam<NumberRow> {
 protected:
  // A locale-bound reader would take "1,5" for 1.5 and stop at the point in "-1.5e-3". Where the
  // locale can't be set, the test is skipped with the reason.
  void SetUp() override {
    if (const std::string why = UseCommaLocale(); !why.empty()) GTEST_SKIP() << "SKIPPED LOUDLY: " << why;
  }
  // GoogleTest calls this after a failed or skipped test too, so the comma does not reach later
  // tests.
  void TearDown() override { UseClassicLocale(); }
};

TEST_P(LeadingNumberInGerman, ReadsTheSame) { ExpectReads(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, LeadingNumberInGerman, kRows, RowName());

TEST(FormatLimit, FifteenDigitsWithAPointInAnyLocale) {
  if (const std::string why = UseCommaLocale(); !why.empty()) GTEST_SKIP() << "SKIPPED LOUDLY: " << why;
  // The sixteenth digit, 6, rounds the fifteenth up from 5 to 6. The text must be made before the
  // locale is put back, or the comma would go untested.
  const std::string text = FormatLimit(0.1234567890123456);
  UseClassicLocale();
  EXPECT_EQ(text, "0.123456789012346");
}

}  // namespace
