#include <atomic>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/block_program.h"
#include "engine/program.h"
#include "engine/run_stop.h"
#include "tests/engine/program_snapshot.h"

namespace {

constexpr const char* kStatements = "a=x*2\nb=a+sqrt(x)\ny=b/(x-1)";

struct StopCase {
  const char* name;
  const char* text;
  unsigned word;  // the stop's word as the run starts; its mask is 1
  bool stops;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RunStop : public testing::TestWithParam<StopCase> {};

// A stopped run ends before its next statement: no error, nothing more
// assigned. Once the stop is no longer requested the program runs as one
// never stopped, to the bit, faults included.
TEST_P(RunStop, EndsBeforeTheNextStatementWithoutAnError) {
  const StopCase& c = GetParam();
  std::atomic<unsigned> word = c.word;
  CProgram stopped = Parsed(c.text);
  CProgram never = Parsed(c.text);
  stopped.SetRunStop(CRunStop(word, 1));
  for (const double x : {4.0, 1.0, -1.0}) {
    SCOPED_TRACE(x);
    word = c.word;
    never.SetVariable("x", x);
    const double value = never.Run();
    const Snapshot expected = Take(never);
    stopped.SetVariable("x", x);
    const Snapshot unassigned{0, 0, Take(stopped).variables};
    stopped.Run();
    EXPECT_EQ(stopped.WasStopped(), c.stops);
    EXPECT_EQ(Take(stopped), c.stops ? unassigned : expected);

    word = 0;
    EXPECT_EQ(Bits(stopped.Run()), Bits(value));
    EXPECT_FALSE(stopped.WasStopped());
    EXPECT_EQ(Take(stopped), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RunStop,
                         testing::Values(StopCase{"requested", kStatements, 1, true},
                                         StopCase{"other_bits_set", kStatements, 6, false},
                                         StopCase{"not_requested", kStatements, 0, false},
                                         // One statement always runs to its end.
                                         StopCase{"single_statement", "y=sqrt(x)/(x-1)", 1, false}));

// A block that the stop ended gives no lanes; the next gives those of one
// never stopped.
TEST(RunStop, EndsABlockBetweenTwoSteps) {
  std::atomic<unsigned> word = 1;
  CProgram stopped = Parsed(kStatements);
  CProgram never = Parsed(kStatements);
  stopped.SetRunStop(CRunStop(word, 1));
  const std::unique_ptr<CBlockProgram> block = CBlockProgram::Create(stopped, stopped.BindVariable("x"));
  const std::unique_ptr<CBlockProgram> whole = CBlockProgram::Create(never, never.BindVariable("x"));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(whole, nullptr);
  const std::vector<double> ts{4, 2, -1, 9};
  EXPECT_FALSE(block->Evaluate(ts));
  word = 0;
  EXPECT_TRUE(block->Evaluate(ts));
  EXPECT_TRUE(whole->Evaluate(ts));
  const double* lanes = block->GetLanes(stopped.BindVariable("y"));
  const double* wholeLanes = whole->GetLanes(never.BindVariable("y"));
  for (std::size_t lane = 0; lane < ts.size(); ++lane) {
    EXPECT_EQ(block->IsClean(lane), whole->IsClean(lane)) << lane;
    EXPECT_EQ(Bits(lanes[lane]), Bits(wholeLanes[lane])) << lane;
  }
}

// Another thread stops a long run; the program is run again and again
// until one of its runs is stopped, so that the stop surely comes while
// one goes on.
TEST(RunStop, AnotherThreadStopsALongRun) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "a=(x-x+170)!\n";
  text += "y=x^2";
  CProgram stopped = Parsed(text.c_str());
  CProgram never = Parsed(text.c_str());
  std::atomic<unsigned> word = 0;
  std::atomic<bool> running = false;
  stopped.SetRunStop(CRunStop(word, 1));
  stopped.SetVariable("x", 3);
  std::thread runner([&] {
    running = true;
    do {
      stopped.Run();
    } while (!stopped.WasStopped());
  });
  while (!running) std::this_thread::yield();
  word = 1;
  runner.join();
  EXPECT_EQ(stopped.GetError(), 0);

  word = 0;
  never.SetVariable("x", 3);
  EXPECT_EQ(Bits(stopped.Run()), Bits(never.Run()));
  EXPECT_EQ(Take(stopped), Take(never));
}

}  // namespace
