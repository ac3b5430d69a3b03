#include "plot_window/plot_doc.h"

#include <algorithm>
#include <new>
#include <utility>

#include "framework/core/archive.h"

ORVANTIS_IMPLEMENT_SERIAL(CPlotDoc, CObject, 0xFFFF)

namespace {

constexpr std::size_t kGrowBy = 10;

}  // namespace

CPlotDoc::CPlotDoc(std::unique_ptr<CDrawPlot> first) {
  m_plots.reserve(kGrowBy);
  AddPlot(first);
}

CPlotDoc::~CPlotDoc() { DeleteContents(); }

bool CPlotDoc::AddPlot(std::unique_ptr<CDrawPlot>& plot) {
  if (!plot) return false;
  const std::lock_guard lock(m_lock);
  if (m_bClosing) return false;
  try {
    if (m_plots.size() == m_plots.capacity()) m_plots.reserve(m_plots.size() + kGrowBy);
    m_plots.push_back(std::move(plot));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CPlotDoc::BeginClose() {
  const std::lock_guard lock(m_lock);
  m_bClosing = true;
}

bool CPlotDoc::OnNewDocument() {
  DeleteContents();
  return true;
}

bool CPlotDoc::ReplacePlots(std::vector<std::unique_ptr<CDrawPlot>> plots) {
  ORVANTIS_ASSERT_THREAD(m_owner);
  {
    const std::lock_guard lock(m_lock);
    if (m_bClosing) return false;
    plots.swap(m_plots);
  }
  for (auto& plot : plots) plot.reset();
  return true;
}

// The point sets are deleted outside the lock, in list order.
void CPlotDoc::DeleteContents() {
  ORVANTIS_ASSERT_THREAD(m_owner);
  std::vector<std::unique_ptr<CDrawPlot>> plots;
  {
    const std::lock_guard lock(m_lock);
    plots.swap(m_plots);
  }
  for (auto& plot : plots) plot.reset();
}

std::size_t CPlotDoc::GetCount() const {
  const std::lock_guard lock(m_lock);
  return m_plots.size();
}

std::vector<CDrawPlot*> CPlotDoc::GetPlots() const {
  ORVANTIS_ASSERT_THREAD(m_owner);
  std::vector<CDrawPlot*> snapshot;
  const std::lock_guard lock(m_lock);
  snapshot.reserve(m_plots.size());
  for (const auto& plot : m_plots) snapshot.push_back(plot.get());
  return snapshot;
}

bool CPlotDoc::Contains(const CDrawPlot* plot) const {
  ORVANTIS_ASSERT_THREAD(m_owner);
  const std::lock_guard lock(m_lock);
  return std::ranges::any_of(m_plots, [plot](const std::unique_ptr<CDrawPlot>& own) { return own.get() == plot; });
}

void CPlotDoc::Serialize(CArchive& ar) {
  ORVANTIS_ASSERT_THREAD(m_owner);
  if (ar.IsStoring()) {
    const std::vector<CDrawPlot*> plots = GetPlots();
    ar.WriteCount(plots.size());
    for (const CDrawPlot* plot : plots) ar.WriteObject(plot);
    return;
  }
  const std::uint16_t count = ar.ReadCount();
  for (std::uint16_t i = 0; i < count; ++i) {
    std::unique_ptr<CObject> object = ar.ReadObject(&CDrawPlot::classCDrawPlot);
    std::unique_ptr<CDrawPlot> plot(static_cast<CDrawPlot*>(object.release()));
    AddPlot(plot);
  }
}
