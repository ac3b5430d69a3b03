#pragma once

#include <QImage>

#include "framework/gdi/types.h"

class CBitmap;

enum StockBrush : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
};

// A brush description: a solid colour, a pattern repeated from device
// (0, 0), or hollow (paints nothing).
class CBrush {
 public:
  enum class Kind { none, solid, pattern, hollow };

  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

  bool CreateSolidBrush(COLORREF color);
  bool CreatePatternBrush(const CBitmap& bitmap);
  // Fails for an unknown index.
  bool CreateStockObject(int index);
  void DeleteObject();

  [[nodiscard]] bool IsCreated() const { return m_kind != Kind::none; }
  [[nodiscard]] Kind GetKind() const { return m_kind; }
  [[nodiscard]] COLORREF GetColor() const { return m_crColor; }
  [[nodiscard]] const QImage& GetPattern() const { return m_pattern; }

 private:
  Kind m_kind = Kind::none;
  COLORREF m_crColor = 0;
  QImage m_pattern;
};
