#include "controls/frame_button.h"

#include <QPainter>

#include "controls/button_brushes.h"
#include "framework/gdi/dc.h"

namespace {

CButtonBrushes MakeBrushes() {
  CButtonBrushes brushes;
  brushes.black.CreateStockObject(BLACK_BRUSH);
  brushes.white.CreateStockObject(WHITE_BRUSH);
  brushes.gray.CreateStockObject(GRAY_BRUSH);
  brushes.lightGray.CreateStockObject(LTGRAY_BRUSH);
  return brushes;
}

void Strip(CDC& dc, int left, int top, int right, int bottom) {
  dc.PatBlt(left, top, right - left, bottom - top, PATCOPY);
}

// The upper-left side of a bevel: left and top strips.
void PaintUpperLeft(CDC& dc, const CRect& rc, int w) {
  Strip(dc, rc.left, rc.top + w, rc.left + w, rc.bottom - w);
  Strip(dc, rc.left, rc.top, rc.right - w, rc.top + w);
}

// The lower-right side of a bevel: right and bottom strips.
void PaintLowerRight(CDC& dc, const CRect& rc, int w) {
  Strip(dc, rc.right - w, rc.top + w, rc.right, rc.bottom - w);
  Strip(dc, rc.left + w, rc.bottom - w, rc.right, rc.bottom);
}

}  // namespace

CButtonBrushes& ButtonBrushes() {
  static CButtonBrushes brushes = MakeBrushes();
  return brushes;
}

CFrameButton::CFrameButton(QWidget* parent) : QAbstractButton(parent) {
  ButtonBrushes();
  // The button paints every pixel itself: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFrameButton::PaintFrame(CDC& dc, const CRect& rc, int w) {
  Strip(dc, rc.left, rc.top, rc.right - w, rc.top + w);
  Strip(dc, rc.right - w, rc.top, rc.right, rc.bottom - w);
  Strip(dc, rc.left + w, rc.bottom - w, rc.right, rc.bottom);
  Strip(dc, rc.left, rc.top + w, rc.left + w, rc.bottom);
}

void CFrameButton::DrawItem(CDC& dc, const CRect& rcItem, bool bPressed, bool bFocused, bool bDisabled) {
  CButtonBrushes& brushes = ButtonBrushes();
  CBrush& black = brushes.black;
  CBrush& white = brushes.white;
  CBrush& gray = brushes.gray;
  CBrush& lightGray = brushes.lightGray;

  CRect rc = rcItem;
  CBrush* pOldBrush = dc.SelectObject(&black);
  PaintFrame(dc, rc, m_nBorder);
  rc.DeflateRect(m_nBorder);

  dc.SelectObject(bPressed ? &gray : &white);
  PaintUpperLeft(dc, rc, m_nBevel);
  dc.SelectObject(bPressed ? &white : &gray);
  PaintLowerRight(dc, rc, m_nBevel);

  dc.SelectObject(&lightGray);
  Strip(dc, rc.right - m_nBevel, rc.top, rc.right, rc.top + m_nBevel);
  Strip(dc, rc.left, rc.bottom - m_nBevel, rc.left + m_nBevel, rc.bottom);
  rc.DeflateRect(m_nBevel);
  PaintFrame(dc, rc, 2 * m_nFocusGap);

  if (bFocused) {
    rc.DeflateRect(m_nFocusGap);
    dc.DrawFocusRect(rc);
    rc.DeflateRect(m_nFocusGap);
  } else {
    rc.DeflateRect(2 * m_nFocusGap);
  }
  DrawFace(dc, rc.left, rc.top, rc.right, rc.bottom, bDisabled);
  if (pOldBrush) dc.SelectObject(pOldBrush);
}

void CFrameButton::paintEvent(QPaintEvent* /*event*/) {
  // Through a painter of our own: it knows the widget's size in logical
  // pixels at any device pixel ratio, and Qt clips it to the update region.
  QPainter painter(this);
  CDC dc(painter);
  DrawItem(dc, CRect{0, 0, width(), height()}, isDown(), hasFocus(), !isEnabled());
}
