#pragma once

#include <cstdint>

#include "plot_data/xy_plot.h"

using COLORREF = std::uint32_t;  // 0x00BBGGRR

// A sampled curve with the pen the view draws it with.
class CDrawPlot : public CXYPlot {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CDrawPlot)

 public:
  // Note the order: colour, width, style.
  CDrawPlot(double a, double b, bool polar, COLORREF color, int penWidth, int penStyle)
      : CXYPlot(a, b, polar), m_crColor(color), m_nPenStyle(penStyle), m_nPenWidth(penWidth) {}

  void Serialize(CArchive& ar) override;

  COLORREF m_crColor;
  int m_nPenStyle;  // 0 is a solid pen
  int m_nPenWidth;  // in device pixels (printer dots when printing)
};
