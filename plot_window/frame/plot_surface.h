#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>
#include <memory>
#include <optional>

#include "plot_window/frame/surface_events.h"

class CPlotSurfaceInput;
class CPlotThreadHandle;

class QLabel;
class QScrollArea;
class QToolBar;

// The plot window on the calculator's thread: it shows the picture the
// plot thread rendered last, tells the plot thread of every move, size,
// state change, key and close as a posted note, and opens the print
// dialogs the plot thread asks for. It holds no plot state and asks
// nothing. It goes when the plot frame has closed.
class CPlotSurface : public QWidget {
  Q_OBJECT

 public:
  CPlotSurface(QWidget* pOwner, std::shared_ptr<CPlotThreadHandle> handle);
  CPlotSurface(const CPlotSurface&) = delete;
  CPlotSurface& operator=(const CPlotSurface&) = delete;
  ~CPlotSurface() override;

  [[nodiscard]] const QImage& GetImage() const { return m_image; }
  [[nodiscard]] const QImage& GetPreviewImage() const { return m_previewImage; }
  [[nodiscard]] bool IsPreviewShown() const { return m_bPreview; }
  [[nodiscard]] QDialog* GetPrintDialog() const { return m_pDialog; }
  [[nodiscard]] QToolBar* GetPreviewBar() const { return m_pToolBar; }
  [[nodiscard]] CPlotSurfaceInput& GetInput() const { return *m_pInput; }
  [[nodiscard]] QProgressDialog* GetPrintProgress() const { return m_pProgress; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PostNote(CWindowNote::Kind kind);
  void PostCommand(int nID);
  void PostPreviewArea();
  void OnShowFrame(const CShowFrame& request);
  void FitPlacement();
  void OnImage(CFrameImage& frame);
  void OnPreviewMode(bool bOn);
  void OnOpenPrintDialog(const COpenPrintDialog& request);
  void OnCancelPrintDialog();
  void OnDialogFinished(int result);
  void OnPrintProgress(const CPrintProgress& progress);
  void OnUserMessage(const QString& text);
  void OnDestroy();

  std::shared_ptr<CPlotThreadHandle> m_pHandle;
  // Made once the surface stands; the children made before send it events.
  CPlotSurfaceInput* m_pInput = nullptr;
  QImage m_image;
  QImage m_previewImage;
  bool m_bPreview = false;
  // The stored rectangle, until the window's own frame is known.
  std::optional<QRect> m_rcPlacement;
  QToolBar* m_pToolBar;
  QScrollArea* m_pPreviewArea;
  QLabel* m_pPage;
  // The printer the dialogs work on, made for the first dialog.
  std::unique_ptr<QPrinter> m_pPrinter;
  QPointer<QDialog> m_pDialog;
  PrintDialogKind m_dialogKind = PrintDialogKind::Print;
  QPointer<QProgressDialog> m_pProgress;
};
