#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

// Who sees the application's events first, lowest first: a keyboard move of
// a window takes every key while it lasts, a modal dialog takes its own keys
// (F1 is its help), then the plot window takes the keys of its window, and
// the calculator's accelerators get what is left.
enum class AppFilterRank { WindowMove, ModalDialog, PlotWindow, Accelerators };

// The application-wide event filters, asked in the order of their ranks
// rather than the reverse order of their installation; within one rank the
// filter installed last goes first. GUI thread only.
class CAppEventFilters : public QObject {
 public:
  static void Install(QObject& filter, AppFilterRank rank);
  static void Remove(QObject& filter);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct CEntry {
    QPointer<QObject> pFilter;
    AppFilterRank rank;
  };

  using QObject::QObject;

  std::vector<CEntry> m_filters;
};
