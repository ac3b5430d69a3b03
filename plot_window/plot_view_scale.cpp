#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "framework/gdi/mapping.h"
#include "plot_window/logical_round.h"
#include "plot_window/plot_limits.h"
#include "plot_window/plot_view.h"

ORVANTIS_IMPLEMENT_SERIAL(CPlotView, CObject, 0xFFFF)

namespace {

// About the width of the thinnest axis that can be scaled onto any window:
// on a narrower one the scale overflows and the grid step underflows.
constexpr double kLeastWidth = 1e-300;

// An axis whose width is 0 gets a width that contains its value: a tenth
// of the value each side, or 1 each side of 0; never so thin that the grid
// step underflows.
void WidenCollapsed(double& lo, double& hi) {
  if (hi - lo != 0) return;
  const double half = lo == 0 ? 1.0 : std::max(std::abs(lo) * 0.1, kLeastWidth);
  lo -= half;
  hi += half;
}

// An axis narrower than kLeastWidth gets the width of the thinnest collapsed
// axis, about its middle.
void WidenThin(double& lo, double& hi) {
  if (hi - lo >= kLeastWidth) return;
  const double middle = lo / 2 + hi / 2;
  lo = middle - kLeastWidth;
  hi = middle + kLeastWidth;
}

double ClampLow(double value) { return value >= -kPlotLimit ? value : -kPlotLimit; }
double ClampHigh(double value) { return value <= kPlotLimit ? value : kPlotLimit; }

}  // namespace

void CPlotView::OnCreate(const CClientArea& area) {
  m_crGrid = 0xC0C0C0;
  m_crBack = 0x000000;
  m_brBack.CreateSolidBrush(m_crBack);
  m_area = area;
  m_bHasArea = true;
}

void CPlotView::OnSize(int cx, int cy, bool minimized) {
  m_area.cx = cx;
  m_area.cy = cy;
  if (minimized) return;
  const CSize size = GetLogicalClientSize();
  SetScale(size.cx, size.cy);
  Invalidate();
}

void CPlotView::Invalidate() {
  if (m_invalidate) m_invalidate();
}

CSize CPlotView::GetLogicalClientSize() const {
  CMapping mapping(m_area.dpiX, m_area.dpiY);
  mapping.SetMapMode(MM_HIENGLISH);
  const CRect r = mapping.DPtoLP(CRect{0, 0, m_area.cx, m_area.cy});
  return {r.right - r.left, r.bottom - r.top};
}

int CPlotView::GetSampleSize() const { return m_bHasArea ? std::max(m_area.cx, m_area.cy) : 0; }

double CPlotView::NiceStep(double width) {
  const double w = std::abs(width);
  if (!(w > 0) || !std::isfinite(w)) return w;
  const int n = static_cast<int>(std::trunc(std::log10(w))) - 1;
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  for (int i = 0; i < -n; ++i) p *= 0.1;
  double m = w / p;
  if (m > 50) {
    p *= 10;
    m *= 0.1;
  }
  if (m > 32) return 4 * p;
  if (m > 16) return 2 * p;
  if (m < 4) return p / 4;
  if (m < 6) return p / 2;
  return p;
}

void CPlotView::SetRange(CXYRect r) {
  // A NaN bound becomes the limit.
  m_rcRange = {ClampLow(r.xMin), ClampLow(r.yMin), ClampHigh(r.xMax), ClampHigh(r.yMax)};
  CXYRect& g = m_rcRange;
  if (g.xMax < g.xMin) std::swap(g.xMin, g.xMax);
  if (g.yMax < g.yMin) std::swap(g.yMin, g.yMax);
  WidenCollapsed(g.xMin, g.xMax);
  WidenCollapsed(g.yMin, g.yMax);
  WidenThin(g.xMin, g.xMax);
  WidenThin(g.yMin, g.yMax);
  m_rcRange = {ClampLow(g.xMin), ClampLow(g.yMin), ClampHigh(g.xMax), ClampHigh(g.yMax)};

  m_dStepY = NiceStep(g.yMax - g.yMin);
  m_dStepX = NiceStep(g.xMax - g.xMin);
  m_rcTicks.yMax = std::floor(g.yMax / m_dStepY) * m_dStepY;
  m_rcTicks.xMax = std::floor(g.xMax / m_dStepX) * m_dStepX;
  m_rcTicks.yMin = std::ceil(g.yMin / m_dStepY) * m_dStepY;
  m_rcTicks.xMin = std::ceil(g.xMin / m_dStepX) * m_dStepX;
  // Labels hang right of and below their anchor: the column needs room to
  // its right, the row room below it.
  m_dLabelX = m_rcTicks.xMin <= 0 && 0 < m_rcTicks.xMax ? 0 : m_rcTicks.xMin;
  m_dLabelY = m_rcTicks.yMin < 0 && 0 <= m_rcTicks.yMax ? 0 : m_rcTicks.yMin + m_dStepY;

  const CSize size = GetLogicalClientSize();
  SetScale(size.cx, size.cy);
  if (const int samples = GetSampleSize(); samples != 0) CalcPlots(samples);
  Invalidate();
}

void CPlotView::SetScale(int cx, int cy) {
  const CXYRect& g = m_rcRange;
  m_dScaleY = std::abs(static_cast<double>(cy)) / std::abs(g.yMax - g.yMin);
  m_dScaleX = std::abs(static_cast<double>(cx)) / std::abs(g.xMax - g.xMin);
  m_dOffsetX = -m_dScaleX * g.xMin;
  m_dOffsetY = -m_dScaleY * g.yMax;

  const int gridH = RoundLogical(m_dScaleY * m_dStepY);
  const int gridW = RoundLogical(m_dScaleX * m_dStepX);
  LOGFONT description;
  description.lfWidth = std::max(gridW / 10, 40);
  if (2 * static_cast<long long>(description.lfWidth) >= gridH) description.lfHeight = std::max(gridH, 80);
  m_font.DeleteObject();
  m_font.CreateFontIndirect(description);
}

namespace {

// Tells the watch of the work on all curves from the work on one.
class CCurvesWatch final : public CSampleWatch {
 public:
  CCurvesWatch(CSampleWatch& whole, std::size_t nCurves) : m_whole(whole), m_dCurves(static_cast<double>(nCurves)) {}
  void NextCurve() { ++m_dCurve; }
  [[nodiscard]] bool Continue(double dDone) override { return m_whole.Continue((m_dCurve + dDone) / m_dCurves); }
  [[nodiscard]] CRunStop GetRunStop() const override { return m_whole.GetRunStop(); }

 private:
  CSampleWatch& m_whole;
  double m_dCurves;
  double m_dCurve = 0;
};

}  // namespace

bool CPlotView::CalcPlots(int size, CSampleWatch* pWatch) {
  if (m_pDocument == nullptr) return true;
  const std::vector<CDrawPlot*> plots = m_pDocument->GetPlots();
  if (pWatch == nullptr) pWatch = m_pWatch;
  if (pWatch == nullptr) {
    for (CDrawPlot* plot : plots) plot->Calc(m_rcRange, size);
    return true;
  }
  CCurvesWatch watch(*pWatch, plots.size());
  for (CDrawPlot* plot : plots) {
    if (!plot->Calc(m_rcRange, size, &watch)) {
      m_nStoppedSize = size;
      return false;
    }
    watch.NextCurve();
  }
  m_nStoppedSize = 0;
  return true;
}

// A stopped curve that has left the document meanwhile is passed over.
bool CPlotView::ResumeStopped() {
  while (!m_bFitStopped && !m_stoppedPlots.empty()) {
    CDrawPlot* plot = m_stoppedPlots.front();
    m_stoppedPlots.erase(m_stoppedPlots.begin());
    if (m_pDocument == nullptr || !m_pDocument->Contains(plot) || OnUpdate(plot)) continue;
    // Stopped again: still the first.
    std::rotate(m_stoppedPlots.begin(), m_stoppedPlots.end() - 1, m_stoppedPlots.end());
    return false;
  }
  if (m_nStoppedSize != 0 && CalcPlots(m_nStoppedSize)) Invalidate();
  return !HasStoppedWork();
}

void CPlotView::AutoScale() {
  if (m_pDocument == nullptr) return;
  const std::vector<CDrawPlot*> plots = m_pDocument->GetPlots();
  if (plots.empty()) return;
  CXYRect e = plots.front()->GetExtents();
  for (std::size_t i = 1; i < plots.size(); ++i) {
    const CXYRect& p = plots[i]->GetExtents();
    e = {std::min(e.xMin, p.xMin), std::min(e.yMin, p.yMin), std::max(e.xMax, p.xMax), std::max(e.yMax, p.yMax)};
  }
  WidenCollapsed(e.xMin, e.xMax);
  WidenCollapsed(e.yMin, e.yMax);
  const double dx = std::abs(e.xMax - e.xMin) * 0.01;
  const double dy = std::abs(e.yMax - e.yMin) * 0.01;
  SetRange({e.xMin - dx, e.yMin - dy, e.xMax + dx, e.yMax + dy});
}

// A fit takes in every curve, but a stopped fit is done again from its
// start, and the curves added meanwhile widen the range after it, in the
// order they came.
bool CPlotView::OnUpdate(CObject* pHint) {
  if (pHint == nullptr) {
    if (!m_bFitStopped) m_stoppedPlots.clear();
    m_bFitStopped = false;
    SetRange(g_rcPlotLimits);
    m_bFitStopped = m_nStoppedSize != 0;
    if (m_bFitStopped) return false;
    AutoScale();
    return true;
  }
  if (!pHint->IsKindOf(&CDrawPlot::classCDrawPlot)) return true;
  auto& plot = static_cast<CDrawPlot&>(*pHint);
  const int size = GetSampleSize();
  if (size == 0) return true;
  if (m_bFitStopped || !plot.Calc(g_rcPlotLimits, size, m_pWatch)) {
    m_stoppedPlots.push_back(&plot);
    return false;
  }
  const CXYRect& e = plot.GetExtents();
  SetRange({std::min(e.xMin, m_rcRange.xMin), std::min(e.yMin, m_rcRange.yMin), std::max(e.xMax, m_rcRange.xMax),
            std::max(e.yMax, m_rcRange.yMax)});
  return true;
}

int CPlotView::X(double x) const { return RoundLogical(m_dScaleX * x + m_dOffsetX); }
int CPlotView::Y(double y) const { return RoundLogical(m_dScaleY * y + m_dOffsetY); }
