#pragma once

#include <functional>
#include <vector>

#include "framework/core/object.h"
#include "framework/gdi/dc.h"
#include "plot_data/draw_plot.h"
#include "plot_data/xy_point.h"
#include "plot_window/plot_doc.h"
#include "plot_window/print_info.h"

// The pixel size and resolution of the area the view shows itself in.
struct CClientArea {
  int cx = 0;
  int cy = 0;
  int dpiX = 96;
  int dpiY = 96;
};

// Shows every curve of a plot document in one coordinate system that fills
// the area edge to edge, with a grid, axes and labels. Drawing is in the
// high-English mapping (0.001 inch, y up, (0, 0) top left) through a CDC,
// so the same routine paints a screen image, a printed page and a preview.
// The view touches no window: its owner reports the area's size and
// repaints when asked. All of it runs on the thread that owns the view.
class CPlotView : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CPlotView)

 public:
  CPlotView() = default;
  CPlotView(const CPlotView&) = delete;
  CPlotView& operator=(const CPlotView&) = delete;

  void SetDocument(CPlotDoc* pDocument) { m_pDocument = pDocument; }
  // Called when the view wants the whole area repainted, with erasing.
  void SetInvalidateHandler(std::function<void()> handler) { m_invalidate = std::move(handler); }
  // Every sampling of the view runs under this watch, if one is set.
  void SetSampleWatch(CSampleWatch* pWatch) { m_pWatch = pWatch; }

  // The area exists: colours and background brush.
  void OnCreate(const CClientArea& area);
  void OnSize(int cx, int cy, bool minimized);
  // The area is gone: nothing is sampled for it any more.
  void OnDestroy() { m_bHasArea = false; }

  bool OnInitialUpdate() { return OnUpdate(nullptr); }
  // No hint: sample over the limits and fit the range to the curves. A hint
  // that is a point set has just joined the document: sample it and widen
  // the range. False when the watch stopped the sampling that decides the
  // range: the work is then left to ResumeStopped.
  bool OnUpdate(CObject* pHint);

  void SetRange(CXYRect r);
  void AutoScale();
  // Maps the range onto cx by cy logical units (the sign of cy is ignored)
  // and makes the label font.
  void SetScale(int cx, int cy);
  [[nodiscard]] CSize GetLogicalClientSize() const;
  [[nodiscard]] int GetSampleSize() const;
  // Resamples every point set for the present range, under the watch given
  // or else the view's own; false when the watch stopped it.
  bool CalcPlots(int size, CSampleWatch* pWatch = nullptr);

  // What a stopped sampling left undone: the first fit, the widening for a
  // new curve, or a pass over the present range. The curves it stopped hold
  // no points meanwhile, so the picture waits for it.
  [[nodiscard]] bool IsFitStopped() const { return m_bFitStopped; }
  [[nodiscard]] bool HasStoppedWork() const { return m_bFitStopped || !m_stoppedPlots.empty() || m_nStoppedSize != 0; }
  // Does the stopped widenings and pass again from their start, the fit
  // being done; true when nothing is left undone.
  bool ResumeStopped();
  [[nodiscard]] static double NiceStep(double width);

  void OnPrepareDC(CDC& dc) const;
  // Fills the clip box with the background; the screen's erase.
  bool OnEraseBkgnd(CDC& dc);
  void OnDraw(CDC& dc);
  // A screen repaint: prepare, erase, draw.
  void Paint(CDC& dc);
  void DrawGrid(CDC& dc);
  void DrawPlots(CDC& dc);

  // Printing and the preview, in this order: one page, inside one-inch
  // margins, sampled at the printer's resolution; the end restores the
  // screen's scale and samples.
  bool OnPreparePrinting(CPrintInfo& info);
  void OnBeginPrinting(CDC& dc, CPrintInfo& info);
  void OnPrint(CDC& dc, CPrintInfo& info);
  // Samples the curves for the page ahead of OnPrint, whose own sampling
  // then finds them done; false when the watch stopped it.
  bool SamplePage(const CPrintInfo& info, CSampleWatch& watch);
  void OnEndPrinting(CDC& dc, CPrintInfo& info);
  // The page's area in logical units for a context that prints.
  [[nodiscard]] static CRect PrintableArea(const CDC& dc);

  [[nodiscard]] int X(double x) const;
  [[nodiscard]] int Y(double y) const;

  [[nodiscard]] const CXYRect& GetRange() const { return m_rcRange; }
  [[nodiscard]] const CXYRect& GetTicks() const { return m_rcTicks; }
  [[nodiscard]] double GetStepX() const { return m_dStepX; }
  [[nodiscard]] double GetStepY() const { return m_dStepY; }
  [[nodiscard]] double GetLabelX() const { return m_dLabelX; }
  [[nodiscard]] double GetLabelY() const { return m_dLabelY; }
  [[nodiscard]] const CFont& GetLabelFont() const { return m_font; }

 private:
  // The visible world box of the clip box grown by one logical unit.
  [[nodiscard]] CXYRect VisibleBox(const CRect& clip) const;
  void DrawPlot(CDC& dc, const CDrawPlot& plot, const CXYRect& v);
  [[nodiscard]] static CRect InsideMargins(CRect r);
  [[nodiscard]] static int PageSampleSize(const CRect& r, const CPrintInfo& info);
  void Invalidate();

  COLORREF m_crGrid = 0xC0C0C0;
  COLORREF m_crBack = 0x000000;
  CBrush m_brBack;
  CFont m_font;
  CXYRect m_rcRange;
  CXYRect m_rcTicks;
  double m_dStepX = 0;
  double m_dStepY = 0;
  double m_dLabelX = 0;
  double m_dLabelY = 0;
  double m_dScaleX = 0;
  double m_dScaleY = 0;
  double m_dOffsetX = 0;
  double m_dOffsetY = 0;

  CPlotDoc* m_pDocument = nullptr;
  CClientArea m_area;
  bool m_bHasArea = false;
  std::function<void()> m_invalidate;
  CSampleWatch* m_pWatch = nullptr;
  bool m_bFitStopped = false;
  std::vector<CDrawPlot*> m_stoppedPlots;
  // The size of the last pass when the watch stopped it, else 0.
  int m_nStoppedSize = 0;
};
