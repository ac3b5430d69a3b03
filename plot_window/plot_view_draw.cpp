#include <cmath>
#include <cstdlib>
#include <string>

#include "plot_window/plot_view.h"
#include "plot_window/tick_format.h"

namespace {

constexpr COLORREF kBlack = 0x000000;

// Grid lines start at the drawing area's top and left edges, grown by one
// logical unit like the clip box, whatever the clip: the dots then sit at
// the same pixels in a partial repaint as in a full one.
constexpr int kAreaTop = 1;
constexpr int kAreaLeft = -1;

// Grid values first, first + step, ... that can be visible between lo and
// hi. An area of no size has an infinite visible box: no grid then.
template <typename Visit>
void ForEachTick(double first, double step, double lo, double hi, Visit visit) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0)) return;
  for (int i = 0;; ++i) {
    const double t = i * step + first;
    if (t < lo) continue;
    if (t > hi) return;
    visit(t);
  }
}

// The value is the grid line through 0 (or the given row).
bool IsNear(double t, double at, double step) { return step == 0 ? t == at : std::abs(t - at) < step / 2; }

}  // namespace

void CPlotView::OnPrepareDC(CDC& dc) const { dc.SetMapMode(MM_HIENGLISH); }

bool CPlotView::OnEraseBkgnd(CDC& dc) {
  dc.FillRect(dc.GetClipBox(), &m_brBack);
  return true;
}

void CPlotView::Paint(CDC& dc) {
  OnPrepareDC(dc);
  OnEraseBkgnd(dc);
  OnDraw(dc);
}

void CPlotView::OnDraw(CDC& dc) {
  DrawGrid(dc);
  DrawPlots(dc);
}

CXYRect CPlotView::VisibleBox(const CRect& clip) const {
  return {(clip.left - m_dOffsetX) / m_dScaleX, (clip.bottom - m_dOffsetY) / m_dScaleY,
          (clip.right - m_dOffsetX) / m_dScaleX, (clip.top - m_dOffsetY) / m_dScaleY};
}

namespace {

// The clip box grown by one logical unit on every side (y up: top is above).
CRect GrownClip(const CDC& dc) {
  CRect clip = dc.GetClipBox();
  clip.left -= 1;
  clip.right += 1;
  clip.top += 1;
  clip.bottom -= 1;
  return clip;
}

}  // namespace

void CPlotView::DrawGrid(CDC& dc) {
  const CRect clip = GrownClip(dc);
  CXYRect v = VisibleBox(clip);
  CPen dotted(PS_DOT, 1, m_crGrid);
  CPen solid(PS_SOLID, 1, m_crGrid);
  CPen* oldPen = dc.SelectObject(&dotted);
  dc.SetTextColor(dc.IsPrinting() ? kBlack : m_crGrid);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  const CSize pixel = dc.DPtoLP(CSize{1, 1});
  const int px = std::abs(pixel.cx);
  const int py = std::abs(pixel.cy);
  v = {v.xMin - m_dStepX, v.yMin - m_dStepY, v.xMax + m_dStepX, v.yMax + m_dStepY};

  CFont* oldFont = nullptr;
  const bool xLabels = m_dLabelY >= v.yMin && m_dLabelY <= m_rcTicks.yMax;
  if (xLabels) oldFont = dc.SelectObject(&m_font);
  ForEachTick(m_rcTicks.xMin, m_dStepX, v.xMin, v.xMax, [&](double t) {
    dc.SelectObject(IsNear(t, 0, m_dStepX) ? &solid : &dotted);
    const int x = X(t);
    dc.MoveTo(x, kAreaTop);
    dc.LineTo(x, clip.bottom);
    if (xLabels) dc.TextOut(x + px, Y(m_dLabelY) - py, FormatTick(t));
  });

  const bool yLabels = m_dLabelX >= v.xMin && m_dLabelX <= m_rcTicks.xMax;
  if (yLabels && oldFont == nullptr) oldFont = dc.SelectObject(&m_font);
  ForEachTick(m_rcTicks.yMin, m_dStepY, v.yMin, v.yMax, [&](double t) {
    dc.SelectObject(IsNear(t, 0, m_dStepY) ? &solid : &dotted);
    const int y = Y(t);
    dc.MoveTo(kAreaLeft, y);
    dc.LineTo(clip.right, y);
    // The crossing of label row and column carries the x label only.
    if (yLabels && !IsNear(t, m_dLabelY, m_dStepY)) dc.TextOut(X(m_dLabelX) + px, y - py, FormatTick(t));
  });

  if (oldFont != nullptr) dc.SelectObject(oldFont);
  dc.SelectObject(oldPen);
}

void CPlotView::DrawPlots(CDC& dc) {
  if (m_pDocument == nullptr) return;
  const CXYRect v = VisibleBox(GrownClip(dc));
  const int px = std::abs(dc.DPtoLP(CSize{1, 1}).cx);
  const bool monochrome = dc.IsPrinting() && dc.GetDeviceCaps(NUMCOLORS) <= 2 && dc.GetDeviceCaps(NUMCOLORS) > 0;
  CPen* oldPen = nullptr;
  for (const CDrawPlot* plot : m_pDocument->GetPlots()) {
    const COLORREF color = monochrome ? kBlack : plot->m_crColor;
    const int width = std::max(plot->m_nPenWidth, 0) * px;
    CPen pen;
    if (!pen.CreatePen(plot->m_nPenStyle, width, color)) pen.CreatePen(PS_SOLID, width, color);
    CPen* previous = dc.SelectObject(&pen);
    if (oldPen == nullptr) oldPen = previous;
    DrawPlot(dc, *plot, v);
    // The curve's pen goes with this iteration; nothing may keep it selected.
    dc.SelectObject(oldPen);
  }
}

// A segment is drawn when one of its ends is inside the visible box and
// neither is invalid; an invalid point breaks the curve. The loop runs to
// the last point so that a last segment entering the box is drawn too.
void CPlotView::DrawPlot(CDC& dc, const CDrawPlot& plot, const CXYRect& v) {
  const int n = plot.m_nCount;
  if (n < 2) return;
  const CXYPoint* p = plot.m_pPoints.get();
  const auto inside = [&v](const CXYPoint& q) {
    return q.x >= v.xMin && q.x <= v.xMax && q.y >= v.yMin && q.y <= v.yMax;
  };
  bool down = false;
  bool in = false;
  for (int i = 0; i < n; ++i) {
    if (!down) in = inside(p[i]);
    if (!in) {
      down = false;
      continue;
    }
    if (!down) {
      if (i > 0 && p[i - 1].IsValid()) {
        dc.MoveTo(X(p[i - 1].x), Y(p[i - 1].y));
        dc.LineTo(X(p[i].x), Y(p[i].y));
      } else {
        dc.MoveTo(X(p[i].x), Y(p[i].y));
      }
      down = true;
    }
    if (i + 1 == n) break;
    in = inside(p[i + 1]);
    if (in || p[i + 1].IsValid()) dc.LineTo(X(p[i + 1].x), Y(p[i + 1].y));
  }
}
