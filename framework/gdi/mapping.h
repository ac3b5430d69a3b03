#pragma once

#include "framework/gdi/types.h"

enum MapMode : int {
  MM_TEXT = 1,       // one logical unit is one device pixel, y down
  MM_HIENGLISH = 5,  // one logical unit is 0.001 inch, y up
};

// The logical-to-device transform of a device context:
//   device = (logical - window origin) * viewport extent / window extent
//            + viewport origin,
// rounded to the nearest integer (halves away from zero) and clamped to
// the int range.
class CMapping {
 public:
  CMapping(int dpiX, int dpiY) : m_nDpiX(dpiX), m_nDpiY(dpiY) {}

  // Returns the previous mode, or 0 (and changes nothing) for another code.
  int SetMapMode(int mode);
  [[nodiscard]] int GetMapMode() const { return m_nMode; }
  [[nodiscard]] int GetDpiX() const { return m_nDpiX; }
  [[nodiscard]] int GetDpiY() const { return m_nDpiY; }

  CPoint SetWindowOrg(CPoint origin);
  CPoint SetViewportOrg(CPoint origin);
  [[nodiscard]] CPoint GetWindowOrg() const { return m_ptWindowOrg; }
  [[nodiscard]] CPoint GetViewportOrg() const { return m_ptViewportOrg; }
  [[nodiscard]] CSize GetWindowExt() const;
  [[nodiscard]] CSize GetViewportExt() const;

  [[nodiscard]] CPoint LPtoDP(CPoint logical) const;
  [[nodiscard]] CPoint DPtoLP(CPoint device) const;
  // Sizes scale without the origins; their signs follow the axis directions.
  [[nodiscard]] CSize LPtoDP(CSize logical) const;
  [[nodiscard]] CSize DPtoLP(CSize device) const;
  // Converts both corners; the edges keep their names, not their order.
  [[nodiscard]] CRect LPtoDP(const CRect& logical) const;
  [[nodiscard]] CRect DPtoLP(const CRect& device) const;

 private:
  int m_nDpiX;
  int m_nDpiY;
  int m_nMode = MM_TEXT;
  CPoint m_ptWindowOrg;
  CPoint m_ptViewportOrg;
};
