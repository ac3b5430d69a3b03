#include "framework/gdi/pen.h"

bool CPen::CreatePen(int style, int width, COLORREF color) {
  m_bCreated = style >= PS_SOLID && style <= PS_NULL && width >= 0;
  if (m_bCreated) {
    m_nStyle = style;
    m_nWidth = width;
    m_crColor = color;
  }
  return m_bCreated;
}
