#include "plot_window/frame/plot_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <mutex>
#include <utility>

#include "framework/qt/app_event_filters.h"
#include "framework/qt/gui_thread.h"
#include "framework/qt/resource_loader.h"
#include "framework/qt/screen_area.h"
#include "framework/qt/win_app.h"
#include "framework/qt/window_class_hint.h"
#include "framework/qt/window_frame.h"
#include "plot_window/frame/page_setup_dlg.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_surface_input.h"
#include "plot_window/frame/plot_thread_handle.h"
#include "plot_window/frame/print_dialog_release.h"
#include "resources/resource_ids.h"

namespace {

// How long a print or the preview's page works before its progress shows.
constexpr int kProgressDelayMs = 400;

bool IsKey(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::ShortcutOverride; }

// Screen readers see the plot window as a window, not as a plain area.
QAccessibleInterface* AccessibleSurface(const QString& className, QObject* object) {
  if (className != QLatin1String(CPlotSurface::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

CPlotSurface::CPlotSurface(QWidget* pOwner, std::shared_ptr<CPlotThreadHandle> handle)
    : QWidget(pOwner, Qt::Window),
      m_pHandle(std::move(handle)),
      m_pToolBar(new QToolBar(this)),
      m_pPreviewArea(new QScrollArea(this)),
      m_pPage(new QLabel) {
  ORVANTIS_ASSERT_GUI_THREAD();
  // The window class name stays "PlotFrame"; CPlotFrame is the logic
  // behind this window, not a window.
  setObjectName(QStringLiteral("PlotFrame"));
  setWindowIcon(LoadIconResource(IDR_PLOTFRAME));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::StrongFocus);
  static std::once_flag accessible;
  std::call_once(accessible, [] { QAccessible::installFactory(&AccessibleSurface); });

  m_pToolBar->addAction(tr("&Print"), this, [this] { PostCommand(AFX_ID_PREVIEW_PRINT); });
  m_pToolBar->addAction(tr("Zoom &In"), this, [this] { PostCommand(AFX_ID_PREVIEW_ZOOMIN); });
  m_pToolBar->addAction(tr("Zoom &Out"), this, [this] { PostCommand(AFX_ID_PREVIEW_ZOOMOUT); });
  m_pToolBar->addAction(tr("&Close"), this, [this] { PostCommand(AFX_ID_PREVIEW_CLOSE); });
  m_pToolBar->setAccessibleName(tr("Print preview"));
  m_pPage->setAccessibleName(tr("Printed page"));
  m_pPage->setAlignment(Qt::AlignCenter);
  m_pPreviewArea->setWidget(m_pPage);
  m_pPreviewArea->setWidgetResizable(true);
  m_pPreviewArea->setAlignment(Qt::AlignCenter);
  m_pPreviewArea->setBackgroundRole(QPalette::Dark);
  m_pPreviewArea->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pToolBar);
  layout->addWidget(m_pPreviewArea, 1);
  m_pToolBar->hide();
  m_pPreviewArea->hide();

  m_pInput = new CPlotSurfaceInput(*this, m_pHandle);
  // Keys here are the plot window's, not the calculator's accelerators.
  CAppEventFilters::Install(*this, AppFilterRank::PlotWindow);
  m_pHandle->m_surface.Attach(this);
}

CPlotSurface::~CPlotSurface() {
  ORVANTIS_ASSERT_GUI_THREAD();
  // The input filters this widget's events, and ~QWidget still sends some:
  // it goes first.
  delete std::exchange(m_pInput, nullptr);
  m_pHandle->m_surface.Detach();
  CAppEventFilters::Remove(*this);
  if (m_pDialog) {
    // The plot frame waits for the dialog's answer: answer Cancel.
    m_pDialog->disconnect(this);
    m_pHandle->m_frame.Post(MakeEvent(CPrintDialogResult{m_dialogKind, false, {}}));
  }
}

bool CPlotSurface::event(QEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (const auto* show = PayloadOf<CShowFrame>(event)) {
    OnShowFrame(*show);
  } else if (auto* image = PayloadOf<CFrameImage>(event)) {
    OnImage(*image);
  } else if (const auto* mode = PayloadOf<CPreviewMode>(event)) {
    OnPreviewMode(mode->bOn);
  } else if (const auto* request = PayloadOf<COpenPrintDialog>(event)) {
    OnOpenPrintDialog(*request);
  } else if (const auto* progress = PayloadOf<CPrintProgress>(event)) {
    OnPrintProgress(*progress);
  } else if (PayloadOf<CCancelPrintDialog>(event) != nullptr) {
    OnCancelPrintDialog();
  } else if (const auto* help = PayloadOf<CHelpRequest>(event)) {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(help->nContext, HelpCommand::Context);
  } else if (const auto* cursor = PayloadOf<CWaitCursor>(event)) {
    setCursor(cursor->bWait ? Qt::WaitCursor : Qt::ArrowCursor);
  } else if (const auto* message = PayloadOf<CUserMessage>(event)) {
    OnUserMessage(message->strText);
  } else if (PayloadOf<CDestroySurface>(event) != nullptr) {
    OnDestroy();
  } else if (m_pInput != nullptr && m_pInput->OnFrameEvent(event)) {
  } else {
    return QWidget::event(event);
  }
  return true;
}

bool CPlotSurface::eventFilter(QObject* watched, QEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (watched == m_pPreviewArea->viewport() && event->type() == QEvent::Resize) {
    PostPreviewArea();
    return false;
  }
  if (!IsKey(event->type()) || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this) {
    return false;
  }
  auto& key = static_cast<QKeyEvent&>(*event);
  // Only the widget with the focus, or the window itself, reports a key.
  if (watched != QApplication::focusWidget() && watched != this) return false;
  if (event->type() == QEvent::KeyPress) {
    m_pHandle->m_frame.Post(MakeEvent(CKeyNote{key.key(), key.modifiers()}));
  }
  key.accept();
  return true;
}

// Opaque: the surface paints all of itself, in the preview also the ground
// under the tool bar, which paints only its buttons.
void CPlotSurface::paintEvent(QPaintEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  QPainter painter(this);
  if (m_bPreview) {
    painter.fillRect(event->rect(), palette().window());
    return;
  }
  painter.fillRect(rect(), Qt::black);
  painter.drawImage(QPointF(0, 0), m_image);
  if (m_pInput != nullptr) m_pInput->PaintOverlay(painter);
}

void CPlotSurface::resizeEvent(QResizeEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  QWidget::resizeEvent(event);
  FitPlacement();
  PostNote(CWindowNote::Kind::Size);
}

void CPlotSurface::moveEvent(QMoveEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  QWidget::moveEvent(event);
  FitPlacement();
  PostNote(CWindowNote::Kind::Move);
}

void CPlotSurface::changeEvent(QEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) PostNote(CWindowNote::Kind::Size);
}

void CPlotSurface::closeEvent(QCloseEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  // The window does not close itself: the plot thread closes it, once the
  // sampling under way has stopped.
  event->ignore();
  m_pHandle->CancelWork();
  m_pHandle->m_frame.Post(MakeEvent(CPlotMessage{WM_CLOSE, 0, 0}));
}

void CPlotSurface::PostNote(CWindowNote::Kind kind) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (!isVisible() && kind == CWindowNote::Kind::Move) return;
  const QScreen* screen = this->screen();
  CWindowNote note;
  note.kind = kind;
  note.rcWindow = frameGeometry();
  note.client = size();
  note.dDevicePixelRatio = devicePixelRatioF();
  note.nDpi = screen != nullptr ? qRound(screen->logicalDotsPerInch()) : 96;
  note.bMinimized = isMinimized();
  note.bMaximized = isMaximized();
  m_pHandle->m_frame.Post(MakeEvent(note));
}

void CPlotSurface::PostCommand(int nID) {
  ORVANTIS_ASSERT_GUI_THREAD();
  m_pHandle->m_frame.Post(MakeEvent(CPlotMessage{WM_COMMAND, static_cast<std::uintptr_t>(nID), 0}));
}

void CPlotSurface::PostPreviewArea() {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (!m_bPreview) return;
  m_pHandle->m_frame.Post(MakeEvent(CPreviewArea{m_pPreviewArea->viewport()->size(), devicePixelRatioF()}));
}

void CPlotSurface::OnShowFrame(const CShowFrame& request) {
  ORVANTIS_ASSERT_GUI_THREAD();
  setWindowTitle(request.strTitle);
  const QSize screenSize = PrimaryScreenRect().size();
  if (request.rcWindow) {
    // The rectangle includes the frame; until the window manager has framed
    // this window, the frame counts as thick as the owner's.
    const QWidget* owner = parentWidget();
    const QSize frame = owner != nullptr ? owner->frameGeometry().size() - owner->size() : QSize();
    resize((request.rcWindow->size() - frame).expandedTo(QSize(1, 1)));
    move(request.rcWindow->topLeft());
    m_rcPlacement = request.rcWindow;
  } else {
    resize(screenSize / 2);
  }
  winId();
  SetWindowClassHint(*this, objectName());
  show();
  if (QWidget* owner = parentWidget()) SetOwnerHint(*this, *owner);
  // Some window systems tell the frame at once, X11 window managers later.
  FitPlacement();
  raise();
  activateWindow();
}

// Once the window manager has framed the window, its own frame decides the
// client's size: the rectangle shown is the rectangle stored.
void CPlotSurface::FitPlacement() {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (!m_rcPlacement) return;
  const std::optional<QSize> extent = FrameExtent(*this);
  if (!extent) return;
  const QRect placement = *m_rcPlacement;
  m_rcPlacement.reset();
  if (frameGeometry() == placement) return;
  PlaceFrame(*this, placement.topLeft(), (placement.size() - *extent).expandedTo(QSize(1, 1)), false);
}

void CPlotSurface::OnImage(CFrameImage& frame) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (frame.bPreview) {
    m_previewImage = std::move(frame.image);
    m_pPage->setPixmap(QPixmap::fromImage(m_previewImage));
    return;
  }
  m_image = std::move(frame.image);
  update();
}

void CPlotSurface::OnPreviewMode(bool bOn) {
  ORVANTIS_ASSERT_GUI_THREAD();
  m_bPreview = bOn;
  m_pToolBar->setVisible(bOn);
  m_pPreviewArea->setVisible(bOn);
  if (!bOn) {
    m_previewImage = QImage();
    m_pPage->clear();
  }
  PostPreviewArea();
  update();
}

void CPlotSurface::OnOpenPrintDialog(const COpenPrintDialog& request) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (request.settings) request.settings->ApplyTo(*m_pPrinter);
  m_dialogKind = request.kind;
  QDialog* dialog = nullptr;
  if (request.kind == PrintDialogKind::Setup) {
    dialog = new CPageSetupDlg(m_pPrinter->pageLayout(), this);
  } else {
    auto* print = new QPrintDialog(m_pPrinter.get(), this);
    print->setMinMax(1, 1);
    dialog = print;
  }
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  m_pDialog = dialog;
  connect(dialog, &QDialog::finished, this, &CPlotSurface::OnDialogFinished);
  dialog->open();
}

// While the print dialog shows a dialog of its own it cannot be deleted:
// it answers Cancel now and is deleted once that dialog has closed.
void CPlotSurface::OnCancelPrintDialog() {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (!m_pDialog) return;
  if (!RunsInnerDialog(*m_pDialog)) {
    m_pDialog->reject();
    return;
  }
  QDialog* dialog = m_pDialog;
  m_pDialog = nullptr;
  dialog->disconnect(this);
  ReleasePrintDialog(*dialog, std::move(m_pPrinter));
  m_pHandle->m_frame.Post(MakeEvent(CPrintDialogResult{m_dialogKind, false, {}}));
}

void CPlotSurface::OnDialogFinished(int result) {
  ORVANTIS_ASSERT_GUI_THREAD();
  const auto* setup = qobject_cast<const CPageSetupDlg*>(m_pDialog.data());
  if (setup != nullptr && result == QDialog::Accepted)
    CPrinterSettings::ApplyPageLayout(*m_pPrinter, setup->GetPageLayout());
  CPrintDialogResult reply{m_dialogKind, result == QDialog::Accepted, CPrinterSettings::FromPrinter(*m_pPrinter)};
  m_pDialog = nullptr;
  m_pHandle->m_frame.Post(MakeEvent(std::move(reply)));
}

// The progress window stays over the plot window; it is not modal, since a
// modal child would block the calculator, its owner's owner. Its cancel
// reaches the sampling through the handle.
void CPlotSurface::OnPrintProgress(const CPrintProgress& progress) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (!progress.bPrinting) {
    if (m_pProgress) m_pProgress->deleteLater();
    m_pProgress = nullptr;
    return;
  }
  if (!m_pProgress) {
    const QString text = progress.bPreview ? tr("Preparing the preview") : tr("Printing the plot");
    m_pProgress = new QProgressDialog(text, tr("Cancel"), 0, 100, this);
    m_pProgress->setWindowTitle(progress.bPreview ? tr("Preview") : tr("Printing"));
    m_pProgress->setWindowModality(Qt::NonModal);
    m_pProgress->setAutoReset(false);
    m_pProgress->setAutoClose(false);
    // Work shorter than that shows no window.
    m_pProgress->setMinimumDuration(kProgressDelayMs);
    const std::shared_ptr<CPlotThreadHandle> handle = m_pHandle;
    connect(m_pProgress, &QProgressDialog::canceled, this, [handle] { handle->CancelPrint(); });
    connect(m_pProgress, &QDialog::rejected, this, [handle] { handle->CancelPrint(); });
  }
  if (!m_pProgress->wasCanceled()) m_pProgress->setValue(progress.nPercent);
}

void CPlotSurface::OnUserMessage(const QString& text) {
  ORVANTIS_ASSERT_GUI_THREAD();
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void CPlotSurface::OnDestroy() {
  ORVANTIS_ASSERT_GUI_THREAD();
  m_pHandle->m_surface.Detach();
  hide();
  deleteLater();
}
