/*
 * Checks how floating-point faults become errors and that none of the machinery outlives its use.
 * The first tests drive the trap scope and the raising function directly; the others run programs
 * and then look at the error, the trap state and the sticky flags. Trap settings belong to a
 * thread, so two tests run programs on several threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <thread>

#include "engine/errors.h"
#include "engine/fault.h"
#include "engine/parser.h"
#include "engine/program.h"

namespace {

// Traps are on exactly while a scope is open, also when an exception ends
// it; scopes do not nest.
TEST(FaultRouting, TrapScopeEndsWithItsScope) {
  ASSERT_FALSE(AreFloatTrapsEnabled());
  {
    const CFloatTrapScope traps;
    EXPECT_TRUE(AreFloatTrapsEnabled());
  }
  EXPECT_FALSE(AreFloatTrapsEnabled());
  try {
    // Unwinding destroys the scope before the handler's body runs, so the check in the handler
    // already sees the traps off.
    const CFloatTrapScope traps;
    RaiseFault(STATUS_FLOAT_OVERFLOW);
  } catch (const CSEException&) {
    EXPECT_FALSE(AreFloatTrapsEnabled());
  }
  {
    // The end of the inner scope turns the traps off although the outer one is still open.
    const CFloatTrapScope outer;
    { const CFloatTrapScope inner; }
    EXPECT_FALSE(AreFloatTrapsEnabled());
  }
  EXPECT_FALSE(AreFloatTrapsEnabled());
}

TEST(FaultRouting, RaiseFaultThrowsTheThreadsFault) {
  try {
    RaiseFault(STATUS_FLOAT_OVERFLOW);
    FAIL();
  } catch (const CCodeException& fault) {
    EXPECT_TRUE(fault.IsKindOf(&CSEException::classCSEException));
    EXPECT_EQ(static_cast<std::uint32_t>(fault.m_nCode), STATUS_FLOAT_OVERFLOW);
  }
  EXPECT_EQ(CalcErrorForFault(STATUS_FLOAT_DIVIDE_BY_ZERO), CE_DIVIDE_BY_ZERO);
  EXPECT_EQ(CalcErrorForFault(STATUS_FLOAT_INVALID_OPERATION), CE_BAD_ARGUMENT);
  EXPECT_EQ(CalcErrorForFault(STATUS_FLOAT_OVERFLOW), CE_OVERFLOW);
  // A code other than the three floating-point ones gives the general error.
  EXPECT_EQ(CalcErrorForFault(0xC0000005), CE_GENERAL);
}

// After a run that faulted, later plain floating-point work is unaffected:
// traps are off and no fault flag is left pending.
TEST(FaultRouting, NothingLeaksOutOfAFaultingRun) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "exp(1000)", RADIX_DEC, false));
  std::feclearexcept(FE_ALL_EXCEPT);
  program.Run();
  EXPECT_EQ(program.GetError(), CE_OVERFLOW);
  EXPECT_FALSE(AreFloatTrapsEnabled());
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);

  // The volatile operand keeps the product from being folded at compile time, so it really
  // overflows here. It raises the overflow flag itself, which is why the flags are checked first.
  volatile double big = 1e308;
  EXPECT_EQ(big * 10, HUGE_VAL);
  std::string shown;
  EXPECT_TRUE(parser.FormatNumber(shown, big * 10));
  EXPECT_EQ(shown, "inf");
}

TEST(FaultRouting, OneThreadsSettingsNeverReachAnother) {
  // Phase 1 says that this thread's traps are on, phase 2 that the other has finished its run; the
  // traps stay on throughout that run.
  std::atomic<int> phase{0};
  bool otherSawTraps = true;
  int otherError = 0;
  std::thread other([&] {
    while (phase.load() != 1) std::this_thread::yield();
    otherSawTraps = AreFloatTrapsEnabled();
    CProgram program;
    CParser parser;
    EXPECT_TRUE(parser.Parse(program, "0/0", RADIX_DEC, false));
    program.Run();
    otherError = program.GetError();
    phase.store(2);
  });
  EnableFloatTraps();
  phase.store(1);
  while (phase.load() != 2) std::this_thread::yield();
  other.join();
  EXPECT_TRUE(AreFloatTrapsEnabled());
  // Without this, later tests on this thread would start with traps on.
  DisableFloatTraps();
  EXPECT_FALSE(otherSawTraps);
  EXPECT_EQ(otherError, CE_BAD_ARGUMENT);
}

TEST(FaultRouting, ConcurrentRunsEachReportTheirOwnFault) {
  // Stops at the first wrong result. Each thread writes its own element of ok, which is read only
  // after the joins.
  auto runMany = [](const char* text, int expected, bool* ok) {
    CProgram program;
    CParser parser;
    *ok = parser.Parse(program, text, RADIX_DEC, false);
    for (int i = 0; i < 20000 && *ok; ++i) {
      program.Run();
      *ok = program.GetError() == expected;
    }
  };
  bool ok[3] = {};
  std::thread a(runMany, "1/0", CE_DIVIDE_BY_ZERO, &ok[0]);
  std::thread b(runMany, "sqrt(-1)", CE_BAD_ARGUMENT, &ok[1]);
  std::thread c(runMany, "x=x+1", 0, &ok[2]);
  a.join();
  b.join();
  c.join();
  EXPECT_TRUE(ok[0]);
  EXPECT_TRUE(ok[1]);
  EXPECT_TRUE(ok[2]);
}

}  // namespace

namespace {

// Signaling NaNs can only come from an archive; they must not leave a flag behind.
TEST(FaultRouting, SignalingNaNLeavesNoFlagPending) {
  const double signaling = std::bit_cast<double>(std::uint64_t{0x7ff0000000000001});
  struct Case {
    const char* text;
    int error;
  };
  // Comparing the NaN is an invalid operation and faults; copying it or using it as a condition is
  // not an error.
  for (const Case c : {Case{"n==1", CE_BAD_ARGUMENT}, Case{"y=n", 0}, Case{"n ? 1 : 2", 0}}) {
    CProgram program;
    CParser parser;
    ASSERT_TRUE(parser.Parse(program, c.text, RADIX_DEC, false));
    program.SetVariable(program.BindVariable("n"), signaling);
    // Cleared after the variable is set, so a flag seen below comes from the run.
    std::feclearexcept(FE_ALL_EXCEPT);
    program.Run();
    EXPECT_EQ(program.GetError(), c.error) << c.text;
    EXPECT_EQ(std::fetestexcept(FE_INVALID), 0) << c.text;
  }
}

}  // namespace
