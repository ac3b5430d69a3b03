#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <utility>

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

QColor ToQColor(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }
QRgb ToQRgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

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

// A one-pixel line in the frame of its major axis: x when it runs at most
// 45 degrees from the horizontal, y otherwise. Pixel i, 0 <= i < length,
// lies at major0 + step * i; the end point itself is left out.
struct MajorAxisLine {
  bool xMajor = true;
  long long major0 = 0;
  long long minor0 = 0;
  long long step = 1;
  long long length = 0;
  bool minorUp = true;          // the minor coordinate grows along the line
  unsigned long long rise = 0;  // |minor change| over the whole line
};

MajorAxisLine AlongMajorAxis(CPoint from, CPoint to) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  MajorAxisLine line;
  line.xMajor = std::abs(dx) >= std::abs(dy);
  const long long dMajor = line.xMajor ? dx : dy;
  const long long dMinor = line.xMajor ? dy : dx;
  line.major0 = line.xMajor ? from.x : from.y;
  line.minor0 = line.xMajor ? from.y : from.x;
  line.step = dMajor >= 0 ? 1 : -1;
  line.length = std::abs(dMajor);
  line.minorUp = dMinor >= 0;
  line.rise = static_cast<unsigned long long>(std::abs(dMinor));
  return line;
}

// The minor coordinate of the pixels, run by run: the pixel nearest to the
// ideal line, and where the line passes exactly halfway between two, the
// one with the smaller coordinate (the upper or the left one). Pixel i lies
// floor((i * rise + bias) / length) from minor0, in the line's minor
// direction; a run is a stretch of pixels at the same offset. The next run
// starts at ceil(N / rise) with N = (offset + 1) * length - bias, kept as
// quotient and remainder of rise. All factors are below 2^32, so every
// product fits in 64 bits.
unsigned long long MinorBias(const MajorAxisLine& line) {
  const auto length = static_cast<unsigned long long>(line.length);
  return line.minorUp ? (length + 1) / 2 - 1 : length / 2;
}

class MinorRuns {
 public:
  MinorRuns(const MajorAxisLine& line, long long first)
      : m_line(line), m_nLength(static_cast<unsigned long long>(line.length)), m_nBias(MinorBias(line)) {
    // An unclipped line starts at offset 0 (the bias is below the length).
    if (first != 0) m_nOffset = (static_cast<unsigned long long>(first) * line.rise + m_nBias) / m_nLength;
    if (line.rise == 0) return;
    Divide((m_nOffset + 1) * m_nLength - m_nBias, m_nQuotient, m_nRemainder);
    Divide(m_nLength, m_nLengthQuotient, m_nLengthRemainder);
  }

  [[nodiscard]] long long Minor() const {
    const auto offset = static_cast<long long>(m_nOffset);
    return m_line.minorUp ? m_line.minor0 + offset : m_line.minor0 - offset;
  }

  // The first pixel of the next run.
  [[nodiscard]] long long NextRun() const {
    if (m_line.rise == 0) return m_line.length;
    return static_cast<long long>(m_nQuotient + (m_nRemainder > 0 ? 1 : 0));
  }

  void Next() {
    ++m_nOffset;
    m_nQuotient += m_nLengthQuotient;
    m_nRemainder += m_nLengthRemainder;
    if (m_nRemainder >= m_line.rise) {
      m_nRemainder -= m_line.rise;
      ++m_nQuotient;
    }
  }

 private:
  // n / rise and n % rise; in 32 bits where they fit, which is faster.
  void Divide(unsigned long long n, unsigned long long& quotient, unsigned long long& remainder) const {
    if (n <= std::numeric_limits<std::uint32_t>::max()) {
      const auto n32 = static_cast<std::uint32_t>(n);
      const auto rise32 = static_cast<std::uint32_t>(m_line.rise);
      quotient = n32 / rise32;
      remainder = n32 % rise32;
    } else {
      quotient = n / m_line.rise;
      remainder = n % m_line.rise;
    }
  }

  const MajorAxisLine& m_line;
  unsigned long long m_nLength;
  unsigned long long m_nBias;
  unsigned long long m_nOffset = 0;
  unsigned long long m_nQuotient = 0;
  unsigned long long m_nRemainder = 0;
  unsigned long long m_nLengthQuotient = 0;
  unsigned long long m_nLengthRemainder = 0;
};

// Pen and gap runs of a style pattern, counted from the line's first
// pixel, so a clipped line keeps the pattern of the whole one.
class PatternRuns {
 public:
  PatternRuns(std::span<const int> pattern, long long first) : m_pattern(pattern) {
    if (m_pattern.empty()) return;
    long long pos = 0;
    if (first != 0) {
      long long period = 0;
      for (const int run : m_pattern) period += run;
      pos = first % period;
    }
    while (pos >= m_pattern[m_nRun]) pos -= m_pattern[m_nRun++];
    m_nEnd = first - pos + m_pattern[m_nRun];
  }

  [[nodiscard]] bool IsGap() const { return m_nRun % 2 == 1; }
  // The first pixel after the current run.
  [[nodiscard]] long long End() const { return m_nEnd; }

  void Next() {
    m_nRun = (m_nRun + 1) % m_pattern.size();
    m_nEnd += m_pattern[m_nRun];
  }

 private:
  std::span<const int> m_pattern;
  std::size_t m_nRun = 0;
  long long m_nEnd = std::numeric_limits<long long>::max();
};

// How far pixel i lies from minor0 in the line's minor direction, and the
// remainder of the division that says so: i * rise + bias over the length.
std::pair<unsigned long long, unsigned long long> MinorOffset(const MajorAxisLine& line, long long i) {
  const unsigned long long bias = MinorBias(line);
  // The first pixel is at offset 0, as the bias is below the length.
  if (i == 0) return {0, bias};
  const unsigned long long n = static_cast<unsigned long long>(i) * line.rise + bias;
  const auto length = static_cast<unsigned long long>(line.length);
  if (n <= std::numeric_limits<std::uint32_t>::max()) {
    // In 32 bits, which divide faster.
    const auto n32 = static_cast<std::uint32_t>(n);
    const auto length32 = static_cast<std::uint32_t>(length);
    return {n32 / length32, n32 % length32};
  }
  return {n / length, n % length};
}

// Pixel by pixel through the image's memory, for a line whose pixels all
// lie in the image: the minor offset of pixel i, floor((i * rise + bias) /
// length), is carried from pixel to pixel as its remainder, which grows by
// rise and moves the line one step along the minor axis each time it
// reaches the length.
class PixelWalk {
 public:
  PixelWalk(const CPixelFill& pixels, const MajorAxisLine& line, long long first)
      : m_pBits(pixels.GetBits()), m_nRise(line.rise), m_nLength(static_cast<unsigned long long>(line.length)) {
    const qsizetype stride = pixels.GetStride();
    const qsizetype minorStep = line.minorUp ? 1 : -1;
    m_nMajorStep = line.xMajor ? line.step : line.step * stride;
    m_nMinorStep = line.xMajor ? minorStep * stride : minorStep;
    const auto [quotient, rest] = MinorOffset(line, first);
    m_nRest = rest;
    const auto offset = static_cast<qsizetype>(quotient);
    const qsizetype major = line.major0 + line.step * first;
    const qsizetype minor = line.minorUp ? line.minor0 + offset : line.minor0 - offset;
    m_nAt = line.xMajor ? minor * stride + major : major * stride + minor;
  }

  // Sets the next count pixels.
  void Set(long long count, QRgb color) {
    for (; count > 0; --count) {
      m_pBits[m_nAt] = color;
      Step();
    }
  }
  void Skip(long long count) {
    for (; count > 0; --count) Step();
  }

 private:
  void Step() {
    m_nAt += m_nMajorStep;
    m_nRest += m_nRise;
    const bool carry = m_nRest >= m_nLength;
    m_nRest -= carry ? m_nLength : 0;
    m_nAt += carry ? m_nMinorStep : 0;
  }

  QRgb* m_pBits;
  unsigned long long m_nRise;
  unsigned long long m_nLength;
  qsizetype m_nMajorStep = 0;
  qsizetype m_nMinorStep = 0;
  unsigned long long m_nRest = 0;
  qsizetype m_nAt = 0;
};

// The minor coordinate of pixel i of the line.
long long MinorAt(const MajorAxisLine& line, long long i) {
  const auto offset = static_cast<long long>(MinorOffset(line, i).first);
  return line.minorUp ? line.minor0 + offset : line.minor0 - offset;
}

// The pixel offsets [first, last) of the line whose major coordinate lies
// inside the clip.
std::pair<long long, long long> ClippedSpan(const MajorAxisLine& line, const QRect& clip) {
  const long long lo = line.xMajor ? clip.left() : clip.top();
  const long long hi = lo + (line.xMajor ? clip.width() : clip.height());
  const long long first = std::max(0LL, line.step > 0 ? lo - line.major0 : line.major0 - (hi - 1));
  const long long last = std::min(line.length, line.step > 0 ? hi - line.major0 : line.major0 - lo + 1);
  return {first, last};
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) {
  m_ptCurrentDevice = LPtoDP(CPoint{x, y});
  return std::exchange(m_ptCurrent, CPoint{x, y});
}

bool CDC::LineTo(int x, int y) {
  // A line to the current position sets no pixel: no need to map it.
  if (CPoint{x, y} == m_ptCurrent) return m_pPainter != nullptr;
  const CPoint from = m_ptCurrentDevice;
  const CPoint to = LPtoDP(CPoint{x, y});
  m_ptCurrent = {x, y};
  m_ptCurrentDevice = to;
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

int CDC::DevicePenWidth() {
  const int width = m_pen.GetWidth();
  if (width == 0) return 1;
  // Every segment asks; the answer changes with the pen and the mapping.
  const CPenWidthKey key{width, m_mapping.GetMapMode(), m_mapping.GetDpiX()};
  if (key != m_penWidthKey) {
    m_penWidthKey = key;
    m_nDevicePenWidth = std::max(1, std::abs(LPtoDP(CSize{width, 0}).cx));
  }
  return m_nDevicePenWidth;
}

void CDC::FillPixels(const QRect& rect, QRgb color) {
  if (m_pixels.IsDirect()) {
    m_pixels.Fill(rect, color);
  } else {
    m_pPainter->fillRect(rect, QColor::fromRgb(color));
  }
}

// A one-pixel line on a raster device, pixel by pixel as the pattern
// says, in runs of pixels that share a row or a column. Only the part whose
// major coordinate lies inside the clip is visited; it sets the same pixels
// there as the whole line would.
void CDC::DrawPixelLine(CPoint from, CPoint to) {
  const MajorAxisLine line = AlongMajorAxis(from, to);
  const auto [first, last] = ClippedSpan(line, m_rcClip);
  if (first >= last) return;
  const long long minorLo = line.xMajor ? m_rcClip.top() : m_rcClip.left();
  const long long minorHi = minorLo + (line.xMajor ? m_rcClip.height() : m_rcClip.width());
  const QRgb pen = ToQRgb(m_pen.GetColor());
  const QRgb gap = ToQRgb(m_crBack);
  const bool fillGaps = m_nBkMode == OPAQUE;
  const std::span<const int> style = DashPattern(m_pen.GetStyle());
  // The minor coordinate runs one way, so the ends of the span bound it.
  const long long minorFirst = MinorAt(line, first);
  const long long minorLast = MinorAt(line, last - 1);
  if (std::max(minorFirst, minorLast) < minorLo || std::min(minorFirst, minorLast) >= minorHi) return;
  const auto inside = [&](long long minor) { return minor >= minorLo && minor < minorHi; };
  // At scale 1 the clip lies inside the image, and so does such a span.
  if (WritesPixels() && inside(minorFirst) && inside(minorLast)) {
    PixelWalk walk(m_pixels, line, first);
    PatternRuns pattern(style, first);
    for (long long i = first; i < last;) {
      const long long end = std::min(last, pattern.End());
      if (!pattern.IsGap()) {
        walk.Set(end - i, pen);
      } else if (fillGaps) {
        walk.Set(end - i, gap);
      } else {
        walk.Skip(end - i);
      }
      if (end == pattern.End()) pattern.Next();
      i = end;
    }
    return;
  }
  const auto fillRun = [&](long long runFirst, long long runLast, long long minor, bool isGap) {
    if ((isGap && !fillGaps) || minor < minorLo || minor >= minorHi) return;
    const long long a = line.major0 + line.step * runFirst;
    const long long b = line.major0 + line.step * runLast;
    const int lo = static_cast<int>(std::min(a, b));
    const int n = static_cast<int>(runLast - runFirst + 1);
    const int at = static_cast<int>(minor);
    FillPixels(line.xMajor ? QRect(lo, at, n, 1) : QRect(at, lo, 1, n), isGap ? gap : pen);
  };

  MinorRuns minor(line, first);
  PatternRuns pattern(style, first);
  for (long long i = first; i < last;) {
    const long long minorEnd = minor.NextRun();
    const long long end = std::min({last, minorEnd, pattern.End()});
    fillRun(i, end - 1, minor.Minor(), pattern.IsGap());
    if (end == minorEnd) minor.Next();
    if (end == pattern.End()) pattern.Next();
    i = end;
  }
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

  const std::span<const int> pattern = width == 1 ? DashPattern(m_pen.GetStyle()) : std::span<const int>{};
  const QColor color = ToQColor(m_pen.GetColor());
  // A dash pattern starts anew at every line, so only solid lines join.
  if (!m_bRaster && pattern.empty() && m_lineStrokes == LineStrokes::Joined) {
    if (!m_run.Continues(p0, color, width)) m_run.Restart(*m_pPainter, p0, color, width);
    m_run.Add(p1);
    return;
  }
  StrokeJoinedLines();
  QPen pen(color, width);
  pen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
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
  StrokeJoinedLines();
  switch (brush.GetKind()) {
    case CBrush::Kind::solid:
      if (m_pixels.IsDirect()) {
        m_pixels.Fill(rect & m_rcClip, ToQRgb(brush.GetColor()));
      } else {
        m_pPainter->fillRect(rect, ToQColor(brush.GetColor()));
      }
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
  StrokeJoinedLines();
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
  StrokeJoinedLines();
  const QRect target = ToDevice(CRect{x, y, x + width, y + height});
  const QRect source = pSrcDC->ToDevice(CRect{xSrc, ySrc, xSrc + width, ySrc + height});
  m_pPainter->drawImage(target, pSrcDC->m_pBitmap->GetImage(), source);
  return true;
}
