#include "controls/popup_button.h"

#include <QAccessible>
#include <QMouseEvent>
#include <mutex>

#include "controls/accessible_popup_button.h"

CPopupButton::CPopupButton(QWidget* parent) : CImageButton(0, parent) {
  // This button lets the background be erased before each repaint.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  static std::once_flag accessible;
  std::call_once(accessible, [] { QAccessible::installFactory(&AccessiblePopupButton); });
}

QPoint CPopupButton::TakeClickPoint() {
  const QPoint point = mapToGlobal(m_ptClick);
  m_ptClick = QPoint(0, 0);
  return point;
}

void CPopupButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_ptClick = event->position().toPoint();
  CImageButton::mousePressEvent(event);
}
