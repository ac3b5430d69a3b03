/*
 * Runs program texts and compares the returned value, the error, its position and the variables
 * left behind with expected ones. One parameterized test covers values and faults, for plain
 * operators and for longer sums and products; a second uses assignments inside operands to show
 * which side runs first. The tests of Run follow one program through several runs, where variables
 * persist but the error does not. The last test runs each square beside the same text with the
 * exponent written as a sum, and expects the same faults and nearly the same values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/parser.h"
#include "engine/program.h"

namespace {

// When a statement faults, value is that of the last statement completed before it, or 0 if there
// was none: "a=1\nb=1/0\nc=2" returns 1.
struct RunCase {
  const char* name;
  const char* text;
  double value;  // the value Run returns
  // 0 when the run succeeds. The longer table writes the codes as numbers: 106 is what a division
  // such as 1/0 gives, 107 an invalid argument such as sqrt(-1), and 108 an overflow.
  int error;
  // The index just past the faulting operator or function name, counted from 0 over the whole text
  // including line breaks; 0 without an error. In "a=1\nb=1/0\nc=2" the "/" is at index 7, so pos
  // is 8; in "x=-1\n1+sqrt(x)" the name ends before index 11, so pos is 11.
  int pos;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in messages
// instead of its raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Evaluation : public testing::TestWithParam<RunCase> {};

TEST_P(Evaluation, GivesTheValueOrTheErrorAtTheFaultingNode) {
  const RunCase& c = GetParam();
  CProgram program;
  CParser parser;
  // Texts such as "2=3" and "a ? b" have to parse too: their errors are reported by Run, not by
  // the parser.
  ASSERT_TRUE(parser.Parse(program, c.text, RADIX_DEC, false)) << parser.GetError();
  EXPECT_DOUBLE_EQ(program.Run(), c.value);
  EXPECT_EQ(program.GetError(), c.error);
  EXPECT_EQ(program.GetErrorPos(), c.pos);
  // These flags are sticky, so one raised during the run and not cleared would still be visible
  // here, also after a run that reported its fault properly.
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << "a fault stays pending";
}

const double kPi = std::acos(-1.0);

// Some rows pin down grouping: "3>2>1" compares 1 with 1 and gives 0, and "a=b=3" faults at the
// second "=", whose left side is already an assignment. A factorial drops the fraction first, so
// 3.9! is 3! = 6 and 0.7! is 0! = 1. The untaken branch of a conditional must not run, or "0 ? 1/0
// : 5" would fault.
INSTANTIATE_TEST_SUITE_P(
    Table, Evaluation,
    testing::Values(
        RunCase{"Precedence", "1+2*3", 7, 0, 0}, RunCase{"LastStatementWins", "x=5\nx", 5, 0, 0},
        RunCase{"AbsentVariableReadsZero", "sin(x)", 0, 0, 0}, RunCase{"NamesAreCaseSensitive", "a=2\nA", 0, 0, 0},
        RunCase{"PrefixMinusOfAbsent", "-x+1", 1, 0, 0}, RunCase{"ConditionalTrue", "1 ? 2 : 3", 2, 0, 0},
        RunCase{"ConditionalFalse", "0 ? 2 : 3", 3, 0, 0},
        RunCase{"ConditionalSkipsTheOtherBranch", "0 ? 1/0 : 5", 5, 0, 0},
        RunCase{"QuestionWithoutColon", "a ? b", 0, CE_QUESTION_WITHOUT_COLON, 3},
        RunCase{"ColonWithoutQuestion", "a : b", 0, CE_COLON_WITHOUT_QUESTION, 3},
        RunCase{"AssignToAssignment", "a=b=3", 0, CE_INVALID_ASSIGN, 4},
        RunCase{"AssignToNumber", "2=3", 0, CE_INVALID_ASSIGN, 2}, RunCase{"Less", "2<3", 1, 0, 0},
        RunCase{"NotEqual", "3<>3", 0, 0, 0}, RunCase{"ComparisonsChain", "3>2>1", 0, 0, 0},
        RunCase{"GreaterOrEqual", "2>=2", 1, 0, 0}, RunCase{"Equal", "0.5==1/2", 1, 0, 0},
        RunCase{"Power", "2^10", 1024, 0, 0}, RunCase{"RemainderTakesSignOfLeft", "7%-3", 1, 0, 0},
        RunCase{"RemainderOfNegative", "-7%3", -1, 0, 0}, RunCase{"DivideByZero", "1/0", 0, CE_DIVIDE_BY_ZERO, 2},
        RunCase{"ZeroByZero", "0/0", 0, CE_BAD_ARGUMENT, 2}, RunCase{"RemainderByZero", "x % 0", 0, CE_BAD_ARGUMENT, 3},
        RunCase{"ProductOverflow", "1e200*1e200", 0, CE_OVERFLOW, 6},
        RunCase{"PowerOverflow", "2^1024", 0, CE_OVERFLOW, 2}, RunCase{"PowerPole", "0^-1", 0, CE_DIVIDE_BY_ZERO, 2},
        RunCase{"PowerOfNegativeBase", "(-8)^(1/3)", 0, CE_BAD_ARGUMENT, 5},
        RunCase{"FaultAtTheInnermostNode", "2*(1/0)", 0, CE_DIVIDE_BY_ZERO, 5},
        RunCase{"FaultInsideACall", "sin(1/0)", 0, CE_DIVIDE_BY_ZERO, 6},
        RunCase{"StopsAtTheFirstError", "a=1\nb=1/0\nc=2", 1, CE_DIVIDE_BY_ZERO, 8},
        RunCase{"Factorial", "5!", 120, 0, 0}, RunCase{"FactorialOfFactorial", "3!!", 720, 0, 0},
        RunCase{"FactorialTruncates", "3.9!", 6, 0, 0}, RunCase{"FactorialOfFraction", "0.7!", 1, 0, 0},
        RunCase{"FactorialOverflowsAt171", "171!", 0, CE_OVERFLOW, 4},
        RunCase{"FactorialAbove200", "201!", 0, CE_OVERFLOW, 4},
        RunCase{"FactorialOfNegative", "(-1)!", 0, CE_BAD_ARGUMENT, 5},
        RunCase{"PiIgnoresItsArgument", "pi(7)-pi()", 0, 0, 0},
        RunCase{"PiIsArcCosineOfMinusOne", "pi(123)", kPi, 0, 0}, RunCase{"EmptyProgram", "", 0, 0, 0}),
    [](const testing::TestParamInfo<RunCase>& row) { return std::string(row.param.name); });

// Long sums run as loops, and operators with a leaf or a call on one side
// and a small node on the other run that node inline: each fault still
// comes from its own node, at its position, and Run returns the last
// complete value.
INSTANTIATE_TEST_SUITE_P(
    ChainsAndProducts, Evaluation,
    testing::Values(
        RunCase{"LongSum", "x=3\n1+2+3+x+4", 13, 0, 0},
        RunCase{"LinkOverflowsMidway", "x=3\n1+2+3+x-1e308*10+5", 3, 108, 18},
        RunCase{"SumOverflowsAtTheSecondLink", "x=1e308\nx+x+x-x+x", 1e+308, 108, 10},
        RunCase{"SumOverflowsLater", "x=1e308\n1+x-x+x+x+x", 1e+308, 108, 16},
        RunCase{"DifferencesOverflow", "x=-1e308\n0-1-2-x-x-x", -1e+308, 108, 17},
        RunCase{"SignThenSumThenCall", "x=2\n-x+1+2+3+sqrt(-x)", 2, 107, 17},
        RunCase{"DivisionInsideASum", "x=2\n1+2+3+4+5/(x-2)+6", 2, 106, 14},
        RunCase{"TwoSumsSideBySide", "x=2\n(1+x+2+x)+(3+x+4+x+5)", 23, 0, 0},
        RunCase{"LastCompleteValueOfLongSum", "x=3\ny=1+2+3+4+x\nz=y+1/0\nq=5", 13, 106, 22},
        RunCase{"LastCompleteValueOfLongSumAtTheEnd", "x=3\ny=1+2+3+4+x\nz=y+1/0", 13, 106, 22},
        RunCase{"ConstantSumFolds", "1+2+3+4+5+6", 21, 0, 0},
        RunCase{"ConstantSumThatOverflowsStays", "1e308+1e308+1+2+3", 0, 108, 6},
        RunCase{"ScaledPowerOverflowsInThePower", "x=10\n3*x^400", 10, 108, 9},
        RunCase{"PowerTimesConstantOverflows", "x=10\nx^400*3", 10, 108, 7},
        RunCase{"ScaledPowerOfNegativeBase", "x=-8\n2*x^0.5", -8, 107, 9},
        RunCase{"ScaledSquareOverflowsInTheProduct", "x=1e200\n2*x^2", 9.9999999999999997e+199, 108, 12},
        RunCase{"SquareTimesConstantOverflows", "x=1e200\nx^2*2", 9.9999999999999997e+199, 108, 10},
        RunCase{"ConstantTimesSquareOverflows", "x=1e300\n1e10*x^2", 1.0000000000000001e+300, 108, 15},
        RunCase{"ProductWithASumOverflows", "x=1e300\nx*(x+1)", 1.0000000000000001e+300, 108, 10},
        RunCase{"SumTimesConstantOverflowsInTheSum", "x=1e308\n(x+x)*2", 1e+308, 108, 11},
        RunCase{"ConstantTimesDifferenceOverflows", "x=1e308\n2*(x-(-x))", 1e+308, 108, 13},
        RunCase{"VariableTimesDifferenceOverflows", "x=-1e308\nx*(x-1e308)", -1e+308, 108, 14},
        RunCase{"ZeroTimesSum", "x=0\n0*(x+1)", 0, 0, 0},
        RunCase{"PolynomialOverflowsInATerm", "x=1e300\n1+2*x+3*x^2+4*x^3+5", 1.0000000000000001e+300, 108, 18},
        RunCase{"PolynomialWithAnInvalidTerm", "x=-2\n1+2*x+3*x^0.5+4*x^3+5", -2, 107, 15},
        RunCase{"PolynomialOfDegreeNine", "x=5\n1+2*x+3*x^2+4*x^3+5*x^4+6*x^5+7*x^6+8*x^7+9*x^8+10*x^9", 23803711, 0,
                0},
        RunCase{"PolynomialDividesByZeroInATerm", "x=0\n1+2*x+3*x^-1+x+x", 0, 106, 14},
        RunCase{"PolynomialOverflowsInANegativePower", "x=1e-200\n1+2*x^2+3*x^-2+x+x", 9.9999999999999998e-201, 108,
                21},
        RunCase{"PolynomialWithDifferencesOverflows", "x=1e300\n1+2*x^2+3*x^3-4*x^2-5*x", 1.0000000000000001e+300, 108,
                14},
        // The later term is invalid: nothing of it may stay behind.
        RunCase{"PolynomialFaultsInTheFirstOfTwoTerms", "a=0\nb=-1\n1+2*a^-1+3*b^0.5+a+b", -1, 106, 15},
        RunCase{"ConstantPlusCallFaultsInTheCall", "x=-1\n1+sqrt(x)", -1, 107, 11},
        RunCase{"CallPlusConstantFaultsInTheCall", "x=-1\nsqrt(x)+1", -1, 107, 9},
        RunCase{"ProductOfCallsRunsTheRightOneFirst", "x=-1\nsqrt(x)*log(x)", -1, 107, 16},
        RunCase{"DifferenceOfCallsRunsTheLeftOneFirst", "x=-1\nlog(x)-sqrt(x)", -1, 107, 8},
        RunCase{"QuotientOfCallsFaultsInTheDividend", "x=0\nlog(x)/sin(x)", 0, 106, 7},
        RunCase{"VariableOverDifferenceDividesByZero", "x=1e308\nx/(x-1e308)", 1e+308, 106, 10},
        RunCase{"SquareMinusConstantOverflowsInTheSquare", "x=1e300\nx^2-1", 1.0000000000000001e+300, 108, 10},
        RunCase{"SumOfCallsOverflowsInTheFirst", "x=710\nexp(x)+exp(x)", 710, 108, 9},
        RunCase{"ConstantOverDifferenceDividesByZero", "x=2\n1/(x-2)", 2, 106, 6},
        RunCase{"CallOverVariableIsInvalid", "x=0\nsin(x)/x", 0, 107, 11},
        RunCase{"SumOfProductOfCallsAndCallOfCall", "x=3\nsin(x)*cos(x)+sqrt(abs(x))", 1.5923430584694143, 0, 0},
        RunCase{"DifferenceOverConstantOverflowsInTheDifference", "x=-1e308\n(x-1e308)/2", -1e+308, 108, 12}),
    [](const testing::TestParamInfo<RunCase>& row) { return std::string(row.param.name); });

// The value alone often cannot tell the order: (a=2)*(a=3) is 6 either way. That a is left at 2
// shows that the right operand ran first and the left one overwrote it.
struct OrderCase {
  const char* name;
  const char* text;
  double value;
  double a;  // the value a is left with
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class EvaluationOrder : public testing::TestWithParam<OrderCase> {};

// Operands that assign show which side ran first: the last assignment stays.
TEST_P(EvaluationOrder, RunsTheOperandsInTheOperatorsOrder) {
  const OrderCase& c = GetParam();
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, c.text, RADIX_DEC, false));
  EXPECT_DOUBLE_EQ(program.Run(), c.value);
  EXPECT_EQ(program.GetError(), 0);
  EXPECT_EQ(program.GetVariable("a"), c.a);
}

// The two rows that read a show the order in the value as well. With a=1, "(a=5)*a" reads a before
// the assignment and gives 5*1 = 5, while "(a=5)+a" reads it afterwards and gives 10.
INSTANTIATE_TEST_SUITE_P(Table, EvaluationOrder,
                         testing::Values(OrderCase{"ProductRightFirst", "(a=2)*(a=3)", 6, 2},
                                         OrderCase{"SumLeftFirst", "(a=2)+(a=3)", 5, 3},
                                         OrderCase{"DifferenceLeftFirst", "(a=2)-(a=3)", -1, 3},
                                         OrderCase{"QuotientLeftFirst", "(a=2)/(a=4)", 0.5, 4},
                                         OrderCase{"RemainderRightFirst", "(a=5)%(a=3)", 2, 5},
                                         OrderCase{"PowerRightFirst", "(a=2)^(a=3)", 8, 2},
                                         OrderCase{"ComparisonRightFirst", "(a=2)<(a=3)", 1, 2},
                                         OrderCase{"EqualityRightFirst", "(a=2)==(a=3)", 0, 2},
                                         OrderCase{"ReadBeforeTheAssignment", "a=1\n(a=5)*a", 5, 5},
                                         OrderCase{"ReadAfterTheAssignment", "a=1\n(a=5)+a", 10, 5},
                                         OrderCase{"AssignmentInACondition", "(a=1) ? a+1 : 0", 2, 1}),
                         [](const testing::TestParamInfo<OrderCase>& row) { return std::string(row.param.name); });

TEST(Run, KeepsAssignmentsMadeBeforeAnError) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "a=1\nb=1/0\nc=2", RADIX_DEC, false));
  program.Run();
  EXPECT_EQ(program.GetVariable("a"), 1);
  // Only a is there: the faulting statement stores no b, and the run ends before it reaches c.
  EXPECT_EQ(program.GetVariableCount(), 1);
}

TEST(Run, ClearsTheErrorOfTheLastRun) {
  CProgram program;
  CParser parser;
  // The first run raises the absent x from 0 to 1 and divides by zero. The variable survives into
  // the second run, which makes it 2 and returns 1/(2-1) = 1, so the old error must be gone.
  ASSERT_TRUE(parser.Parse(program, "x=x+1\n1/(x-1)", RADIX_DEC, false));
  program.Run();
  EXPECT_EQ(program.GetError(), CE_DIVIDE_BY_ZERO);
  EXPECT_EQ(program.Run(), 1);
  EXPECT_EQ(program.GetError(), 0);
  EXPECT_EQ(program.GetErrorPos(), 0);
}

TEST(Run, ReparsingReplacesTheStatementsAndKeepsVariables) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "x=3", RADIX_DEC, false));
  program.Run();
  program.ClearStatements();
  ASSERT_TRUE(parser.Parse(program, "x*2", RADIX_DEC, false));
  EXPECT_EQ(program.Run(), 6);
  // The statements stay, so the same "x*2" now reads an absent x as 0.
  program.ResetVariables();
  EXPECT_EQ(program.Run(), 0);
}

TEST(Run, RunsAgainAfterAVariableChangesThroughAHandle) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "y=x*x", RADIX_DEC, false));
  const CVariableRef x = program.BindVariable("x");
  const CVariableRef y = program.BindVariable("y");
  // Both handles are bound before the first run, when y has no value yet, and must stay usable
  // after both variables have been 0. Reading by handle and by name has to agree each time.
  for (const double value : {3.0, 0.0, -2.0}) {
    program.SetVariable(x, value);
    program.Run();
    EXPECT_EQ(CProgram::GetVariable(y), value * value);
    EXPECT_EQ(program.GetVariable("y"), value * value);
  }
  EXPECT_EQ(program.GetVariableCount(), 2);
}

// x^2 runs as x*x, x^(1+1) through pow. Every fault, position and variable
// is the same; a finite value may differ by the one unit in the last place
// that pow can miss the correctly rounded square by.
struct SquareShape {
  const char* square;
  // The same text with each exponent 2 written as (1+1); a 2 that is a plain factor stays.
  const char* power;
};

// Each "(1+1)" before a position in the power's text is a "2" in the square's.
int PositionInSquare(std::string_view power, int pos) {
  constexpr std::string_view kTwo = "(1+1)";
  // Each replacement is four characters longer than the "2" it stands for. In "y=x^(1+1)*2" an
  // overflow of the product is at 10, with one replacement before it, which gives 6 in "y=x^2*2".
  // A fault of the power itself is at 4, exactly where the replacement starts, so the strict
  // comparison leaves it alone. Position 0, meaning no error, also stays 0.
  int shift = 0;
  for (std::size_t at = power.find(kTwo); at != std::string_view::npos && at < static_cast<std::size_t>(pos);
       at = power.find(kTwo, at + 1)) {
    shift += static_cast<int>(kTwo.size()) - 1;
  }
  return pos - shift;
}

TEST(Square, FaultsWhereAndAsPowDoes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double kSqrtMax = std::sqrt(std::numeric_limits<double>::max());
  // The square root of the largest double still has a finite square, but the next double up does
  // not, so these inputs lie on both sides of the overflow limit. Tiny ones such as 1e-200 have
  // squares that underflow to 0.
  const double inputs[] = {3.0,
                           -3.0,
                           0.0,
                           -0.0,
                           0.1,
                           -1.0 / 3,
                           1e200,
                           -1e200,
                           kSqrtMax,
                           std::nextafter(kSqrtMax, kInf),
                           -std::nextafter(kSqrtMax, kInf),
                           1e-200,
                           -1e-160,
                           4.9e-324,
                           -1e-320,
                           std::numeric_limits<double>::min(),
                           kInf,
                           -kInf,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::signaling_NaN()};
  // Each shape a square node compiles to: of a variable, of a node, scaled,
  // as a term of a chain, as the operand of a call.
  const SquareShape shapes[] = {
      {"y=x^2", "y=x^(1+1)"},
      {"y=(x*1)^2", "y=(x*1)^(1+1)"},
      {"y=2*x^2", "y=2*x^(1+1)"},
      {"y=x^2*2", "y=x^(1+1)*2"},
      {"y=x^2-1", "y=x^(1+1)-1"},
      {"y=1+x^2+2*x^2+x^2+x", "y=1+x^(1+1)+2*x^(1+1)+x^(1+1)+x"},
      {"y=sqrt(x^2)", "y=sqrt(x^(1+1))"},
      {"y=2^2*x", "y=2^(1+1)*x"},
  };
  // NaN compares unequal even to itself, so results that are not finite are compared by their bit
  // patterns.
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const SquareShape& shape : shapes) {
    for (const double input : inputs) {
      SCOPED_TRACE(std::string(shape.square) + " at " + std::to_string(input));
      // New programs for each pair, so the variable counts compared below come from this run
      // alone.
      CProgram square;
      CProgram power;
      CParser parser;
      ASSERT_TRUE(parser.Parse(square, shape.square, RADIX_DEC, false));
      ASSERT_TRUE(parser.Parse(power, shape.power, RADIX_DEC, false));
      square.SetVariable(square.BindVariable("x"), input);
      power.SetVariable(power.BindVariable("x"), input);
      const double squared = square.Run();
      const double powered = power.Run();
      EXPECT_EQ(square.GetError(), power.GetError());
      EXPECT_EQ(square.GetErrorPos(), PositionInSquare(shape.power, power.GetErrorPos()));
      EXPECT_EQ(square.GetVariableCount(), power.GetVariableCount());
      // The tolerance is one step: either the values are equal, or the next double from the square
      // towards the power is the power. A faulted run returns 0 here, as no statement was
      // completed, and is compared in this branch too.
      if (std::isfinite(powered)) {
        EXPECT_TRUE(squared == powered || std::nextafter(squared, powered) == powered) << squared << " " << powered;
      } else {
        EXPECT_EQ(bits(squared), bits(powered));
      }
      EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    }
  }
}

}  // namespace
