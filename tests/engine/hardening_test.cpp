/*
 * Checks that parsing, running, copying, storing, loading and destroying expression trees stay
 * within the stack of the thread they run on, however deep the input is. The tests do this work
 * through OnStack or OnEngineStack, which start a thread with a known stack size and join it, so
 * results captured by reference can be read afterwards. Repeat builds the inputs, sized by
 * kMillion to go far past the depth limit or by kMaxTreeDepth to sit right at it. The short-stack
 * cases take the outcome on a plot thread's stack as their reference and let a smaller stack
 * differ only by a stated refusal.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/expression.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "engine/stack_guard.h"
#include "framework/core/archive.h"

namespace {

// Runs work on a thread with the given stack size.
void OnStack(std::size_t size, const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, size);
  pthread_t thread;
  // The lambda captures nothing, so it converts to the plain function pointer pthread_create
  // needs; the work reaches it through the void pointer.
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  // Only the address of work is passed, which holds because the join below keeps this call, and
  // the caller's captures, alive until the thread ends. The const_cast is undone in the
  // trampoline, which calls through a const pointer again.
  ASSERT_EQ(pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// The stack a plot thread has.
void OnEngineStack(const std::function<void()>& work) { OnStack(kEngineThreadStackSize, work); }

std::string Repeat(std::string_view piece, std::size_t count) {
  std::string text;
  // Reserving once spares the repeated regrowth that appending a million pieces would cause.
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

struct DeepCase {
  const char* name;
  std::string text;
  int error;
};

// gtest prints the parameter of a failing case through this overload, which keeps a text of a
// million characters out of the log.
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

// The parameterized cases register as "Table/DeepInput", so the plain TEST cases named DeepInput
// form a separate suite and need no parameter.
class DeepInput : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepInput, EndsInAClearError) {
  OnEngineStack([&] {
    CProgram program;
    CParser parser;
    EXPECT_FALSE(parser.Parse(program, GetParam().text, RADIX_DEC, false));
    EXPECT_EQ(parser.GetError(), GetParam().error);
    // Runs whatever statements the failed parse left. The result doesn't matter here; the run, and
    // then the program's destruction at the end of the lambda, only have to finish on this stack.
    program.Run();
  });
}

constexpr std::size_t kMillion = 1'000'000;

// Nesting isn't the only way to get depth: "1+1+1" chains to the left, so a million "+1" would
// make a tree a million levels deep without one parenthesis. The prefix rows fail for grammar
// reasons before depth matters: a second sign in a row isn't an operand, and a leading "!" has
// nothing to its left.
INSTANTIATE_TEST_SUITE_P(Table, DeepInput,
                         testing::Values(DeepCase{"OpenParentheses", Repeat("(", kMillion) + "1", PE_CANNOT_PARSE},
                                         DeepCase{"BalancedParentheses",
                                                  Repeat("(", kMillion) + "1" + Repeat(")", kMillion), PE_CANNOT_PARSE},
                                         DeepCase{"NestedCalls", Repeat("sin(", kMillion) + "1", PE_CANNOT_PARSE},
                                         DeepCase{"LongSum", "1" + Repeat("+1", kMillion), PE_CANNOT_PARSE},
                                         DeepCase{"ManyFactorials", "1" + Repeat("!", kMillion), PE_CANNOT_PARSE},
                                         DeepCase{"PrefixSigns", Repeat("-", kMillion) + "1", PE_MISSING_RIGHT},
                                         DeepCase{"PrefixFactorials", Repeat("!", kMillion) + "1", PE_MISSING_LEFT}),
                         [](const testing::TestParamInfo<DeepCase>& row) { return std::string(row.param.name); });

// The deepest trees the parser accepts can be run, copied, stored, loaded
// and destroyed on the stack of a plot thread, in every build.
TEST(DeepInput, DeepestAcceptedTreeWorksEverywhere) {
  OnEngineStack([] {
    // The x is one level and each "+1" puts another on top, hence the minus one: three repeats
    // give (+ (+ (+ x 1) 1) 1), four levels.
    const std::string deepest = "x" + Repeat("+1", kMaxTreeDepth - 1);
    // Each repeat pairs a sign with a parenthesis, so only half as many fit.
    const std::string nested = Repeat("-(", kMaxTreeDepth / 2 - 1) + "x" + Repeat(")", kMaxTreeDepth / 2 - 1);
    // One repeat fewer than with x at the bottom, as the call has an argument place beneath it
    // even when that is empty.
    const std::string emptyCallAtTheBottom = "pi()" + Repeat("+1", kMaxTreeDepth - 2);
    // Parentheses leave no node in the tree, so this text strains the parser's own nesting while
    // the tree is a single variable.
    const std::string parentheses = Repeat("(", kMaxTreeDepth - 1) + "x" + Repeat(")", kMaxTreeDepth - 1);
    const std::string calls = Repeat("sin(", kMaxTreeDepth - 1) + "x" + Repeat(")", kMaxTreeDepth - 1);
    const std::string products = "x" + Repeat("*1", kMaxTreeDepth - 1);
    for (const std::string& text : {deepest, nested, emptyCallAtTheBottom, parentheses, calls, products}) {
      CProgram program;
      CParser parser;
      ASSERT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << parser.GetError();
      program.SetVariable("x", 1);
      const double value = program.Run();
      ASSERT_EQ(program.GetError(), 0);
      const CProgram copy(program);
      std::vector<std::byte> bytes;
      CArchive store(bytes);
      // Serialize serves both directions and isn't const, hence the cast. An archive made from the
      // vector stores, one made from a const span loads.
      const_cast<CProgram&>(copy).Serialize(store);
      CProgram loaded;
      CArchive load{std::span<const std::byte>(bytes)};
      loaded.Serialize(load);
      // x isn't set again in the loaded program, so equal values also show that the variable came
      // back from the archive.
      EXPECT_EQ(loaded.Run(), value);
    }
  });
}

TEST(DeepInput, DeepArchiveIsRejected) {
  OnEngineStack([] {
    std::vector<std::byte> bytes = {std::byte{1}, std::byte{0}, std::byte{0xFF}, std::byte{0xFF},
                                    std::byte{0}, std::byte{1}, std::byte{11},   std::byte{0}};
    for (const char c : std::string_view("CExpression")) bytes.push_back(static_cast<std::byte>(c));
    // Each pass adds another OP_ADD entry and nothing ever closes the chain, so a loader that
    // recursed without a limit would go a million levels down.
    for (std::size_t i = 0; i < kMillion; ++i) {
      bytes.push_back(std::byte{OP_ADD});
      bytes.push_back(std::byte{0});
    }
    CProgram program;
    CArchive load{std::span<const std::byte>(bytes)};
    // The exception has to be caught inside the thread's work, since one that leaves a thread's
    // start function ends the process.
    EXPECT_THROW(program.Serialize(load), CArchiveException);
  });
}

// A thread whose stack is too small for a tree refuses it as "Cannot parse
// this" at a "(" it could not open, or, for a tree the parser builds without
// nesting, ends the run as a general error at a node; a copy, a store and
// the tree's end never overflow. What fits behaves as on any stack.
struct ShortStackCase {
  const char* name;
  std::string text;
  // True where each level needs a nested "(", so the parse itself must fail; false for chains the
  // parser builds without nesting, where the parse may succeed and a later step may refuse.
  bool mustRefuse;
};

void PrintTo(const ShortStackCase& c, std::ostream* os) { *os << c.name; }

class ShortStack : public testing::TestWithParam<ShortStackCase> {};

constexpr std::size_t kShortStack = std::size_t{192} << 10;

// Parse error, position and run error of a text, with x = 1.
struct Outcome {
  bool parsed;
  int error;
  int errorPos;
  int runError;
  bool operator==(const Outcome&) const = default;
};

// The run takes place even after a failed parse, so runError then describes the statements that
// were kept.
Outcome OutcomeOf(const std::string& text) {
  CProgram program;
  CParser parser;
  const bool parsed = parser.Parse(program, text, RADIX_DEC, false);
  program.SetVariable("x", 1);
  program.Run();
  return {parsed, parser.GetError(), parser.GetErrorPos(), program.GetError()};
}

TEST_P(ShortStack, RefusesWhatDoesNotFitAndNeverOverflows) {
  const std::string& text = GetParam().text;
  Outcome onEngineStack{};
  // This thread is joined before the short one starts, so the reference needs no lock.
  OnEngineStack([&] { onEngineStack = OutcomeOf(text); });
  OnStack(kShortStack, [&] {
    CProgram program;
    CParser parser;
    const bool parsed = parser.Parse(program, text, RADIX_DEC, false);
    // The parse may differ from the reference in one way only, a refusal for lack of stack, and
    // the position must then be that of the "(" itself. An input both stacks refuse with the same
    // error skips this check.
    if (!parsed && parser.GetError() != onEngineStack.error) {
      EXPECT_EQ(parser.GetError(), PE_CANNOT_PARSE);
      EXPECT_EQ(text[static_cast<std::size_t>(parser.GetErrorPos())], '(');
    }
    if (GetParam().mustRefuse) {
      EXPECT_EQ(parser.GetError(), PE_CANNOT_PARSE);
    }
    program.SetVariable("x", 1);
    program.Run();
    if (program.GetError() != onEngineStack.runError) {
      EXPECT_EQ(program.GetError(), CE_GENERAL);
      EXPECT_GT(program.GetErrorPos(), 0);
    }
    const CProgram copy(program);
    std::vector<std::byte> bytes;
    CArchive store(bytes);
    // A store either completes or reports a generic archive exception; both are accepted, as how
    // much fits depends on the build.
    try {
      const_cast<CProgram&>(copy).Serialize(store);
    } catch (const CArchiveException& error) {
      EXPECT_EQ(error.m_cause, CArchiveException::Cause::genericException);
    }
  });
}

TEST(ShortStack, WhatFitsBehavesAsOnAnyStack) {
  // The deepest part is the third term, one "(" and thirty "-(", 31 levels closed by 31 ")". The
  // stray ")" on the second line makes the parse fail late, so the comparison covers an error and
  // its position as well as the run of the first statement.
  const std::string shallow =
      Repeat("sin(", 20) + "x" + Repeat(")", 20) + "+(((x)))+(" + Repeat("-(", 30) + "1" + Repeat(")", 31) + "\n2)";
  Outcome onEngineStack{};
  OnEngineStack([&] { onEngineStack = OutcomeOf(shallow); });
  // Room for 31 levels in every build, with AddressSanitizer too.
  Outcome onShortStack{};
  OnStack(std::size_t{1} << 20, [&] { onShortStack = OutcomeOf(shallow); });
  EXPECT_EQ(onShortStack, onEngineStack);
  EXPECT_EQ(onEngineStack.error, PE_UNEXPECTED_RPAREN);
}

TEST(ShortStack, DeepArchiveIsRejected) {
  OnStack(kShortStack, [] {
    std::vector<std::byte> bytes;
    {
      CProgram program;
      CParser parser;
      ASSERT_TRUE(parser.Parse(program, "x" + Repeat("*1", kMaxTreeDepth - 1), RADIX_DEC, false));
      // Storing recurses too and could be refused here, so the bytes are made on a larger stack.
      // Only the load below is meant to fail.
      OnEngineStack([&] {
        CArchive store(bytes);
        program.Serialize(store);
      });
    }
    CProgram loaded;
    CArchive load{std::span<const std::byte>(bytes)};
    EXPECT_THROW(loaded.Serialize(load), CArchiveException);
  });
}

// The first four rows nest a "(" per level and the other five are chains. A "?1:1" adds two
// levels, one for each operator, so that row repeats half as often.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortStack,
    testing::Values(
        ShortStackCase{"Parentheses", Repeat("(", kMaxTreeDepth - 1) + "x" + Repeat(")", kMaxTreeDepth - 1), true},
        ShortStackCase{"Calls", Repeat("sin(", kMaxTreeDepth - 1) + "x" + Repeat(")", kMaxTreeDepth - 1), true},
        ShortStackCase{"Signs", Repeat("-(", kMaxTreeDepth / 2 - 1) + "x" + Repeat(")", kMaxTreeDepth / 2 - 1), true},
        ShortStackCase{"OpenParentheses", Repeat("(", kMillion) + "1", true},
        ShortStackCase{"Products", "x" + Repeat("*1", kMaxTreeDepth - 1), false},
        ShortStackCase{"Powers", "x" + Repeat("^1", kMaxTreeDepth - 1), false},
        ShortStackCase{"Factorials", "x" + Repeat("!", kMaxTreeDepth - 1), false},
        ShortStackCase{"Sum", "x" + Repeat("+1", kMaxTreeDepth - 1), false},
        ShortStackCase{"Conditionals", "x" + Repeat("?1:1", kMaxTreeDepth / 2 - 1), false}),
    [](const testing::TestParamInfo<ShortStackCase>& row) { return std::string(row.param.name); });

// The guard reads the stack of the thread it runs on. (A sanitizer's
// runtime may give a thread more stack than it asked for.)
TEST(ShortStack, StackLeftIsTheCallingThreadsOwn) {
  // Starting from zero makes the first check fail if the work never ran.
  std::size_t onShort = 0;
  OnStack(kShortStack, [&] { onShort = StackLeft(); });
  std::size_t onEngine = 0;
  OnEngineStack([&] { onEngine = StackLeft(); });
  EXPECT_GT(onShort, 0u);
  EXPECT_LT(onShort, onEngine);
  EXPECT_GT(onEngine, kEngineThreadStackSize / 2);
}

}  // namespace
