#include "plot_window/frame/plot_frame.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "framework/qt/command_ids.h"
#include "framework/qt/gui_thread.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_explorer.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_placement.h"
#include "plot_window/frame/plot_render.h"
#include "plot_window/frame/plot_thread.h"
#include "resources/accelerators.h"
#include "resources/resource_ids.h"

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CPlotFrame, CObject)

template <typename Work>
void CPlotFrame::UnderWaitCursor(Work work) {
  CMailbox& surface = m_thread.GetHandle().m_surface;
  surface.Post(MakeEvent(CWaitCursor{true}));
  work();
  surface.Post(MakeEvent(CWaitCursor{false}));
}

namespace {

QString ProfilePathOf(const QString& path) { return path.isEmpty() ? CProfile::DefaultPath() : path; }

}  // namespace

CPlotFrame::CPlotFrame(CPlotThread& thread)
    : m_thread(thread),
      m_nHelpContext(IDR_PLOTFRAME),
      m_profile(ProfilePathOf(thread.m_strProfilePath)),
      m_screenWatch(thread.GetHandle().GetSampleStop()),
      m_closeWatch(thread.GetHandle()),
      m_pExplorer(std::make_unique<CPlotExplorer>(*this)) {
  m_view.SetInvalidateHandler([this] { RequestRender(); });
  m_view.SetSampleWatch(&m_screenWatch);
}

CPlotFrame::~CPlotFrame() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  m_thread.GetHandle().m_frame.Detach();
  m_view.SetDocument(nullptr);
}

bool CPlotFrame::CreateFrame(const QString& strTitle, CCreateContext& context) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  const std::optional<QRect> placement = ReadPlotPlacement(m_profile, m_thread.m_rcScreenArea);
  m_hAccel = CAcceleratorTable(LoadAcceleratorTable(IDR_PLOTFRAME));
  m_pDoc = std::move(context.m_pCurrentDoc);
  m_pExplorer->SetInitialRange(context.m_rcInitialRange);
  m_view.SetDocument(m_pDoc.get());
  CPlotThreadHandle& handle = m_thread.GetHandle();
  handle.m_frame.Attach(this);
  if (!handle.m_surface.Post(MakeEvent(CShowFrame{strTitle, placement}))) {
    handle.m_frame.Detach();
    return false;
  }
  return true;
}

// A superseding command is taken up before the sampling it stopped is done
// again, which the next one may stop in turn; every other handler finds the
// view's curves whole.
std::unique_ptr<CPlotDoc> CPlotFrame::ReleaseDocument() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  m_view.SetDocument(nullptr);
  return std::move(m_pDoc);
}

bool CPlotFrame::event(QEvent* event) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  const auto* msg = PayloadOf<CPlotMessage>(event);
  if (msg != nullptr && msg->bSupersedes) {
    m_thread.GetHandle().GetSampleStop().TakeUp();
    OnMessage(*msg);
    ResumeStopped(m_screenWatch);
    return true;
  }
  ResumeStopped(m_closeWatch);
  if (msg != nullptr) {
    OnMessage(*msg);
  } else if (const auto* added = PayloadOf<CPlotAdded>(event)) {
    OnPlotAdded(*added);
  } else if (const auto* note = PayloadOf<CWindowNote>(event)) {
    OnWindowNote(*note);
  } else if (const auto* key = PayloadOf<CKeyNote>(event)) {
    OnKey(*key);
  } else if (const auto* area = PayloadOf<CPreviewArea>(event)) {
    m_previewArea = *area;
    if (m_bPreview) RenderPreview();
  } else if (const auto* result = PayloadOf<CPrintDialogResult>(event)) {
    OnPrintDialogResult(*result);
  } else if (PayloadOf<CRenderRequest>(event) != nullptr) {
    m_bRenderPending = false;
    Render();
  } else if (m_pExplorer->OnEvent(event)) {
  } else {
    return QObject::event(event);
  }
  return true;
}

// The point set was appended before it was announced, but an open handled
// in between deletes it with the curves it replaces. One still in the
// document is sampled and widens the range to include it; a new curve at a
// deleted one's address is in the document and is merely sampled again.
void CPlotFrame::OnPlotAdded(const CPlotAdded& added) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_pDoc == nullptr || !m_pDoc->Contains(added.pPlot)) return;
  UnderWaitCursor([this, &added] { m_view.OnUpdate(added.pPlot); });
}

void CPlotFrame::OnMessage(const CPlotMessage& msg) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  switch (msg.message) {
    case WM_COMMAND:
      OnCommand(static_cast<int>(msg.wParam));
      break;
    case WM_CLOSE:
      OnClose();
      break;
    default:
      break;
  }
  if (msg.sendId != 0) m_thread.GetHandle().Reply(msg.sendId);
}

void CPlotFrame::OnCommand(int nID) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  switch (nID) {
    case ID_FILE_PRINT_SETUP:
      OnFilePrintSetup();
      break;
    case ID_FILE_PRINT:
    case AFX_ID_PREVIEW_PRINT:
      OnFilePrint();
      break;
    case ID_FILE_PRINT_PREVIEW:
      OnFilePrintPreview();
      break;
    case AFX_ID_PREVIEW_CLOSE:
      OnPreviewClose();
      break;
    case AFX_ID_PREVIEW_ZOOMIN:
      OnPreviewZoom(2);
      break;
    case AFX_ID_PREVIEW_ZOOMOUT:
      OnPreviewZoom(-2);
      break;
    case ID_PLOT_SAVE_PLACEMENT:
      SavePlacement();
      break;
    case ID_HELP:
    case ID_CONTEXT_HELP:
      m_thread.GetHandle().m_surface.Post(MakeEvent(CHelpRequest{m_nHelpContext}));
      break;
    default:
      m_pExplorer->OnCommand(nID);
      break;
  }
}

// The window system reports the first place and size too, so in effect the
// placement is saved at every close unless the window was ever maximized.
void CPlotFrame::OnWindowNote(const CWindowNote& note) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  m_window = note;
  if (note.kind == CWindowNote::Kind::Move) {
    if (!note.bMinimized) m_bMoved = true;
    return;
  }
  if (note.bMaximized) {
    m_bMaximized = true;
  } else if (!note.bMinimized) {
    m_bMoved = true;
  }
  const int cx = note.client.width();
  const int cy = note.client.height();
  if (!m_bHasArea) {
    if (note.bMinimized || note.client.isEmpty()) return;
    m_bHasArea = true;
    m_nDpi = note.nDpi;
    m_view.OnCreate({cx, cy, note.nDpi, note.nDpi});
    m_view.OnSize(cx, cy, false);
    UnderWaitCursor([this] { m_pExplorer->OnInitialUpdate(); });
    return;
  }
  m_view.OnSize(cx, cy, note.bMinimized);
}

void CPlotFrame::OnKey(const CKeyNote& note) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_pExplorer->OnKey(note)) return;
  const QKeyEvent key(QEvent::KeyPress, note.nKey, note.modifiers);
  if (const std::optional<int> command = m_hAccel.Translate(key)) OnCommand(*command);
}

// A close under a print dialog cancels the dialog and happens once the
// dialog's result is in.
void CPlotFrame::OnClose() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_bClosing) return;
  if (m_busy != Busy::None) {
    m_bClosePending = true;
    m_thread.GetHandle().m_surface.Post(MakeEvent(CCancelPrintDialog{}));
    return;
  }
  if (m_bPreview) OnPreviewClose();
  SavePlacement();
  m_bClosing = true;
  m_thread.GetHandle().CloseDocument();
  m_thread.GetHandle().m_frame.Detach();
  m_view.OnDestroy();
  m_thread.Quit();
}

void CPlotFrame::SavePlacement() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (!m_bMoved || m_bMaximized || m_window.rcWindow.isEmpty()) return;
  WritePlotPlacement(m_profile, m_window.rcWindow, m_thread.m_rcScreenArea);
}

void CPlotFrame::RequestRender() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_bRenderPending) return;
  m_bRenderPending = true;
  QCoreApplication::postEvent(this, MakeEvent(CRenderRequest{}).release(), Qt::LowEventPriority);
}

// Curves that a stopped sampling emptied are not shown: the picture comes
// once they are whole again.
void CPlotFrame::Render() {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_bClosing || !m_bHasArea || m_view.HasStoppedWork()) return;
  if (m_bPreview) {
    RenderPreview();
    return;
  }
  if (m_window.bMinimized || m_window.client.isEmpty()) return;
  QImage image;
  UnderWaitCursor(
      [this, &image] { image = RenderScreen(m_view, m_window.client, m_window.dDevicePixelRatio, m_nDpi); });
  m_thread.GetHandle().m_surface.Post(MakeEvent(CFrameImage{std::move(image), false}));
}

// Work that the watch would stop at once is left as it is: starting it
// again would only drop the programs' compiled forms, which on a starved
// thread delays the close or the next command.
void CPlotFrame::ResumeStopped(CSampleWatch& watch) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*this);
  if (m_bClosing || !m_view.HasStoppedWork() || !watch.Continue(0)) return;
  m_view.SetSampleWatch(&watch);
  UnderWaitCursor([this] {
    if (!m_view.IsFitStopped() || m_pExplorer->OnInitialUpdate()) m_view.ResumeStopped();
  });
  m_view.SetSampleWatch(&m_screenWatch);
  if (!m_view.HasStoppedWork()) RequestRender();
}
