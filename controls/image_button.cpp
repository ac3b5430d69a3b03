#include "controls/image_button.h"

#include <algorithm>

#include "controls/button_brushes.h"
#include "framework/gdi/dc.h"
#include "framework/qt/resource_loader.h"

namespace {

bool LoadInto(CBitmap& bitmap, int nBitmapID) {
  bitmap.DeleteObject();
  return nBitmapID != 0 && bitmap.Attach(LoadBitmapImage(nBitmapID));
}

}  // namespace

CImageButton::CImageButton(int nBitmapID, QWidget* parent) : CFrameButton(parent) {
  if (nBitmapID != 0) SetBitmap(nBitmapID, false);
}

bool CImageButton::SetBitmap(int nBitmapID, bool bRedraw) {
  m_bHasFace = LoadInto(m_bmpFace, nBitmapID);
  m_nFaceID = m_bHasFace ? nBitmapID : 0;
  if (m_bHasFace) {
    const CSize size = m_bmpFace.GetSize();
    m_nBmpWidth = size.cx;
    m_nBmpHeight = size.cy;
  }
  if (bRedraw) update();
  return m_bHasFace;
}

bool CImageButton::SetDisabledBitmap(int nBitmapID, bool bRedraw) {
  m_bHasDisabled = LoadInto(m_bmpDisabled, nBitmapID);
  if (bRedraw) update();
  return m_bHasDisabled;
}

QSize CImageButton::sizeHint() const {
  const int frame = 2 * (m_nBorder + m_nBevel + 2 * m_nFocusGap + m_nBorder);
  return {m_nBmpWidth + frame, m_nBmpHeight + frame};
}

void CImageButton::DrawFace(CDC& dc, int left, int top, int right, int bottom, bool bDisabled) {
  CButtonBrushes& brushes = ButtonBrushes();
  CBrush& outline = bDisabled ? brushes.gray : brushes.black;
  CRect rc{left, top, right, bottom};
  if (!m_bHasFace) {
    dc.SelectObject(&outline);
    PaintFrame(dc, rc, m_nBorder);
    rc.DeflateRect(m_nBorder);
    dc.SelectObject(bDisabled ? &brushes.lightGray : &brushes.white);
    dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    return;
  }

  const int dx = rc.Width() - m_nBmpWidth - 2 * m_nBorder;
  const int dy = rc.Height() - m_nBmpHeight - 2 * m_nBorder;
  if (dx > 0 || dy > 0) {
    dc.SelectObject(&brushes.lightGray);
    PaintFrame(dc, rc, (std::max(dx, dy) + 1) / 2);
  }
  const int slackX = std::max(dx, 0);
  const int slackY = std::max(dy, 0);
  rc.OffsetRect(slackX / 2, slackY / 2);
  rc.right -= slackX;
  rc.bottom -= slackY;

  dc.SelectObject(&outline);
  PaintFrame(dc, rc, m_nBorder);
  rc.DeflateRect(m_nBorder);

  CDC memDC;
  memDC.CreateCompatibleDC(&dc);
  CBitmap* pBitmap = bDisabled && m_bHasDisabled ? &m_bmpDisabled : &m_bmpFace;
  CBitmap* pOldBitmap = memDC.SelectObject(pBitmap);
  // A bitmap larger than its box shows its middle part.
  dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memDC, -std::min(dx, 0) / 2, -std::min(dy, 0) / 2, SRCCOPY);
  memDC.SelectObject(pOldBitmap);
}
