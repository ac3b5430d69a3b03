#pragma once

#include <QPointF>
#include <QRect>
#include <optional>

#include "plot_data/xy_point.h"
#include "plot_window/frame/explore_events.h"
#include "plot_window/frame/surface_events.h"

class CPlotFrame;
class QEvent;

// The plot window beyond its fixed picture, on the plot thread: zoom,
// pan and fit through the view's SetRange, the coordinates under the
// pointer, copying, exporting, saving and opening the plot. It acts only
// while the plot itself shows (no preview, no print dialog).
class CPlotExplorer {
 public:
  explicit CPlotExplorer(CPlotFrame& frame) : m_frame(frame) {}

  // The range a plot file was saved with, shown after the first fit.
  void SetInitialRange(std::optional<CXYRect> range) { m_rcInitial = range; }
  // The first fit, then the saved range; false, keeping the range for the
  // next try, when the fit was stopped.
  bool OnInitialUpdate();

  // Pointer notes and chosen files; false for other events.
  bool OnEvent(QEvent* event);
  // Keys of the explorer; false for others.
  bool OnKey(const CKeyNote& note);
  // The context menu's commands.
  void OnCommand(int nID);

 private:
  [[nodiscard]] bool CanExplore() const;
  void OnPointer(const CPointerNote& note);
  void OnFileChosen(const CFileChosen& chosen);
  void SetRange(const CXYRect& range);
  // The initial update again, under the wait cursor.
  void Refit();
  void ZoomAbout(QPointF pos, double factor);
  void PanBy(double fx, double fy);
  void Fit();
  void PostOverlay();
  void AskFile(PlotFileKind kind);
  void Tell(const QString& text);
  void CopyImage();
  void Export(const QString& path, bool bSvg);
  [[nodiscard]] bool WriteSvg(QIODevice& device);
  [[nodiscard]] bool WritePng(QIODevice& device);
  void Save(const QString& path);
  void Open(const QString& path);

  CPlotFrame& m_frame;
  std::optional<CXYRect> m_rcInitial;
  std::optional<QPointF> m_pointer;
  // A left drag: where it started and the range then.
  std::optional<QPointF> m_dragFrom;
  CXYRect m_rcDragRange;
  bool m_bRubber = false;
  QRect m_rcRubber;
};
