/*
 * Checks how CParser turns number text into doubles and doubles back into text, in each radix,
 * apart from the grammar around them. One table drives ParseNumber and another FormatNumber, both
 * after SetRadix, since the text itself carries no radix. Separate tests cover what a table row
 * can't hold: faults thrown as CSEException, an error already recorded in the parser, and a
 * process locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/errors.h"
#include "engine/fault.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "tests/support/comma_locale.h"

namespace {

struct ReadCase {
  const char* name;
  int radix;
  const char* text;
  double value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ParseNumberTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ParseNumberTable, ReadsTheValue) {
  const ReadCase& c = GetParam();
  CParser parser;
  parser.SetRadix(c.radix);
  // The comparison is exact, with no tolerance, so reading must round to the same double as the
  // literal in the table.
  EXPECT_EQ(parser.ParseNumber(c.text), c.value);
}

// Reading stops at the first character that doesn't fit and keeps what came before: octal "178"
// stops at the 8 and gives 1*8+7 = 15. Hex "100000001" is 2^32+1, of which the low 32 bits leave
// 1. Decimal "." and empty binary text read as 0, unlike octal or hex text without a digit, which
// the next test covers.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberTable,
    testing::Values(
        ReadCase{"DecimalFraction", RADIX_DEC, "1.5", 1.5}, ReadCase{"DecimalExponent", RADIX_DEC, "2e3", 2000},
        ReadCase{"DecimalLeadingPoint", RADIX_DEC, ".5", 0.5}, ReadCase{"DecimalPlusSign", RADIX_DEC, "+5", 5},
        ReadCase{"DecimalStopsAtJunk", RADIX_DEC, "1.2.3", 1.2}, ReadCase{"DecimalNothing", RADIX_DEC, ".", 0},
        ReadCase{"DecimalOverflow", RADIX_DEC, "1e999", std::numeric_limits<double>::infinity()},
        ReadCase{"DecimalSubnormal", RADIX_DEC, "1e-310", 1e-310}, ReadCase{"OctalNegative", RADIX_OCT, "-17", -15},
        ReadCase{"OctalStopsAtNonDigit", RADIX_OCT, "178", 15}, ReadCase{"HexLowerCase", RADIX_HEX, "ff", 255},
        ReadCase{"HexUpperCase", RADIX_HEX, "FF", 255}, ReadCase{"HexNegative", RADIX_HEX, "-ff", -255},
        ReadCase{"HexFractionIgnored", RADIX_HEX, "1.8", 1}, ReadCase{"HexKeepsLow32Bits", RADIX_HEX, "100000001", 1},
        ReadCase{"HexLargest", RADIX_HEX, "ffffffff", 4294967295.0}, ReadCase{"BinaryDigits", RADIX_BIN, "101", 5},
        ReadCase{"BinaryNegative", RADIX_BIN, "-11", -3}, ReadCase{"BinaryStopsAtPoint", RADIX_BIN, "1.1", 1},
        ReadCase{"BinaryEmpty", RADIX_BIN, "", 0}),
    [](const testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

TEST(ParseNumber, OctalOrHexWithoutADigitIsTheOverflowFault) {
  for (const int radix : {RADIX_OCT, RADIX_HEX}) {
    CParser parser;
    parser.SetRadix(radix);
    // A try block instead of EXPECT_THROW, because the fault code inside the exception is checked
    // too. ADD_FAILURE doesn't leave the test, so the other radix is still tried.
    try {
      static_cast<void>(parser.ParseNumber(".5"));
      ADD_FAILURE() << "no fault in radix " << radix;
    } catch (const CSEException& fault) {
      EXPECT_EQ(fault.GetFault(), STATUS_FLOAT_OVERFLOW);
    }
  }
}

struct FormatCase {
  const char* name;
  int radix;
  double value;
  const char* text;  // null: cannot be shown
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatNumberTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTable, WritesTheText) {
  const FormatCase& c = GetParam();
  CParser parser;
  parser.SetRadix(c.radix);
  // The preset text shows both rules: a value that can't be shown leaves the string alone, and one
  // that can replaces it instead of being appended.
  std::string out = "unchanged";
  const bool shown = parser.FormatNumber(out, c.value);
  if (c.text == nullptr) {
    EXPECT_FALSE(shown);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(parser.GetError(), PE_UNREPRESENTABLE);
    EXPECT_EQ(parser.GetErrorPos(), 0);
  } else {
    EXPECT_TRUE(shown);
    EXPECT_EQ(out, c.text);
    EXPECT_EQ(parser.GetError(), 0);
  }
}

// Decimal text has at most twelve significant digits: 1234567890123 has thirteen and turns into
// 1.23456789012e12, while twelve digits stay plain. Exponents lose their plus sign and leading
// zeros. The other radixes cut the fraction off, so 255.9 is "ff" and -0.5 is "0" without a sign,
// and they end at 4294967295; 2^32 is already refused.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTable,
    testing::Values(
        FormatCase{"TwelveDigits", RADIX_DEC, 1.0 / 3, "0.333333333333"}, FormatCase{"Integer", RADIX_DEC, 7, "7"},
        FormatCase{"Negative", RADIX_DEC, -2.5, "-2.5"},
        FormatCase{"TwelveDigitInteger", RADIX_DEC, 123456789012.0, "123456789012"},
        FormatCase{"ExponentFromTwelveDigits", RADIX_DEC, 1234567890123.0, "1.23456789012e12"},
        FormatCase{"ExponentPlusAndZerosRemoved", RADIX_DEC, 1e20, "1e20"},
        FormatCase{"NegativeExponentZerosRemoved", RADIX_DEC, 1.5e-12, "1.5e-12"},
        FormatCase{"ThreeDigitExponent", RADIX_DEC, 1e100, "1e100"},
        FormatCase{"TinyExponent", RADIX_DEC, 1e-300, "1e-300"}, FormatCase{"SmallFixed", RADIX_DEC, 0.0001, "0.0001"},
        FormatCase{"SmallExponent", RADIX_DEC, 0.00001, "1e-5"}, FormatCase{"HexTruncates", RADIX_HEX, 255.9, "ff"},
        FormatCase{"HexNegative", RADIX_HEX, -255, "-ff"},
        FormatCase{"HexLargest", RADIX_HEX, 4294967295.0, "ffffffff"},
        FormatCase{"HexTooLarge", RADIX_HEX, 4294967296.0, nullptr},
        FormatCase{"HexInfinity", RADIX_HEX, std::numeric_limits<double>::infinity(), nullptr},
        FormatCase{"HexNaNWithoutTraps", RADIX_HEX, std::numeric_limits<double>::quiet_NaN(), nullptr},
        FormatCase{"NegativeFractionShowsZero", RADIX_HEX, -0.5, "0"}, FormatCase{"Octal", RADIX_OCT, 8, "10"},
        FormatCase{"Binary", RADIX_BIN, 5, "101"}, FormatCase{"BinaryZero", RADIX_BIN, 0, "0"}),
    [](const testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.name); });

TEST(FormatNumber, NaNWhileTrapsAreOnIsTheInvalidFault) {
  CParser parser;
  parser.SetRadix(RADIX_HEX);
  // The scope lasts until the end of the test, so the call below runs with traps on. Without them
  // the same value is merely refused, as the HexNaNWithoutTraps row shows.
  const CFloatTrapScope traps;
  std::string out;
  EXPECT_THROW(parser.FormatNumber(out, std::numeric_limits<double>::quiet_NaN()), CSEException);
}

// The parser holds on to its first error, so a later refusal shows only in the return value. There
// is no SetRadix call: the hex radix given to Parse has to stay in force, as decimal could show
// 1e10.
TEST(FormatNumber, UnrepresentableErrorKeepsTheFirstError) {
  CProgram program;
  CParser parser;
  ASSERT_FALSE(parser.Parse(program, "1+", RADIX_HEX, false));
  std::string out;
  EXPECT_FALSE(parser.FormatNumber(out, 1e10));
  EXPECT_EQ(parser.GetError(), PE_MISSING_RIGHT);
}

// Qt sets the process locale from the environment; number text must not follow it.
class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    // UseCommaLocale returns the reason when it fails and an empty string when it succeeds. A skip
    // in SetUp keeps the test body from running, but TearDown still runs.
    if (const std::string why = UseCommaLocale(); !why.empty()) GTEST_SKIP() << "SKIPPED LOUDLY: " << why;
  }
  // The locale belongs to the whole process, so it must be put back before other tests run.
  void TearDown() override { UseClassicLocale(); }
};

TEST_F(CommaLocale, NumbersReadAndPrintWithAPoint) {
  CParser parser;
  EXPECT_EQ(parser.ParseNumber("1.5"), 1.5);
  std::string out;
  ASSERT_TRUE(parser.FormatNumber(out, 1.5));
  EXPECT_EQ(out, "1.5");
  ASSERT_TRUE(parser.FormatNumber(out, 2.5e-20));
  EXPECT_EQ(out, "2.5e-20");

  CProgram program;
  // Covers literals read inside an expression as well. A reader that followed the locale would
  // stop at the point and take 1.5 as 1, giving 2 instead of 3.
  ASSERT_TRUE(parser.Parse(program, "1.5*2", RADIX_DEC, false));
  EXPECT_EQ(program.Run(), 3);
}

}  // namespace
