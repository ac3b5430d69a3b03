#pragma once

#include "framework/gdi/types.h"

// Pen style codes; a pen wider than one device pixel is always drawn solid.
enum PenStyle : int {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
};

// A pen description; a device context realises it when it is selected.
// The width is in logical units; 0 means one device pixel.
class CPen {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

  // Fails, leaving the pen empty, for an unknown style or a negative width.
  bool CreatePen(int style, int width, COLORREF color);
  void DeleteObject() { m_bCreated = false; }

  [[nodiscard]] bool IsCreated() const { return m_bCreated; }
  [[nodiscard]] int GetStyle() const { return m_nStyle; }
  [[nodiscard]] int GetWidth() const { return m_nWidth; }
  [[nodiscard]] COLORREF GetColor() const { return m_crColor; }

 private:
  bool m_bCreated = false;
  int m_nStyle = PS_SOLID;
  int m_nWidth = 0;
  COLORREF m_crColor = 0;
};
