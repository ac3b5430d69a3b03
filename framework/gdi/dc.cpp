#include "framework/gdi/dc.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <utility>

namespace {

// The device's size in the coordinates a painter on it uses: images and
// pixmaps count device pixels, widgets are already in logical units.
QRect DeviceRect(const QPaintDevice& device) {
  const int type = device.devType();
  if (type != QInternal::Image && type != QInternal::Pixmap) return {0, 0, device.width(), device.height()};
  const qreal ratio = device.devicePixelRatioF();
  return {0, 0, qRound(device.width() / ratio), qRound(device.height() / ratio)};
}

bool IsRaster(const QPainter& painter) {
  return painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
}

void SwitchOffSmoothing(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace

CDC::CDC(QPaintDevice& device, const QRect& update)
    : m_pOwnPainter(std::make_unique<QPainter>()), m_bPrinting(device.devType() == QInternal::Printer) {
  Begin(device, update);
}

CDC::CDC(QPainter& painter) : m_pPainter(&painter) {
  painter.save();
  m_bRestorePainter = true;
  QPaintDevice* device = painter.device();
  m_bPrinting = device != nullptr && device->devType() == QInternal::Printer;
  if (device != nullptr) {
    m_mapping = CMapping(device->logicalDpiX(), device->logicalDpiY());
    m_rcDevice = DeviceRect(*device);
  }
  m_rcClip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() & m_rcDevice : m_rcDevice;
  m_bRaster = IsRaster(painter);
  SwitchOffSmoothing(painter);
  RealizeFont();
}

CDC::CDC() : m_pOwnPainter(std::make_unique<QPainter>()), m_bMemory(true) {
  m_bmpDefault.CreateBitmap(1, 1);
  m_pBitmap = nullptr;
  SelectObject(&m_bmpDefault);
  RealizeFont();
}

CDC::~CDC() {
  if (m_pPainter != nullptr) {
    StrokeJoinedLines();
    if (m_bRestorePainter) m_pPainter->restore();
  }
  // The painter may paint into a bitmap member; end it before they go.
  if (m_pOwnPainter != nullptr && m_pOwnPainter->isActive()) m_pOwnPainter->end();
}

void CDC::Begin(QPaintDevice& device, const QRect& update) {
  m_mapping = CMapping(device.logicalDpiX(), device.logicalDpiY());
  m_rcDevice = DeviceRect(device);
  m_rcClip = update.isEmpty() ? m_rcDevice : update & m_rcDevice;
  if (device.devType() == QInternal::Image) {
    const auto format = static_cast<const QImage&>(device).format();
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) m_nNumColors = 2;
  }
  if (m_pOwnPainter->begin(&device)) {
    m_pPainter = m_pOwnPainter.get();
    m_bRaster = IsRaster(*m_pPainter);
    SwitchOffSmoothing(*m_pPainter);
    m_pPainter->setClipRect(m_rcClip);
    if (device.devType() == QInternal::Image) m_pixels = CPixelFill::For(static_cast<QImage&>(device));
  } else {
    m_pPainter = nullptr;
  }
  RealizeFont();
}

bool CDC::CreateCompatibleDC(const CDC* pDC) {
  if (!m_bMemory) return false;
  if (pDC != nullptr) m_mapping = CMapping(pDC->m_mapping.GetDpiX(), pDC->m_mapping.GetDpiY());
  RealizeFont();
  return true;
}

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
    case HORZRES:
      return m_rcDevice.width();
    case VERTRES:
      return m_rcDevice.height();
    case NUMCOLORS:
      return m_nNumColors;
    case LOGPIXELSX:
      return m_mapping.GetDpiX();
    case LOGPIXELSY:
      return m_mapping.GetDpiY();
    default:
      return 0;
  }
}

void CDC::SetLineStrokes(LineStrokes strokes) {
  if (m_pPainter != nullptr) StrokeJoinedLines();
  m_lineStrokes = strokes;
}

int CDC::SetMapMode(int mode) {
  const int previous = m_mapping.SetMapMode(mode);
  if (previous != 0) RealizeFont();
  m_ptCurrentDevice = LPtoDP(m_ptCurrent);
  return previous;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  const CPoint previous = m_mapping.SetWindowOrg({x, y});
  m_ptCurrentDevice = LPtoDP(m_ptCurrent);
  return previous;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  const CPoint previous = m_mapping.SetViewportOrg({x, y});
  m_ptCurrentDevice = LPtoDP(m_ptCurrent);
  return previous;
}

CPen* CDC::SelectObject(CPen* pPen) {
  if (pPen == nullptr || !pPen->IsCreated()) return nullptr;
  CPen* previous = m_pPen;
  m_pPen = pPen;
  m_pen = *pPen;
  return previous;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (pBrush == nullptr || !pBrush->IsCreated()) return nullptr;
  CBrush* previous = m_pBrush;
  m_pBrush = pBrush;
  m_brush = *pBrush;
  return previous;
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (pFont == nullptr || !pFont->IsCreated()) return nullptr;
  CFont* previous = m_pFont;
  m_pFont = pFont;
  m_logFont = pFont->GetLogFont();
  RealizeFont();
  return previous;
}

// Only a memory context selects bitmaps; it then paints into the bitmap.
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  if (pBitmap == nullptr || !m_bMemory) return nullptr;
  CBitmap* previous = m_pBitmap;
  if (m_pOwnPainter->isActive()) m_pOwnPainter->end();
  m_pBitmap = pBitmap;
  m_pPainter = nullptr;
  m_pixels = {};
  m_rcDevice = QRect();
  m_rcClip = QRect();
  if (pBitmap->IsCreated() && m_pOwnPainter->begin(&pBitmap->GetImage())) {
    m_pPainter = m_pOwnPainter.get();
    m_bRaster = IsRaster(*m_pPainter);
    SwitchOffSmoothing(*m_pPainter);
    m_pixels = CPixelFill::For(pBitmap->GetImage());
    m_rcDevice = QRect(QPoint(0, 0), pBitmap->GetImage().size());
    m_rcClip = m_rcDevice;
  }
  return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_crText, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_crBack, color); }

int CDC::SetBkMode(int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(m_nBkMode, mode);
}

unsigned CDC::SetTextAlign(unsigned align) { return std::exchange(m_nTextAlign, align); }

CRect CDC::GetClipBox() const {
  return DPtoLP(
      CRect{m_rcClip.left(), m_rcClip.top(), m_rcClip.left() + m_rcClip.width(), m_rcClip.top() + m_rcClip.height()});
}

bool CDC::IntersectClipRect(const CRect& logical) {
  m_rcClip &= ToDevice(logical);
  if (m_pPainter != nullptr) {
    StrokeJoinedLines();
    m_pPainter->setClipRect(m_rcClip, Qt::IntersectClip);
  }
  return !m_rcClip.isEmpty();
}

QRect CDC::ToDevice(const CRect& logical) const {
  CRect r = LPtoDP(logical);
  r.NormalizeRect();
  return {r.left, r.top, r.Width(), r.Height()};
}
