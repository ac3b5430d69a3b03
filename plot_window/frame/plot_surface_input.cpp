/*
 * Turns what the user does with the mouse, context menu and file dialogs into notes posted to the
 * plot frame, and carries out what the frame sends back. Installed as an event filter on the
 * surface, it sees pointer events before the widget does and posts them through the shared handle
 * without waiting for an answer. In the other direction the surface hands it frame events, which
 * replace the overlay, fill the clipboard, or open a menu or file dialog. The overlay is kept
 * until the next one arrives and is drawn each time the surface paints its picture outside the
 * preview.
 */
#include "plot_window/frame/plot_surface_input.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "framework/qt/gui_thread.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_surface.h"
#include "plot_window/frame/plot_thread_handle.h"
#include "plot_window/plot_file_io.h"

namespace {

constexpr int kOverlayMargin = 4;

}  // namespace

// The surface is the QObject parent, so m_surface outlives this object. Without mouse tracking,
// moves would arrive only while a button is held, and the frame could not follow a hovering
// pointer.
CPlotSurfaceInput::CPlotSurfaceInput(CPlotSurface& surface, std::shared_ptr<CPlotThreadHandle> handle)
    : QObject(&surface), m_surface(surface), m_pHandle(std::move(handle)) {
  m_surface.setMouseTracking(true);
  m_surface.installEventFilter(this);
}

// Returning true ends the event here; false lets the surface handle it as well. While the preview
// is shown nothing is taken, so the frame gets no pointer notes for a picture that is not on
// screen.
bool CPlotSurfaceInput::eventFilter(QObject* watched, QEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (watched != &m_surface || m_surface.IsPreviewShown()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      const auto& mouse = static_cast<QMouseEvent&>(*event);
      using Kind = CPointerNote::Kind;
      const Kind kind = event->type() == QEvent::MouseMove          ? Kind::Move
                        : event->type() == QEvent::MouseButtonPress ? Kind::Press
                                                                    : Kind::Release;
      PostPointer({kind, mouse.position(), mouse.button(), mouse.buttons(), mouse.modifiers(), 0});
      return false;
    }
    case QEvent::Wheel: {
      const auto& wheel = static_cast<QWheelEvent&>(*event);
      // A purely horizontal scroll has no vertical delta and is left to the widget.
      if (wheel.angleDelta().y() == 0) return false;
      PostPointer({CPointerNote::Kind::Wheel, wheel.position(), Qt::NoButton, wheel.buttons(), wheel.modifiers(),
                   wheel.angleDelta().y()});
      return true;
    }
    // A leave has no position to report, so the note carries a default one and only its kind
    // counts.
    case QEvent::Leave:
      PostPointer({CPointerNote::Kind::Leave, {}, Qt::NoButton, {}, {}, 0});
      return false;
    case QEvent::ContextMenu:
      OpenMenu(static_cast<QContextMenuEvent&>(*event).globalPos());
      return true;
    default:
      return false;
  }
}

// The surface asks here after its own payload types; false sends the event on to QWidget::event.
bool CPlotSurfaceInput::OnFrameEvent(QEvent* event) {
  ORVANTIS_ASSERT_GUI_THREAD();
  if (auto* overlay = PayloadOf<CPlotOverlay>(event)) {
    // The payload is moved out, so the event must not be read for its overlay afterwards.
    m_overlay = std::move(*overlay);
    m_surface.update();
  } else if (const auto* request = PayloadOf<CFileDialogRequest>(event)) {
    OpenFileDialog(request->kind);
  } else if (const auto* image = PayloadOf<CClipboardImage>(event)) {
    QGuiApplication::clipboard()->setImage(image->image);
  } else if (PayloadOf<CShowPlotMenu>(event) != nullptr) {
    // A menu asked for without a mouse event opens at the pointer if that is over the surface,
    // else at the surface's centre.
    const QPoint inside = m_surface.mapFromGlobal(QCursor::pos());
    OpenMenu(m_surface.mapToGlobal(m_surface.rect().contains(inside) ? inside : m_surface.rect().center()));
  } else {
    return false;
  }
  return true;
}

void CPlotSurfaceInput::PaintOverlay(QPainter& painter) const {
  if (!m_overlay.rcRubberBand.isNull()) {
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_overlay.rcRubberBand);
  }
  if (m_overlay.strCoordinates.isEmpty()) return;
  const QFontMetrics metrics(painter.font());
  // The bounding rectangle is relative to the text's baseline, so only its size is used before the
  // box moves to the corner. Text measuring 100 by 16 gives a box of 108 by 24.
  QRect box = metrics.boundingRect(m_overlay.strCoordinates)
                  .adjusted(-kOverlayMargin, -kOverlayMargin, kOverlayMargin, kOverlayMargin);
  box.moveBottomLeft(m_surface.rect().bottomLeft());
  painter.fillRect(box, QColor(0, 0, 0, 200));
  painter.setPen(QColor(0xC0, 0xC0, 0xC0));
  painter.drawText(box, Qt::AlignCenter, m_overlay.strCoordinates);
}

void CPlotSurfaceInput::OpenMenu(QPoint globalPos) {
  // A frame request reaches this without passing the filter's preview check, so it is checked
  // again.
  if (m_surface.IsPreviewShown()) return;
  auto* menu = new QMenu(&m_surface);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName(tr("Plot"));
  menu->addAction(tr("&Fit All"), this, [this] { PostCommand(ID_PLOT_FIT_ALL); })->setShortcut(Qt::Key_Home);
  menu->addAction(tr("&Copy Image"), this, [this] { PostCommand(ID_PLOT_COPY_IMAGE); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  menu->addAction(tr("&Export…"), this, [this] { PostCommand(ID_PLOT_EXPORT); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  menu->addSeparator();
  menu->addAction(tr("&Save Plot…"), this, [this] { PostCommand(ID_PLOT_SAVE); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  menu->addAction(tr("&Open Plot…"), this, [this] { PostCommand(ID_PLOT_OPEN); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  menu->addSeparator();
  menu->addAction(tr("&Print"), this, [this] { PostCommand(ID_FILE_PRINT); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // The shortcuts are shown only: the keys go to the plot thread.
  for (QAction* action : menu->actions()) action->setShortcutContext(Qt::WidgetShortcut);
  // popup returns at once, so the calculator's thread keeps running; the menu deletes itself when
  // closed.
  menu->popup(globalPos);
}

void CPlotSurfaceInput::PostPointer(CPointerNote note) { m_pHandle->m_frame.Post(MakeEvent(note)); }

void CPlotSurfaceInput::PostCommand(int nID) {
  m_pHandle->m_frame.Post(MakeEvent(CPlotMessage{WM_COMMAND, static_cast<std::uintptr_t>(nID), 0}));
}

void CPlotSurfaceInput::OpenFileDialog(PlotFileKind kind) {
  // One file dialog at a time: a request made while one is open is dropped. The QPointer becomes
  // null when the dialog is deleted, which allows the next.
  if (m_pFileDialog) return;
  auto* dialog = new QFileDialog(&m_surface);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  const QString plots = PlotFileFilter();
  const QString svgFilter = tr("SVG drawing (*.svg)");
  switch (kind) {
    case PlotFileKind::Open:
      dialog->setWindowTitle(tr("Open Plot"));
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      dialog->setNameFilters({plots, tr("All files (*)")});
      break;
    case PlotFileKind::Save:
      dialog->setWindowTitle(tr("Save Plot"));
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setNameFilter(plots);
      dialog->setDefaultSuffix(QLatin1String(kPlotFileSuffix));
      break;
    case PlotFileKind::Export:
      dialog->setWindowTitle(tr("Export Plot"));
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setNameFilters({tr("PNG image (*.png)"), svgFilter});
      dialog->setDefaultSuffix(QStringLiteral("png"));
      // The suffix added to a name typed without one follows the chosen filter: "curve" becomes
      // "curve.svg" under the SVG filter and "curve.png" under the other.
      connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, svgFilter](const QString& filter) {
        dialog->setDefaultSuffix(filter == svgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
      });
      break;
  }
  // Runs only when a file is accepted, so a cancelled dialog posts nothing. A typed suffix also
  // selects SVG: "curve.SVG" under the PNG filter sets the flag.
  connect(dialog, &QFileDialog::fileSelected, this, [this, kind, dialog, svgFilter](const QString& path) {
    const bool svg = kind == PlotFileKind::Export && (dialog->selectedNameFilter() == svgFilter ||
                                                      path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive));
    m_pHandle->m_frame.Post(MakeEvent(CFileChosen{kind, path, svg}));
  });
  m_pFileDialog = dialog;
  dialog->open();
}
