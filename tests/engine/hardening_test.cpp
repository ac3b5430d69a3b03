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
#include "framework/core/archive.h"

namespace {

// Runs work on a thread with a small stack, like a worker thread may have.
void OnSmallStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kEngineThreadStackSize);
  pthread_t thread;
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

std::string Repeat(std::string_view piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

struct DeepCase {
  const char* name;
  std::string text;
  int error;
};

void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

class DeepInput : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepInput, EndsInAClearError) {
  OnSmallStack([&] {
    CProgram program;
    CParser parser;
    EXPECT_FALSE(parser.Parse(program, GetParam().text, RADIX_DEC, false));
    EXPECT_EQ(parser.GetError(), GetParam().error);
    program.Run();
  });
}

constexpr std::size_t kMillion = 1'000'000;

INSTANTIATE_TEST_SUITE_P(
    Table, DeepInput,
    testing::Values(DeepCase{"OpenParentheses", Repeat("(", kMillion) + "1", PE_CANNOT_PARSE},
                    DeepCase{"BalancedParentheses", Repeat("(", kMillion) + "1" + Repeat(")", kMillion),
                             PE_CANNOT_PARSE},
                    DeepCase{"NestedCalls", Repeat("sin(", kMillion) + "1", PE_CANNOT_PARSE},
                    DeepCase{"LongSum", "1" + Repeat("+1", kMillion), PE_CANNOT_PARSE},
                    DeepCase{"ManyFactorials", "1" + Repeat("!", kMillion), PE_CANNOT_PARSE},
                    DeepCase{"PrefixSigns", Repeat("-", kMillion) + "1", PE_MISSING_RIGHT},
                    DeepCase{"PrefixFactorials", Repeat("!", kMillion) + "1", PE_MISSING_LEFT}),
    [](const testing::TestParamInfo<DeepCase>& row) { return std::string(row.param.name); });

// The deepest tree the parser accepts can be run, copied, stored, loaded and
// destroyed on the same small stack.
TEST(DeepInput, DeepestAcceptedTreeWorksEverywhere) {
  OnSmallStack([] {
    const std::string deepest = "x" + Repeat("+1", kMaxTreeDepth - 1);
    const std::string nested = Repeat("-(", kMaxTreeDepth / 2 - 1) + "x" + Repeat(")", kMaxTreeDepth / 2 - 1);
    const std::string emptyCallAtTheBottom = "pi()" + Repeat("+1", kMaxTreeDepth - 2);
    for (const std::string& text : {deepest, nested, emptyCallAtTheBottom}) {
      CProgram program;
      CParser parser;
      ASSERT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << parser.GetError();
      program.SetVariable("x", 1);
      const double value = program.Run();
      ASSERT_EQ(program.GetError(), 0);
      const CProgram copy(program);
      std::vector<std::byte> bytes;
      CArchive store(bytes);
      const_cast<CProgram&>(copy).Serialize(store);
      CProgram loaded;
      CArchive load{std::span<const std::byte>(bytes)};
      loaded.Serialize(load);
      EXPECT_EQ(loaded.Run(), value);
    }
  });
}

TEST(DeepInput, DeepArchiveIsRejected) {
  OnSmallStack([] {
    std::vector<std::byte> bytes = {std::byte{1}, std::byte{0}, std::byte{0xFF}, std::byte{0xFF},
                                    std::byte{0},  std::byte{1}, std::byte{11},   std::byte{0}};
    for (const char c : std::string_view("CExpression")) bytes.push_back(static_cast<std::byte>(c));
    for (std::size_t i = 0; i < kMillion; ++i) {
      bytes.push_back(std::byte{OP_ADD});
      bytes.push_back(std::byte{0});
    }
    CProgram program;
    CArchive load{std::span<const std::byte>(bytes)};
    EXPECT_THROW(program.Serialize(load), CArchiveException);
  });
}

}  // namespace
