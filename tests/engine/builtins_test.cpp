/*
 * Parses short texts, runs them and checks what comes out: the returned value, the error code, its
 * position and which variables were stored. The table of calls takes a new program for each row,
 * so nothing carries over; a test that reuses a program clears its statements between texts. Names
 * are checked by index as well as by lookup, and random draws for their range and for starting
 * afresh on a new thread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/errors.h"
#include "engine/parser.h"
#include "engine/program.h"

namespace {

struct CallCase {
  const char* text;
  double value;
  int error;  // at the call's "(" when not 0
};

// A failed parse is recorded but does not stop the run. The program belongs to the caller, who can
// read its error and variables afterwards.
double RunText(CProgram& program, const std::string& text) {
  CParser parser;
  EXPECT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << text;
  return program.Run();
}

TEST(Builtins, TableHoldsTheNineteenFunctionsInOrder) {
  const std::vector<std::string> names = {"sin", "cos", "tan",  "sqrt", "asin", "acos", "atan", "sqr", "log",  "log10",
                                          "exp", "abs", "rand", "pi",   "sinh", "tanh", "cosh", "int", "fract"};
  ASSERT_EQ(CProgram::GetBuiltinCount(), 19);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(CProgram::GetBuiltinName(i), names[static_cast<std::size_t>(i)]);
  EXPECT_EQ(CProgram::GetBuiltinName(19), nullptr);
  EXPECT_EQ(CProgram::GetBuiltinName(-1), nullptr);

  const CProgram program;
  // The result is the index in the table: log10 is the tenth name, so 9. Case matters, and a name
  // that is not found gives -1.
  EXPECT_EQ(program.FindFunction("log10"), 9);
  EXPECT_EQ(program.FindFunction("Sin"), -1);
  EXPECT_EQ(program.FindFunction(""), -1);
}

TEST(Builtins, EveryFunctionWithNormalAndFaultingArguments) {
  const double pi = std::acos(-1.0);
  const CallCase cases[] = {
      {"sin(pi()/2)", 1, 0},
      {"cos(0)", 1, 0},
      {"tan(pi()/4)", std::tan(pi / 4), 0},
      {"sqrt(2)", std::sqrt(2.0), 0},
      {"sqrt(-1)", 0, CE_BAD_ARGUMENT},
      {"asin(1)", pi / 2, 0},
      {"asin(2)", 0, CE_BAD_ARGUMENT},
      {"acos(1)", 0, 0},
      {"acos(-1.5)", 0, CE_BAD_ARGUMENT},
      {"atan(1)", pi / 4, 0},
      {"sqr(3)", 9, 0},
      {"sqr(1e200)", 0, CE_OVERFLOW},
      {"log(1)", 0, 0},
      {"log(-1)", 0, CE_BAD_ARGUMENT},
      {"log(0)", 0, CE_DIVIDE_BY_ZERO},
      {"log10(1000)", 3, 0},
      {"log10(0)", 0, CE_DIVIDE_BY_ZERO},
      {"exp(0)", 1, 0},
      {"exp(1000)", 0, CE_OVERFLOW},
      {"exp(-1000)", 0, 0},
      {"abs(-2)", 2, 0},
      {"rand(0)", 0, 0},
      {"pi()", pi, 0},
      {"sinh(0)", 0, 0},
      {"sinh(1000)", 0, CE_OVERFLOW},
      {"tanh(1000)", 1, 0},
      {"cosh(0)", 1, 0},
      {"cosh(-1000)", 0, CE_OVERFLOW},
      {"int(7.9)", 7, 0},
      {"int(-7.9)", -7, 0},
      {"int(-2.5)", -2, 0},
      {"fract(7.25)", 0.25, 0},
      {"fract(-7.25)", -0.25, 0},
  };
  for (const CallCase& c : cases) {
    CProgram program;
    // Assigning to y shows whether a faulting call still stored something. It also moves the call
    // two places on: in "y=sqrt(-1)" the parenthesis, and so the error, is at index 6.
    const std::string text = std::string("y=") + c.text;
    const double value = RunText(program, text);
    EXPECT_EQ(program.GetError(), c.error) << c.text;
    if (c.error == 0) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(program.GetErrorPos(), static_cast<int>(text.find('('))) << c.text;
      EXPECT_EQ(program.GetVariableCount(), 0) << c.text;
    }
  }
}

TEST(Builtins, FactorialLimits) {
  CProgram program;
  CParser parser;
  std::string shown;
  // 170! is the largest factorial a double can hold, while 200! has to end in the overflow error
  // with 0 as its value.
  ASSERT_TRUE(parser.FormatNumber(shown, RunText(program, "170!")));
  EXPECT_EQ(shown, "7.25741561531e306");
  EXPECT_EQ(program.GetError(), 0);
  program.ClearStatements();
  EXPECT_EQ(RunText(program, "200!"), 0);
  EXPECT_EQ(program.GetError(), CE_OVERFLOW);
}

TEST(Builtins, RandStaysWithinItsRange) {
  CProgram program;
  for (int i = 0; i < 200; ++i) {
    const double one = RunText(program, "rand(1)");
    EXPECT_GE(one, 0);
    EXPECT_LE(one, 1);
    program.ClearStatements();
    const double negative = RunText(program, "rand(-10)");
    EXPECT_GE(negative, -10);
    EXPECT_LE(negative, 0);
    program.ClearStatements();
  }
}

// Every thread starts its own unseeded sequence, so each gives the same draws.
TEST(Builtins, RandSequenceOfAFreshThread) {
  auto firstDraws = [] {
    CProgram program;
    CParser parser;
    EXPECT_TRUE(parser.Parse(program, "a=rand(32767)\nb=rand(32767)", RADIX_DEC, false));
    program.Run();
    return std::vector<double>{program.GetVariable("a"), program.GetVariable("b")};
  };
  std::vector<double> first;
  std::vector<double> second;
  // Each thread is joined before the next starts, so the second one shows that no state is left
  // over from the first, and both vectors are complete when compared.
  std::thread([&] { first = firstDraws(); }).join();
  std::thread([&] { second = firstDraws(); }).join();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NEAR(first[0], 41, 1e-9);
  EXPECT_NEAR(first[1], 18467, 1e-9);
  EXPECT_EQ(first, second);
}

}  // namespace
