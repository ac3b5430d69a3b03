#include "framework/qt/app_event_filters.h"

#include <QCoreApplication>
#include <algorithm>

#include "framework/qt/gui_thread.h"

namespace {

// The one dispatcher of the running application, a child of it.
QPointer<CAppEventFilters> g_pFilters;

}  // namespace

void CAppEventFilters::Install(QObject& filter, AppFilterRank rank) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (g_pFilters == nullptr) {
    g_pFilters = new CAppEventFilters(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g_pFilters);
  }
  std::vector<CEntry>& filters = g_pFilters->m_filters;
  const auto at =
      std::find_if(filters.begin(), filters.end(), [rank](const CEntry& entry) { return entry.rank >= rank; });
  filters.insert(at, CEntry{&filter, rank});
}

void CAppEventFilters::Remove(QObject& filter) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (g_pFilters == nullptr) return;
  std::erase_if(g_pFilters->m_filters,
                [&filter](const CEntry& entry) { return entry.pFilter == &filter || !entry.pFilter; });
}

// A filter may remove itself, or go, while it handles the event.
bool CAppEventFilters::eventFilter(QObject* watched, QEvent* event) {
  const std::vector<CEntry> filters = m_filters;
  return std::any_of(filters.begin(), filters.end(), [watched, event](const CEntry& entry) {
    return entry.pFilter && entry.pFilter->eventFilter(watched, event);
  });
}
