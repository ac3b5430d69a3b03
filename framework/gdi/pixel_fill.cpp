#include "framework/gdi/pixel_fill.h"

#include <algorithm>
#include <climits>
#include <cmath>

CPixelFill CPixelFill::For(QImage& image) {
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    return {};
  }
  const qreal ratio = image.devicePixelRatio();
  // Writing into a shared image would detach it from the painter's pixels.
  if (ratio < 1 || ratio != std::round(ratio) || !image.isDetached()) return {};
  CPixelFill fill;
  fill.m_pBits = reinterpret_cast<QRgb*>(image.bits());
  fill.m_nStride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  fill.m_nScale = static_cast<int>(ratio);
  fill.m_nWidth = image.width();
  fill.m_nHeight = image.height();
  return fill;
}

void CPixelFill::FillScaled(const QRect& rect, QRgb color) const {
  const auto scaled = [this](int value) {
    return static_cast<int>(
        std::clamp(static_cast<long long>(value) * m_nScale, -1LL, static_cast<long long>(INT_MAX)));
  };
  FillPixels(scaled(rect.left()), scaled(rect.top()), scaled(rect.left() + rect.width()),
             scaled(rect.top() + rect.height()), color);
}

void CPixelFill::FillRuns(std::span<const CPixelRun> runs, QPoint origin, const QRect& clip, QRgb color) const {
  const QRect device = QRect(clip.topLeft() * m_nScale, clip.size() * m_nScale) & QRect(0, 0, m_nWidth, m_nHeight);
  for (const CPixelRun& run : runs) {
    const long long y = static_cast<long long>(origin.y()) + run.y;
    if (y < device.top() || y > device.bottom()) continue;
    const long long left = std::max(static_cast<long long>(origin.x()) + run.x, static_cast<long long>(device.left()));
    const long long right =
        std::min(static_cast<long long>(origin.x()) + run.x + run.length, static_cast<long long>(device.right()) + 1);
    if (left < right) {
      FillPixels(static_cast<int>(left), static_cast<int>(y), static_cast<int>(right), static_cast<int>(y) + 1, color);
    }
  }
}
