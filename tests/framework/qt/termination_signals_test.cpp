/*
 * Raises real signals in the test process and checks that CTerminationSignals runs its callback
 * later, from the event loop, and that its end puts the earlier handling back. A signal that was
 * ignored beforehand must stay ignored.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <csignal>

#include "framework/qt/termination_signals.h"

namespace {

class TerminationSignalsTest : public testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, TheWorkRunsFromTheEventLoop) {
  int calls = 0;
  {
    const CTerminationSignals termination([&calls] { ++calls; });
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_EQ(calls, 0) << "the handler itself does no work";
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }));
    // Two signals before the loop runs make one call or two, never a loss.
    ASSERT_EQ(std::raise(GetParam()), 0);
    ASSERT_EQ(std::raise(GetParam()), 0);
    // At least 2, as calls is already 1 and the pair may be merged.
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls >= 2; }));
  }
  struct sigaction after {};
  ASSERT_EQ(sigaction(GetParam(), nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, SIG_DFL) << "the previous handler is back";
}

TEST_P(TerminationSignalsTest, AnIgnoredSignalStaysIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ASSERT_EQ(sigaction(GetParam(), &ignore, &previous), 0);
  int calls = 0;
  {
    const CTerminationSignals termination([&calls] { ++calls; });
    ASSERT_EQ(std::raise(GetParam()), 0);
    // Gives a call that should not come the time to show up.
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);
  }
  struct sigaction after {};
  // Puts the handling from before the test back and, in the same call, reads what the object left
  // behind.
  ASSERT_EQ(sigaction(GetParam(), &previous, &after), 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& row) {
                           return std::string(row.param == SIGTERM ? "Term" : "Int");
                         });

}  // namespace
