/*
 * Turns keys, mouse notes and commands into changes of the plot's visible range, and copies,
 * exports, saves and opens the plot. It works on the frame's view, document and state, and reaches
 * the surface by posting events: the file dialog, the clipboard, messages and the overlay are
 * asked for that way. Choosing a file takes two steps, AskFile posting the request and
 * OnFileChosen acting on the answer when it comes. Zooming, panning and fitting end with
 * PostOverlay, because the coordinates under the pointer change with the range.
 */
#include "plot_window/frame/plot_explorer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "framework/gdi/dc.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_frame.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_render.h"
#include "plot_window/frame/plot_thread.h"
#include "plot_window/output_file.h"
#include "plot_window/plot_file_io.h"
#include "plot_window/plot_navigation.h"

namespace {

// One step of the keys or of one wheel notch.
constexpr double kZoomStep = 0.8;
constexpr double kPanStep = 0.1;
// A wheel delta counts eighths of a degree, and a usual notch is 15 degrees: 15 * 8 = 120.
constexpr int kWheelNotch = 120;
// A smaller rectangle is a click, not a zoom.
constexpr int kLeastRubber = 4;

// Keypad keys carry KeypadModifier; without it the keypad's plus and arrows pass the same tests as
// the main keys.
Qt::KeyboardModifiers Plain(Qt::KeyboardModifiers modifiers) { return modifiers & ~Qt::KeypadModifier; }

std::optional<int> CommandOfKey(int key, Qt::KeyboardModifiers modifiers) {
  // The modifiers have to match exactly: Ctrl+Shift+C, for one, is no command.
  if (modifiers == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_C:
        return ID_PLOT_COPY_IMAGE;
      case Qt::Key_S:
        return ID_PLOT_EXPORT;
      case Qt::Key_O:
        return ID_PLOT_OPEN;
      case Qt::Key_P:
        return ID_FILE_PRINT;
      default:
        return std::nullopt;
    }
  }
  if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_S) return ID_PLOT_SAVE;
  if (modifiers == Qt::NoModifier && key == Qt::Key_Home) return ID_PLOT_FIT_ALL;
  return std::nullopt;
}

}  // namespace

// The test for a non-empty client area also protects the divisions by its width and height in
// OnPointer.
bool CPlotExplorer::CanExplore() const {
  return m_frame.m_bHasArea && !m_frame.m_bPreview && m_frame.m_busy == CPlotFrame::Busy::None && !m_frame.m_bClosing &&
         !m_frame.m_window.client.isEmpty();
}

bool CPlotExplorer::OnInitialUpdate() {
  if (!m_frame.m_view.OnInitialUpdate()) return false;
  // A range read from a file replaces the one the view has just set, once; it is then dropped, so
  // that a later fit shows the view's own range. If the view's update fails, it stays for the next
  // try.
  if (m_rcInitial) m_frame.m_view.SetRange(*m_rcInitial);
  m_rcInitial.reset();
  return true;
}

bool CPlotExplorer::OnEvent(QEvent* event) {
  if (const auto* pointer = PayloadOf<CPointerNote>(event)) {
    OnPointer(*pointer);
  } else if (const auto* chosen = PayloadOf<CFileChosen>(event)) {
    OnFileChosen(*chosen);
  } else {
    return false;
  }
  return true;
}

bool CPlotExplorer::OnKey(const CKeyNote& note) {
  const Qt::KeyboardModifiers modifiers = Plain(note.modifiers);
  if (const std::optional<int> command = CommandOfKey(note.nKey, modifiers)) {
    // The key counts as used even when the command is refused in the plot's present state.
    m_frame.OnCommand(*command);
    return true;
  }
  if (!CanExplore()) return false;
  const bool plain = modifiers == Qt::NoModifier;
  switch (note.nKey) {
    case Qt::Key_Plus:
      // Shift is allowed because many keyboards need it to type a plus.
      if (modifiers & ~Qt::ShiftModifier) return false;
      ZoomAbout(QRectF(QPointF(), m_frame.m_window.client).center(), kZoomStep);
      return true;
    case Qt::Key_Minus:
      if (!plain) return false;
      ZoomAbout(QRectF(QPointF(), m_frame.m_window.client).center(), 1 / kZoomStep);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!plain) return false;
      PanBy(note.nKey == Qt::Key_Left    ? -kPanStep
            : note.nKey == Qt::Key_Right ? kPanStep
                                         : 0,
            note.nKey == Qt::Key_Down ? -kPanStep
            : note.nKey == Qt::Key_Up ? kPanStep
                                      : 0);
      return true;
    case Qt::Key_Menu:
      if (!plain) return false;
      m_frame.m_thread.GetHandle().m_surface.Post(MakeEvent(CShowPlotMenu{}));
      return true;
    default:
      return false;
  }
}

void CPlotExplorer::OnCommand(int nID) {
  if (m_frame.m_bClosing) return;
  switch (nID) {
    case ID_PLOT_FIT_ALL:
      if (CanExplore()) Fit();
      break;
    case ID_PLOT_COPY_IMAGE:
      if (CanExplore()) CopyImage();
      break;
    case ID_PLOT_EXPORT:
      if (CanExplore()) AskFile(PlotFileKind::Export);
      break;
    case ID_PLOT_SAVE:
      // Saving and opening do not depend on a plot being on screen, so unlike the commands above
      // they are not held back by CanExplore.
      AskFile(PlotFileKind::Save);
      break;
    case ID_PLOT_OPEN:
      AskFile(PlotFileKind::Open);
      break;
    default:
      break;
  }
}

void CPlotExplorer::OnPointer(const CPointerNote& note) {
  using Kind = CPointerNote::Kind;
  if (!CanExplore()) return;
  const CXYRect& range = m_frame.m_view.GetRange();
  const QSize client = m_frame.m_window.client;
  m_pointer = note.kind == Kind::Leave ? std::nullopt : std::optional<QPointF>(note.pos);
  switch (note.kind) {
    case Kind::Press:
      if (note.button != Qt::LeftButton) break;
      m_dragFrom = note.pos;
      // Each move is measured from the press against the range held then, so the steps replace one
      // another and rounding does not add up.
      m_rcDragRange = range;
      m_bRubber = (Plain(note.modifiers) & Qt::ShiftModifier) != 0;
      m_rcRubber = QRect();
      break;
    case Kind::Move:
      if (!m_dragFrom || !(note.buttons & Qt::LeftButton)) break;
      if (m_bRubber) {
        m_rcRubber = QRectF(*m_dragFrom, note.pos).normalized().toRect();
      } else {
        const QPointF delta = note.pos - *m_dragFrom;
        // In a client 400 pixels wide showing x from 0 to 10, a drag of 40 to the right gives -40
        // / 400 * 10 = -1, so the plot follows the mouse. The y term has no minus because pixels
        // count downwards.
        const double dx = -delta.x() / client.width() * (m_rcDragRange.xMax - m_rcDragRange.xMin);
        const double dy = delta.y() / client.height() * (m_rcDragRange.yMax - m_rcDragRange.yMin);
        SetRange(PannedRange(m_rcDragRange, dx, dy));
      }
      break;
    case Kind::Release:
      if (note.button != Qt::LeftButton || !m_dragFrom) break;
      if (m_bRubber && m_rcRubber.width() >= kLeastRubber && m_rcRubber.height() >= kLeastRubber) {
        SetRange(RectRange(range, m_rcRubber, client));
      }
      m_dragFrom.reset();
      m_bRubber = false;
      m_rcRubber = QRect();
      break;
    case Kind::Wheel:
      // One notch up (120) gives 0.8, one down 0.8 to the power -1 = 1.25, and half a notch up
      // about 0.894, so two halves make one whole.
      ZoomAbout(note.pos, std::pow(kZoomStep, static_cast<double>(note.nWheelDelta) / kWheelNotch));
      break;
    case Kind::Leave:
      break;
  }
  PostOverlay();
}

void CPlotExplorer::SetRange(const CXYRect& range) { m_frame.m_view.SetRange(range); }

void CPlotExplorer::Refit() {
  CMailbox& surface = m_frame.m_thread.GetHandle().m_surface;
  surface.Post(MakeEvent(CWaitCursor{true}));
  OnInitialUpdate();
  surface.Post(MakeEvent(CWaitCursor{false}));
}

void CPlotExplorer::ZoomAbout(QPointF pos, double factor) {
  const CXYRect& range = m_frame.m_view.GetRange();
  SetRange(ZoomedRange(range, WorldAt(range, pos, m_frame.m_window.client), factor));
  PostOverlay();
}

void CPlotExplorer::PanBy(double fx, double fy) {
  const CXYRect& r = m_frame.m_view.GetRange();
  // fx and fy are fractions of the visible range: 0.1 of a range from 0 to 10 is a shift of 1.
  SetRange(PannedRange(r, fx * (r.xMax - r.xMin), fy * (r.yMax - r.yMin)));
  PostOverlay();
}

// The fit of every curve, as when the window first opened.
void CPlotExplorer::Fit() {
  Refit();
  PostOverlay();
}

void CPlotExplorer::PostOverlay() {
  CPlotOverlay overlay;
  // The whole overlay is sent each time; once the pointer has left, the text stays empty.
  if (m_pointer) {
    const CXYRect& range = m_frame.m_view.GetRange();
    const QSize client = m_frame.m_window.client;
    overlay.strCoordinates = QString::fromStdString(CoordinateText(range, WorldAt(range, *m_pointer, client), client));
  }
  overlay.rcRubberBand = m_rcRubber;
  m_frame.m_thread.GetHandle().m_surface.Post(MakeEvent(std::move(overlay)));
}

void CPlotExplorer::AskFile(PlotFileKind kind) {
  m_frame.m_thread.GetHandle().m_surface.Post(MakeEvent(CFileDialogRequest{kind}));
}

void CPlotExplorer::Tell(const QString& text) {
  m_frame.m_thread.GetHandle().m_surface.Post(MakeEvent(CUserMessage{text}));
}

void CPlotExplorer::OnFileChosen(const CFileChosen& chosen) {
  // The answer comes later than the question, so the state is tested again here.
  if (m_frame.m_bClosing) return;
  switch (chosen.kind) {
    case PlotFileKind::Save:
      Save(chosen.strPath);
      break;
    case PlotFileKind::Open:
      Open(chosen.strPath);
      break;
    case PlotFileKind::Export:
      if (CanExplore()) Export(chosen.strPath, chosen.bSvg);
      break;
  }
}

void CPlotExplorer::CopyImage() {
  const CWindowNote& window = m_frame.m_window;
  QImage image = RenderScreen(m_frame.m_view, window.client, window.dDevicePixelRatio, m_frame.m_nDpi);
  m_frame.m_thread.GetHandle().m_surface.Post(MakeEvent(CClipboardImage{std::move(image)}));
}

// The same drawing as the screen's, as pixels of the window's size or as
// vectors, made whole before the file is written.
void CPlotExplorer::Export(const QString& path, bool bSvg) {
  QBuffer drawing;
  drawing.open(QIODevice::WriteOnly);
  QString reason;
  // The file is written only when the drawing succeeded, so a failed one never reaches the path.
  const bool written = (bSvg ? WriteSvg(drawing) : WritePng(drawing)) && WriteFileWhole(path, drawing.data(), reason);
  if (!written)
    Tell(QCoreApplication::translate("CPlotExplorer", "Cannot export the plot to \"%1\".")
             .arg(QDir::toNativeSeparators(path)));
}

bool CPlotExplorer::WriteSvg(QIODevice& device) {
  const CWindowNote& window = m_frame.m_window;
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(window.client);
  // Size and view box are equal, so one unit of the drawing is one logical pixel.
  svg.setViewBox(QRect(QPoint(), window.client));
  svg.setResolution(m_frame.m_nDpi);
  svg.setTitle(QCoreApplication::translate("CPlotExplorer", "Orvantis plot"));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  {
    // The block ends the CDC's life before painter.end(), since it draws through that painter.
    CDC dc(painter);
    m_frame.m_view.Paint(dc);
  }
  return painter.end();
}

bool CPlotExplorer::WritePng(QIODevice& device) {
  const CWindowNote& window = m_frame.m_window;
  const QImage image = RenderScreen(m_frame.m_view, window.client, window.dDevicePixelRatio, m_frame.m_nDpi);
  QImageWriter writer(&device, "png");
  return writer.write(image);
}

void CPlotExplorer::Save(const QString& path) {
  if (m_frame.m_pDoc == nullptr) return;
  QString message;
  if (!WritePlotFile(path, *m_frame.m_pDoc, m_frame.m_view.GetRange(), message)) Tell(message);
}

// A file that does not open leaves the plot as it is.
void CPlotExplorer::Open(const QString& path) {
  QString message;
  std::optional<CPlotFile> file = ReadPlotFile(path, message);
  if (!file) {
    Tell(message);
    return;
  }
  if (m_frame.m_pDoc == nullptr || !m_frame.m_pDoc->ReplacePlots(std::move(file->plots))) return;
  // OnInitialUpdate uses this range in the Refit below or, when there is no area yet, at a later
  // update.
  m_rcInitial = file->range;
  if (!m_frame.m_bHasArea) return;
  Refit();
  PostOverlay();
}
