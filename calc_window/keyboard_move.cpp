#include "calc_window/keyboard_move.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "framework/qt/app_event_filters.h"

namespace {

constexpr int kStep = 8;

}  // namespace

CKeyboardMove::CKeyboardMove(QWidget& window) : m_window(window) {}

CKeyboardMove::~CKeyboardMove() {
  if (m_bMoving) End(true);
}

void CKeyboardMove::Start() {
  if (m_bMoving) return;
  m_bMoving = true;
  m_ptStart = m_window.pos();
  // Before every other application filter: no key is anyone else's now.
  CAppEventFilters::Install(*this, AppFilterRank::WindowMove);
  m_window.grabKeyboard();
  QApplication::setOverrideCursor(Qt::SizeAllCursor);
}

bool CKeyboardMove::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
      event->accept();
      return true;
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      OnKey(key.key(), key.modifiers().testFlag(Qt::ControlModifier));
      return true;
    }
    case QEvent::MouseButtonPress:
      End(true);
      return true;
    case QEvent::WindowDeactivate:
      End(true);
      return false;
    default:
      return false;
  }
}

void CKeyboardMove::OnKey(int nKey, bool bFine) {
  const int step = bFine ? 1 : kStep;
  switch (nKey) {
    case Qt::Key_Left:
      m_window.move(m_window.pos() + QPoint(-step, 0));
      break;
    case Qt::Key_Right:
      m_window.move(m_window.pos() + QPoint(step, 0));
      break;
    case Qt::Key_Up:
      m_window.move(m_window.pos() + QPoint(0, -step));
      break;
    case Qt::Key_Down:
      m_window.move(m_window.pos() + QPoint(0, step));
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      End(true);
      break;
    case Qt::Key_Escape:
      End(false);
      break;
    default:
      break;
  }
}

void CKeyboardMove::End(bool bKeep) {
  m_bMoving = false;
  CAppEventFilters::Remove(*this);
  m_window.releaseKeyboard();
  QApplication::restoreOverrideCursor();
  if (!bKeep) m_window.move(m_ptStart);
}
