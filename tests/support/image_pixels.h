#pragma once

#include <QImage>

#include "framework/gdi/types.h"

// The colour of one physical pixel of an image, as 0x00BBGGRR.
inline COLORREF PixelAt(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return RGB(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
             static_cast<std::uint8_t>(qBlue(rgb)));
}

// An RGB32 image of w x h logical pixels at the pixel ratio, filled.
inline QImage MakeImage(int w, int h, COLORREF fill, qreal ratio = 1.0) {
  QImage image(static_cast<int>(w * ratio), static_cast<int>(h * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
  return image;
}
