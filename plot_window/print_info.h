#pragma once

#include "framework/gdi/types.h"

// What printing and the preview tell the view about the page.
struct CPrintInfo {
  int m_nMinPage = 1;
  int m_nMaxPage = 0xFFFF;
  int m_nCurPage = 1;
  bool m_bPreview = false;
  // The printable area in logical units, set before each page.
  CRect m_rectDraw;
  // The printer's resolution, also when the preview paints a screen image.
  int m_nPrinterDpiX = 600;
  int m_nPrinterDpiY = 600;

  void SetMaxPage(int nMaxPage) { m_nMaxPage = nMaxPage; }
};
