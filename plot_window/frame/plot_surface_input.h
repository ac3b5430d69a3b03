#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "plot_window/frame/explore_events.h"

class CPlotSurface;
class CPlotThreadHandle;
class QPainter;

// The plot window's mouse, context menu, file dialogs, clipboard and
// overlay on the calculator's thread: it tells the frame of the pointer
// and of the files chosen, and shows what the frame sends. Like the
// surface it holds no plot state.
class CPlotSurfaceInput : public QObject {
  Q_OBJECT

 public:
  CPlotSurfaceInput(CPlotSurface& surface, std::shared_ptr<CPlotThreadHandle> handle);

  // Events from the frame; false for others.
  bool OnFrameEvent(QEvent* event);
  // Draws the overlay over the picture.
  void PaintOverlay(QPainter& painter) const;
  void OpenMenu(QPoint globalPos);

  [[nodiscard]] const CPlotOverlay& GetOverlay() const { return m_overlay; }
  [[nodiscard]] QFileDialog* GetFileDialog() const { return m_pFileDialog; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PostPointer(CPointerNote note);
  void PostCommand(int nID);
  void OpenFileDialog(PlotFileKind kind);

  CPlotSurface& m_surface;
  std::shared_ptr<CPlotThreadHandle> m_pHandle;
  CPlotOverlay m_overlay;
  QPointer<QFileDialog> m_pFileDialog;
};
