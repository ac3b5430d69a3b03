/*
 * Checks that an affinity belongs to the thread that made it until another thread takes it over,
 * and that the asserting macro aborts on a thread that is not the owner.
 */
#include "framework/core/thread_affinity.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs the owner-only check on a thread of its own.
void CheckOnOtherThread(const CThreadAffinity& affinity) {
  std::thread other([&affinity] { ORVANTIS_ASSERT_THREAD(affinity); });
  other.join();
}

TEST(ThreadAffinity, TheMakingThreadOwnsUntilAnotherTakesOver) {
  CThreadAffinity affinity;
  EXPECT_TRUE(affinity.IsCurrent());
  std::thread other([&affinity] {
    EXPECT_FALSE(affinity.IsCurrent());
    affinity.MoveToCurrentThread();
    EXPECT_TRUE(affinity.IsCurrent());
  });
  other.join();
  EXPECT_FALSE(affinity.IsCurrent());
}

TEST(ThreadAffinityDeathTest, ACallOnTheWrongThreadAborts) {
#if !ORVANTIS_THREAD_CHECKS
  GTEST_SKIP() << "thread checks are compiled out in this build";
#endif
  // The checked statement starts a thread itself; this style runs the test binary afresh for the
  // child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CThreadAffinity affinity;
  ORVANTIS_ASSERT_THREAD(affinity);
  EXPECT_DEATH(CheckOnOtherThread(affinity), "called on the wrong thread; must run on the owner's thread: affinity");
}

}  // namespace
