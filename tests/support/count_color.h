#pragma once

#include <QImage>

// How many pixels of the image have the colour (alpha ignored).
inline int CountColor(const QImage& image, QRgb rgb) {
  int n = 0;
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) n += (line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF) ? 1 : 0;
  }
  return n;
}
