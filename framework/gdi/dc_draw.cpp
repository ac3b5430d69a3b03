#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include <QPainter>

#include "framework/gdi/dc.h"

namespace {

// Runs of a one-pixel pen, in pixels: on, off, on, off, ...
std::span<const int> DashPattern(int style) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    default:
      return {};
  }
}

// Lines longer than this are clipped before they are drawn pixel by pixel.
constexpr long long kFarLine = 1LL << 30;

QColor ToQColor(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }

// Clips the segment a-b to the rectangle (Liang-Barsky); t0 and t1 become
// the fractions of the segment that lie inside. False when nothing does.
bool ClipSegment(QPointF a, QPointF b, const QRectF& box, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  return t0 <= t1;
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) { return std::exchange(m_ptCurrent, CPoint{x, y}); }

bool CDC::LineTo(int x, int y) {
  const CPoint from = LPtoDP(m_ptCurrent);
  const CPoint to = LPtoDP(CPoint{x, y});
  m_ptCurrent = {x, y};
  if (m_pPainter == nullptr) return false;
  if (m_pen.GetStyle() == PS_NULL || from == to) return true;
  const int width = DevicePenWidth();
  if (width == 1 && m_bRaster) {
    DrawPixelLine(from, to);
  } else {
    DrawPenLine(from, to, width);
  }
  return true;
}

int CDC::DevicePenWidth() const {
  const int width = m_pen.GetWidth();
  if (width == 0) return 1;
  return std::max(1, std::abs(LPtoDP(CSize{width, 0}).cx));
}

// A one-pixel line on a raster device, pixel by pixel as the pattern
// says, in runs of pixels that share a row or a column. Only the part whose
// major coordinate lies inside the clip is visited.
void CDC::DrawPixelLine(CPoint from, CPoint to) {
  long long phase = 0;
  if (std::abs(static_cast<long long>(to.x) - from.x) >= kFarLine ||
      std::abs(static_cast<long long>(to.y) - from.y) >= kFarLine) {
    // Far ends would overflow the exact arithmetic below: clip them first.
    const QRectF box = QRectF(m_rcClip).adjusted(-2, -2, 2, 2);
    double t0 = 0.0;
    double t1 = 1.0;
    if (!ClipSegment(QPointF(from.x, from.y), QPointF(to.x, to.y), box, t0, t1)) return;
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    phase = std::llround(std::max(std::abs(dx), std::abs(dy)) * t0);
    const CPoint a{static_cast<int>(std::lround(from.x + dx * t0)), static_cast<int>(std::lround(from.y + dy * t0))};
    const CPoint b{static_cast<int>(std::lround(from.x + dx * t1)), static_cast<int>(std::lround(from.y + dy * t1))};
    from = a;
    to = b;
  }
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const long long dMajor = xMajor ? dx : dy;
  const long long dMinor = xMajor ? dy : dx;
  const long long length = std::abs(dMajor);
  if (length == 0) return;
  const long long step = dMajor > 0 ? 1 : -1;
  const long long major0 = xMajor ? from.x : from.y;
  const long long minor0 = xMajor ? from.y : from.x;
  const long long clipLo = xMajor ? m_rcClip.left() : m_rcClip.top();
  const long long clipHi = clipLo + (xMajor ? m_rcClip.width() : m_rcClip.height());
  // Pixel offsets along the line whose major coordinate is inside: [first, last).
  const long long first = std::max(0LL, step > 0 ? clipLo - major0 : major0 - (clipHi - 1));
  const long long last = std::min(length, step > 0 ? clipHi - major0 : major0 - clipLo + 1);
  if (first >= last) return;

  const std::span<const int> pattern = DashPattern(m_pen.GetStyle());
  long long period = 0;
  for (const int run : pattern) period += run;
  // 0 for a pixel of the pen, 1 for a gap, 2 for a gap left alone.
  const auto kindAt = [&](long long i) {
    if (period == 0) return 0;
    long long pos = (i + phase) % period;
    std::size_t k = 0;
    while (pos >= pattern[k]) pos -= pattern[k++];
    if (k % 2 == 0) return 0;
    return m_nBkMode == OPAQUE ? 1 : 2;
  };
  const auto minorAt = [&](long long i) {
    const long long num = 2 * i * dMinor * step;
    const long long den = 2 * length;
    return minor0 + (num >= 0 ? (num + length) / den : -((-num + length) / den));
  };
  const QColor colors[] = {ToQColor(m_pen.GetColor()), ToQColor(m_crBack)};
  const auto fillRun = [&](long long runFirst, long long runLast, long long minor, int kind) {
    if (kind == 2) return;
    const long long a = major0 + step * runFirst;
    const long long b = major0 + step * runLast;
    const int lo = static_cast<int>(std::min(a, b));
    const int n = static_cast<int>(runLast - runFirst + 1);
    const int at = static_cast<int>(minor);
    m_pPainter->fillRect(xMajor ? QRect(lo, at, n, 1) : QRect(at, lo, 1, n), colors[kind]);
  };
  long long runFirst = first;
  long long runMinor = minorAt(first);
  int runKind = kindAt(first);
  for (long long i = first + 1; i < last; ++i) {
    const long long minor = minorAt(i);
    const int kind = kindAt(i);
    if (minor != runMinor || kind != runKind) {
      fillRun(runFirst, i - 1, runMinor, runKind);
      runFirst = i;
      runMinor = minor;
      runKind = kind;
    }
  }
  fillRun(runFirst, last - 1, runMinor, runKind);
}

void CDC::DrawPenLine(CPoint from, CPoint to, int width) {
  const double centre = width % 2 == 1 ? 0.5 : 0.0;
  const QPointF a(from.x + centre, from.y + centre);
  const QPointF b(to.x + centre, to.y + centre);
  // Far-away ends are clipped here, where doubles keep them exact.
  const QRectF box = QRectF(m_rcClip).adjusted(-width - 2, -width - 2, width + 2, width + 2);
  double t0 = 0.0;
  double t1 = 1.0;
  if (!ClipSegment(a, b, box, t0, t1)) return;
  const QPointF d = b - a;
  const QPointF p0 = a + d * t0;
  const QPointF p1 = a + d * t1;

  QPen pen(ToQColor(m_pen.GetColor()), width);
  pen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
  const std::span<const int> pattern = width == 1 ? DashPattern(m_pen.GetStyle()) : std::span<const int>{};
  if (!pattern.empty()) {
    pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
    pen.setDashOffset(std::hypot(d.x(), d.y()) * t0);
    m_pPainter->setBackgroundMode(m_nBkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_pPainter->setBackground(ToQColor(m_crBack));
  }
  m_pPainter->setPen(pen);
  m_pPainter->drawLine(p0, p1);
}

void CDC::FillDevice(const QRect& rect, const CBrush& brush) {
  if (m_pPainter == nullptr || rect.isEmpty()) return;
  switch (brush.GetKind()) {
    case CBrush::Kind::solid:
      m_pPainter->fillRect(rect, ToQColor(brush.GetColor()));
      break;
    case CBrush::Kind::pattern:
      m_pPainter->setBrushOrigin(0, 0);
      m_pPainter->fillRect(rect, QBrush(brush.GetPattern()));
      break;
    case CBrush::Kind::none:
    case CBrush::Kind::hollow:
      break;
  }
}

void CDC::FillRect(const CRect& logical, const CBrush* pBrush) {
  if (pBrush != nullptr) FillDevice(ToDevice(logical), *pBrush);
}

void CDC::FillSolidRect(const CRect& logical, COLORREF color) { FillDevice(ToDevice(logical), CBrush(color)); }

bool CDC::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
  if (rop != PATCOPY || m_pPainter == nullptr) return false;
  FillDevice(ToDevice(CRect{x, y, x + width, y + height}), m_brush);
  return true;
}

void CDC::DrawFocusRect(const CRect& logical) {
  const QRect r = ToDevice(logical);
  if (m_pPainter == nullptr || r.isEmpty()) return;
  const int left = r.left();
  const int top = r.top();
  const int right = left + r.width() - 1;
  const int bottom = top + r.height() - 1;
  m_pPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const auto invert = [&](int x, int y) {
    if ((x + y) % 2 == 0) m_pPainter->fillRect(QRect(x, y, 1, 1), Qt::white);
  };
  for (int x = left; x <= right; ++x) {
    invert(x, top);
    if (bottom > top) invert(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    invert(left, y);
    if (right > left) invert(right, y);
  }
  m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* pSrcDC, int xSrc, int ySrc, std::uint32_t rop) {
  if (rop != SRCCOPY || m_pPainter == nullptr || pSrcDC == nullptr || !pSrcDC->m_bMemory ||
      pSrcDC->m_pBitmap == nullptr || !pSrcDC->m_pBitmap->IsCreated()) {
    return false;
  }
  const QRect target = ToDevice(CRect{x, y, x + width, y + height});
  const QRect source = pSrcDC->ToDevice(CRect{xSrc, ySrc, xSrc + width, ySrc + height});
  m_pPainter->drawImage(target, pSrcDC->m_pBitmap->GetImage(), source);
  return true;
}
