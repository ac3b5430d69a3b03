/*
 * Takes the plot window through print setup, printing and the preview. A dialog request marks the
 * frame busy and posts the stored printer settings to the surface; the answer arrives later as an
 * event, which clears the mark, stores accepted settings and may start the print. The preview
 * begins the view's print state once, draws its page again as the area or zoom changes, and ends
 * that state on closing, which brings the screen picture back.
 */
#include <QCoreApplication>

#include "framework/gdi/dc.h"
#include "framework/qt/gui_thread.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_frame.h"
#include "plot_window/frame/plot_render.h"
#include "plot_window/frame/plot_thread.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

constexpr int kMaxZoom = 4;

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString PrinterNameOf(const QPrinter& printer) {
  return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

}  // namespace

// The dialogs are the calculator thread's; their result comes back by value.
void CPlotFrame::OnFilePrintSetup() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_busy != Busy::None || m_bClosing) return;
  m_busy = Busy::SetupDialog;
  m_thread.GetHandle().m_surface.Post(MakeEvent(COpenPrintDialog{PrintDialogKind::Setup, AppPrinterStore().Get()}));
}

void CPlotFrame::OnFilePrint() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_busy != Busy::None || m_bClosing) return;
  // The preview's print button closes the preview, then prints.
  if (m_bPreview) OnPreviewClose();
  CPrintInfo info;
  // This info only asks the view whether it will print; PrintPlotPage prepares its own. A refusal
  // leaves m_busy at None, so no close waits for a result that never comes.
  if (!m_view.OnPreparePrinting(info)) return;
  m_busy = Busy::PrintDialog;
  m_thread.GetHandle().m_surface.Post(MakeEvent(COpenPrintDialog{PrintDialogKind::Print, AppPrinterStore().Get()}));
}

void CPlotFrame::OnPrintDialogResult(const CPrintDialogResult& result) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  const Busy was = m_busy;
  // Cleared first, because OnClose puts itself off again while m_busy is set.
  m_busy = Busy::None;
  // With a close waiting, even an accepted result is dropped, neither stored nor printed.
  if (result.bAccepted && !m_bClosePending) {
    AppPrinterStore().Set(result.settings);
    if (was == Busy::PrintDialog && result.kind == PrintDialogKind::Print) Print(result.settings);
  }
  if (m_bClosePending) {
    m_bClosePending = false;
    OnClose();
  }
}

// The surface shows the progress and may cancel the print through the handle.
void CPlotFrame::Print(const CPrinterSettings& settings) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  QPrinter printer(QPrinter::HighResolution);
  settings.ApplyTo(printer);
  CPlotThreadHandle& handle = m_thread.GetHandle();
  handle.BeginPrint();
  CPrintWatch watch(handle, false);
  const PrintResult result = PrintPlotPage(m_view, printer, watch);
  handle.m_surface.Post(MakeEvent(CPrintProgress{}));
  // A stopped print is no failure and brings no message.
  if (result == PrintResult::Failed) {
    const QString text = FromView(LoadString(IDS_PRINT_FAILED)).arg(PrinterNameOf(printer));
    handle.m_surface.Post(MakeEvent(CUserMessage{text}));
  }
}

void CPlotFrame::OnFilePrintPreview() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_busy != Busy::None || m_bPreview || m_bClosing || !m_bHasArea) return;
  m_previewInfo = CPrintInfo{};
  m_previewInfo.m_bPreview = true;
  if (!m_view.OnPreparePrinting(m_previewInfo)) return;
  // The current printer gives the page and the resolution.
  m_pPreviewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  AppPrinterStore().ApplyTo(*m_pPreviewPrinter);
  // No page is drawn yet, so the context is empty; the picture follows when a CPreviewArea event
  // arrives.
  CDC none;
  m_view.OnBeginPrinting(none, m_previewInfo);
  m_bPreview = true;
  m_nZoom = 1;
  m_thread.GetHandle().m_surface.Post(MakeEvent(CPreviewMode{true}));
}

void CPlotFrame::OnPreviewClose() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (!m_bPreview) return;
  CDC none;
  m_view.OnEndPrinting(none, m_previewInfo);
  // Must be cleared before Render, which would otherwise turn to RenderPreview and use the printer
  // released here.
  m_bPreview = false;
  m_pPreviewPrinter.reset();
  m_thread.GetHandle().m_surface.Post(MakeEvent(CPreviewMode{false}));
  Render();
}

void CPlotFrame::OnPreviewZoom(int nFactor) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (!m_bPreview) return;
  // From 1, a factor of 2 gives 2, then 4, and stays at 4; a factor of -2 halves, and 1 / 2 = 0 is
  // raised to 1.
  m_nZoom = nFactor > 0 ? std::min(m_nZoom * nFactor, kMaxZoom) : std::max(m_nZoom / -nFactor, 1);
  RenderPreview();
}

// The first page samples at the printer's resolution, as long as a print
// does: it shows its progress, and its cancel closes the preview.
void CPlotFrame::RenderPreview() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (!m_bPreview || m_previewArea.size.isEmpty()) return;
  CPlotThreadHandle& handle = m_thread.GetHandle();
  handle.BeginPrint();
  CPrintWatch watch(handle, true);
  m_view.SetSampleWatch(&watch);
  QImage page = RenderPreviewPage(m_view, *m_pPreviewPrinter, m_previewArea.size, m_previewArea.dDevicePixelRatio,
                                  m_nZoom, m_previewInfo);
  // The view must not keep a pointer to the local watch, so the screen's watch is put back before
  // either way out.
  m_view.SetSampleWatch(&m_screenWatch);
  handle.m_surface.Post(MakeEvent(CPrintProgress{}));
  if (handle.IsPrintCancelled()) {
    OnPreviewClose();
    return;
  }
  handle.m_surface.Post(MakeEvent(CFrameImage{std::move(page), true}));
}
