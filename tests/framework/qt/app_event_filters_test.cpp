/*
 * Checks in which order application-wide event filters see a key press. Small filters write their
 * names into a shared list, CAppEventFilters ranks them, and PressKey sends one key to a plain
 * object; the list then shows who was asked, and when. The list must outlive the filters, which
 * keep a reference to it.
 */
#include "framework/qt/app_event_filters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace {

// Notes each key it sees; takes it when told to.
class CNoteFilter : public QObject {
 public:
  CNoteFilter(QString strName, std::vector<QString>& seen, bool bTake = false)
      : m_strName(std::move(strName)), m_seen(seen), m_bTake(bTake) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Other events pass through application filters too; they go on unrecorded, so the list holds
    // key presses alone.
    if (event->type() != QEvent::KeyPress) return false;
    // Noted before the answer, so a filter that takes the key still shows up in the list.
    m_seen.push_back(m_strName);
    return m_bTake;
  }

 private:
  QString m_strName;
  std::vector<QString>& m_seen;
  bool m_bTake;
};

// sendEvent delivers at once, so the list is complete when this returns.
void PressKey(QObject& target) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &key);
}

struct CInstallCase {
  std::vector<AppFilterRank> order;
};

class AppEventFiltersOrder : public ::testing::TestWithParam<CInstallCase> {};

// Whatever the order they came in, a window's keyboard move sees a key
// first, then a modal dialog, the plot window and the accelerators.
TEST_P(AppEventFiltersOrder, RankDecidesNotInstallation) {
  std::vector<QString> seen;
  CNoteFilter move(QStringLiteral("move"), seen);
  CNoteFilter dialog(QStringLiteral("dialog"), seen);
  CNoteFilter plot(QStringLiteral("plot"), seen);
  CNoteFilter accelerators(QStringLiteral("accelerators"), seen);
  const auto filterOf = [&](AppFilterRank rank) -> CNoteFilter& {
    switch (rank) {
      case AppFilterRank::WindowMove:
        return move;
      case AppFilterRank::ModalDialog:
        return dialog;
      case AppFilterRank::PlotWindow:
        return plot;
      case AppFilterRank::Accelerators:
        break;
    }
    return accelerators;
  };
  for (const AppFilterRank rank : GetParam().order) CAppEventFilters::Install(filterOf(rank), rank);
  QObject target;
  PressKey(target);
  // Install and Remove are static, with no object per test, so a filter left in place could be
  // asked in the next one.
  for (CNoteFilter* filter : {&move, &dialog, &plot, &accelerators}) CAppEventFilters::Remove(*filter);
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("move"), QStringLiteral("dialog"), QStringLiteral("plot"),
                                        QStringLiteral("accelerators")}));
}

// Qt itself asks the filter installed last first. By that rule the first row would come out right
// even without ranks, the second exactly reversed, and the third as dialog, move, accelerators,
// plot.
INSTANTIATE_TEST_SUITE_P(Installations, AppEventFiltersOrder,
                         ::testing::Values(CInstallCase{{AppFilterRank::Accelerators, AppFilterRank::PlotWindow,
                                                         AppFilterRank::ModalDialog, AppFilterRank::WindowMove}},
                                           CInstallCase{{AppFilterRank::WindowMove, AppFilterRank::ModalDialog,
                                                         AppFilterRank::PlotWindow, AppFilterRank::Accelerators}},
                                           CInstallCase{{AppFilterRank::PlotWindow, AppFilterRank::Accelerators,
                                                         AppFilterRank::WindowMove, AppFilterRank::ModalDialog}}));

// A filter that takes the key ends it there; a removed one, or one that
// went, is asked no more; within a rank the newest goes first.
TEST(AppEventFilters, TakenKeysStopAndGoneFiltersAreSkipped) {
  std::vector<QString> seen;
  CNoteFilter accelerators(QStringLiteral("accelerators"), seen);
  CNoteFilter older(QStringLiteral("older"), seen);
  CAppEventFilters::Install(accelerators, AppFilterRank::Accelerators);
  CAppEventFilters::Install(older, AppFilterRank::PlotWindow);
  {
    // Same rank as older but installed later, and it takes the key, so neither older nor
    // accelerators sees it. No Remove follows: leaving the block destroys it.
    CNoteFilter newer(QStringLiteral("newer"), seen, true);
    CAppEventFilters::Install(newer, AppFilterRank::PlotWindow);
    QObject target;
    PressKey(target);
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("newer")});
  }
  seen.clear();
  // Takes keys and ranks above accelerators, so if it were still asked after the reset it would
  // appear in the list and keep the key from them.
  auto gone = std::make_unique<CNoteFilter>(QStringLiteral("gone"), seen, true);
  CAppEventFilters::Install(*gone, AppFilterRank::ModalDialog);
  gone.reset();
  CAppEventFilters::Remove(older);
  QObject target;
  PressKey(target);
  CAppEventFilters::Remove(accelerators);
  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("accelerators")});
}

}  // namespace
