#pragma once

#include <QImage>

#include "framework/gdi/types.h"

// A bitmap: an image in device pixels that a memory device context can
// select, draw into and copy from.
class CBitmap {
 public:
  CBitmap() = default;

  // Takes a copy of the image in 32-bit form; fails for a null image.
  bool Attach(const QImage& image);
  // A bitmap of cx x cy pixels, all black.
  bool CreateBitmap(int cx, int cy);
  void DeleteObject() { m_image = QImage(); }

  [[nodiscard]] bool IsCreated() const { return !m_image.isNull(); }
  [[nodiscard]] CSize GetSize() const { return {m_image.width(), m_image.height()}; }
  [[nodiscard]] const QImage& GetImage() const { return m_image; }
  [[nodiscard]] QImage& GetImage() { return m_image; }

 private:
  QImage m_image;
};
