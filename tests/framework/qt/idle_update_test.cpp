#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "framework/qt/idle_update.h"

namespace {

// One turn of the loop that may wait; a zero timer ends the wait.
void RunOneWaitingTurn() {
  QTimer::singleShot(0, [] {});
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TEST(IdleUpdateTest, RunsOnceWhenTheLoopIsAboutToWait) {
  int runs = 0;
  CIdleUpdate idle([&runs] { ++runs; });
  for (int i = 0; i < 20; ++i) QCoreApplication::postEvent(&idle, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0) << "a turn that does not wait is not idle";
  RunOneWaitingTurn();
  EXPECT_GE(runs, 1);
  EXPECT_LE(runs, 2);
}

TEST(IdleUpdateTest, JobStartingANestedWaitDoesNotRunItselfAgain) {
  int runs = 0;
  int depth = 0;
  int deepest = 0;
  CIdleUpdate idle([&] {
    ++runs;
    ++depth;
    deepest = std::max(deepest, depth);
    if (runs == 1) {
      QEventLoop loop;
      QTimer::singleShot(0, &loop, &QEventLoop::quit);
      loop.exec();
    }
    --depth;
    // Wakes the outer wait, which the nested loop may have left empty.
    QTimer::singleShot(0, [] {});
  });
  RunOneWaitingTurn();
  EXPECT_EQ(deepest, 1);
}

}  // namespace
