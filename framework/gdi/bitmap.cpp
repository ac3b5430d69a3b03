#include "framework/gdi/bitmap.h"

bool CBitmap::Attach(const QImage& image) {
  m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
  return IsCreated();
}

bool CBitmap::CreateBitmap(int cx, int cy) {
  m_image = cx > 0 && cy > 0 ? QImage(cx, cy, QImage::Format_RGB32) : QImage();
  if (IsCreated()) m_image.fill(0xFF000000U);
  return IsCreated();
}
