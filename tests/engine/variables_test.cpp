/*
 * Runs short programs through the parser and checks what they leave in the variable table: the
 * listing order, removal by a value of 0, independent copies, and handles that outlive a reset.
 * RunText clears the statements but keeps the variables, so later calls in a test build on the
 * values of earlier ones. Listing turns the table into one text, so a single comparison covers
 * names, values and order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/parser.h"
#include "engine/program.h"
#include "engine/variable_table.h"

namespace {

std::string Listing(const CProgram& program) {
  std::string text;
  std::string name;
  // GetNextVariable fills name and also moves pos on; the loop ends once pos turns false, so an
  // empty table gives an empty text.
  for (CVariablePosition pos = program.GetStartPosition(); pos;) {
    const double value = program.GetNextVariable(pos, name);
    text += name + "=" + std::to_string(static_cast<int>(value)) + " ";
  }
  return text;
}

void RunText(CProgram& program, const char* text) {
  CParser parser;
  program.ClearStatements();
  ASSERT_TRUE(parser.Parse(program, text, RADIX_DEC, false));
  // The run's error is not checked here, because one test runs 1/0 on purpose.
  program.Run();
}

TEST(VariableTable, HashesNamesIntoSeventeenBuckets) {
  // 'a' is 97 = 5 * 17 + 12 and 'r' is 114 = 6 * 17 + 12, so both share bucket 12.
  EXPECT_EQ(CVariableTable::Hash("a") % 17, 12u);
  EXPECT_EQ(CVariableTable::Hash("r") % 17, 12u);
  EXPECT_EQ(CVariableTable::Hash("ab"), 97u * 33 + 98);
  // Bytes count as signed: 0xE9 is -23.
  EXPECT_EQ(CVariableTable::Hash("\xe9"), static_cast<std::uint32_t>(-23));
}

// q is in bucket 11, a and r in 12, b in 13; the newest entry of a bucket comes first.
TEST(Variables, IterateByBucketNewestFirst) {
  CProgram program;
  RunText(program, "a=1\nb=2\nr=3\nq=4");
  EXPECT_EQ(Listing(program), "q=4 r=3 a=1 b=2 ");
  RunText(program, "a=0");
  EXPECT_EQ(Listing(program), "q=4 r=3 b=2 ");
  // The 0 above unlinked a, so this a is a new entry and goes in front of r; r=7 below only
  // changes a value and keeps its place.
  RunText(program, "a=5");
  EXPECT_EQ(Listing(program), "q=4 a=5 r=3 b=2 ");
  RunText(program, "r=7");
  EXPECT_EQ(Listing(program), "q=4 a=5 r=7 b=2 ");
}

TEST(Variables, ZeroRemovesAndAbsentReadsZero) {
  CProgram program;
  RunText(program, "x=5\ny=1");
  EXPECT_EQ(program.GetVariableCount(), 2);
  RunText(program, "x=0");
  EXPECT_EQ(program.GetVariableCount(), 1);
  EXPECT_EQ(program.GetVariable("x"), 0);
  EXPECT_EQ(program.GetVariable("never"), 0);
  program.SetVariable("never", 0);
  EXPECT_EQ(program.GetVariableCount(), 1);
  EXPECT_TRUE(program.GetStartPosition());
  program.ResetVariables();
  EXPECT_EQ(program.GetVariableCount(), 0);
  EXPECT_FALSE(program.GetStartPosition());
}

TEST(Variables, ACopyIsIndependentOfItsSource) {
  CProgram source;
  RunText(source, "x=2\ny=-1\nx+y");
  CProgram copy(source);
  EXPECT_EQ(copy.GetError(), 0);
  EXPECT_EQ(copy.GetStatementCount(), 3u);
  EXPECT_EQ(copy.Run(), 1);
  copy.SetVariable("x", 10);
  // This replaces the copy's three statements but leaves x and y, hence three variables with z.
  RunText(copy, "z=1");
  EXPECT_EQ(source.GetVariable("x"), 2);
  EXPECT_EQ(source.GetVariable("z"), 0);
  EXPECT_EQ(source.GetStatementCount(), 3u);
  EXPECT_EQ(source.Run(), 1);
  EXPECT_EQ(copy.GetVariableCount(), 3);
}

TEST(Variables, ACopyOfAFailedRunHasNoError) {
  CProgram source;
  RunText(source, "1/0");
  ASSERT_NE(source.GetError(), 0);
  const CProgram copy(source);
  EXPECT_EQ(copy.GetError(), 0);
  EXPECT_EQ(copy.GetErrorPos(), 0);
}

TEST(Variables, HandlesSurviveResetAndRemoval) {
  CProgram program;
  // Binding a name gives a handle without adding to the count; the variable counts once it holds a
  // value other than 0.
  const CVariableRef t = program.BindVariable("t");
  EXPECT_EQ(program.GetVariableCount(), 0);
  program.SetVariable(t, 4);
  EXPECT_EQ(program.GetVariable("t"), 4);
  program.ResetVariables();
  EXPECT_EQ(CProgram::GetVariable(t), 0);
  program.SetVariable(t, 0);
  EXPECT_EQ(program.GetVariableCount(), 0);
  program.SetVariable(t, 1);
  EXPECT_EQ(Listing(program), "t=1 ");
}

}  // namespace
