#pragma once

#include <QObject>
#include <QPrinter>
#include <QRect>
#include <QString>
#include <memory>

#include "framework/core/object.h"
#include "framework/qt/accelerator.h"
#include "framework/qt/profile.h"
#include "plot_data/sample_stop.h"
#include "plot_window/frame/print_watches.h"
#include "plot_window/frame/surface_events.h"
#include "plot_window/plot_view.h"
#include "plot_window/print_info.h"

class CPlotExplorer;
class CPlotThread;
struct CCreateContext;
struct CPlotAdded;
struct CPlotMessage;

// The plot window's logic, on the plot thread: it owns the view and the
// document, keeps the window geometry its surface reports, saves the
// placement, routes keys, plot announcements and print commands, and
// renders the pictures the surface shows. It never waits for the
// calculator's thread.
class CPlotFrame : public QObject, public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CPlotFrame)

 public:
  explicit CPlotFrame(CPlotThread& thread);
  CPlotFrame(const CPlotFrame&) = delete;
  CPlotFrame& operator=(const CPlotFrame&) = delete;
  ~CPlotFrame() override;

  // Takes the document and asks the surface to show the window at the
  // stored placement; false when the surface is gone.
  bool CreateFrame(const QString& strTitle, CCreateContext& context);
  // As the thread ends: the document leaves the closed frame.
  std::unique_ptr<CPlotDoc> ReleaseDocument();

  bool m_bMoved = false;
  bool m_bMaximized = false;

 protected:
  bool event(QEvent* event) override;

 private:
  // Zoom, pan, copy, export, save and open (plot_explorer.cpp).
  friend class CPlotExplorer;

  struct CRenderRequest {};
  enum class Busy { None, SetupDialog, PrintDialog };

  void OnMessage(const CPlotMessage& msg);
  void OnPlotAdded(const CPlotAdded& added);
  void OnCommand(int nID);
  void OnWindowNote(const CWindowNote& note);
  void OnKey(const CKeyNote& note);
  void OnClose();
  void SavePlacement();
  void RequestRender();
  void Render();
  // Does the work a stopped sampling left undone again, under the watch.
  void ResumeStopped(CSampleWatch& watch);
  // Runs work under the wait cursor.
  template <typename Work>
  void UnderWaitCursor(Work work);

  // Printing and the preview.
  void OnFilePrintSetup();
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnPreviewClose();
  void OnPreviewZoom(int nFactor);
  void OnPrintDialogResult(const CPrintDialogResult& result);
  void Print(const CPrinterSettings& settings);
  void RenderPreview();

  CPlotThread& m_thread;
  unsigned m_nHelpContext;
  // The plot window's accelerators, loaded once (an object; the name is
  // the design's).
  CAcceleratorTable m_hAccel;
  CProfile m_profile;
  std::unique_ptr<CPlotDoc> m_pDoc;
  // The screen's sampling stops at a close or a superseding command; what
  // it left undone is done again under the close watch alone before any
  // other event.
  CStopWatch m_screenWatch;
  CCloseWatch m_closeWatch;
  CPlotView m_view;

  // The window as the surface last reported it.
  CWindowNote m_window;
  bool m_bHasArea = false;
  int m_nDpi = 96;  // the view's resolution, fixed when its area appeared
  bool m_bRenderPending = false;
  bool m_bClosing = false;
  bool m_bClosePending = false;

  Busy m_busy = Busy::None;
  bool m_bPreview = false;
  int m_nZoom = 1;
  CPreviewArea m_previewArea;
  CPrintInfo m_previewInfo;
  std::unique_ptr<QPrinter> m_pPreviewPrinter;

  std::unique_ptr<CPlotExplorer> m_pExplorer;
};
