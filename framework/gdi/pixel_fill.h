#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include <QImage>
#include <QRect>

// A run of pixels in one row, from (x, y), in device pixels.
struct CPixelRun {
  int x;
  int y;
  int length;
};

// Solid fills written straight into an image's pixels, exactly as a
// painter's solid fill of opaque colour sets them, for an image that a
// painter without transform paints at a whole device pixel ratio: a
// rectangle in the painter's coordinates covers ratio x ratio pixels per
// unit. Without such an image nothing is direct and the painter must fill.
class CPixelFill {
 public:
  CPixelFill() = default;

  // Direct fills for a 32-bit image that one painter paints, or none. The
  // image must not be shared, since its pixels are written in place.
  [[nodiscard]] static CPixelFill For(QImage& image);

  [[nodiscard]] bool IsDirect() const { return m_pBits != nullptr; }
  // Sets the runs, placed at the device pixel origin, inside the clip (in
  // the painter's coordinates).
  void FillRuns(std::span<const CPixelRun> runs, QPoint origin, const QRect& clip, QRgb color) const;
  [[nodiscard]] int GetScale() const { return m_nScale; }
  // The image's pixels, line after line, GetStride() pixels apart; only
  // for drawing that keeps inside the image itself.
  [[nodiscard]] QRgb* GetBits() const { return m_pBits; }
  [[nodiscard]] qsizetype GetStride() const { return m_nStride; }
  // Fills the rectangle, cut to the image, with the opaque colour.
  void Fill(const QRect& rect, QRgb color) const {
    if (m_nScale == 1) {
      FillPixels(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), color);
    } else {
      FillScaled(rect, color);
    }
  }

 private:
  // Pixels [left, right) x [top, bottom), cut to the image.
  void FillPixels(int left, int top, int right, int bottom, QRgb color) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_nWidth);
    bottom = std::min(bottom, m_nHeight);
    if (left >= right || top >= bottom) return;
    const QRgb opaque = color | 0xFF000000u;
    QRgb* pixel = m_pBits + top * m_nStride + left;
    const int n = right - left;
    if (n == m_nStride) {
      // Whole lines without padding are one run, as the erase fills them.
      FillRun(pixel, static_cast<std::size_t>(n) * static_cast<std::size_t>(bottom - top), opaque);
      return;
    }
    for (int y = top; y < bottom; ++y, pixel += m_nStride) {
      if (n == 1) {
        *pixel = opaque;
      } else {
        std::fill(pixel, pixel + n, opaque);
      }
    }
  }
  void FillScaled(const QRect& rect, QRgb color) const;
  // On x86 the string store fills a large run in whole cache lines, without
  // reading them in first: about a third faster than a loop of stores.
  static void FillRun(QRgb* pixel, std::size_t count, QRgb color) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("rep stosl" : "+D"(pixel), "+c"(count) : "a"(color) : "memory");
#else
    std::fill_n(pixel, count, color);
#endif
  }

  QRgb* m_pBits = nullptr;
  qsizetype m_nStride = 0;  // pixels from one line to the next
  int m_nScale = 1;
  int m_nWidth = 0;
  int m_nHeight = 0;
};
