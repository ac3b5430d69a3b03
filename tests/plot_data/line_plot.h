#pragma once

#include <vector>

#include "plot_data/draw_plot.h"

// A curve y = 2t with a fixed binding that records the parameter values
// it was asked for.
class CLinePlot : public CDrawPlot {
 public:
  CLinePlot(double a, double b, int binding, bool polar = false)
      : CDrawPlot(a, b, polar, 0x0000FF, 1, 0), m_nBinding(binding) {}

  CXYPoint GetPoint(double t) override {
    m_params.push_back(t);
    return m_bPolarPoints ? CXYPoint{t, 2.0} : CXYPoint{t, 2 * t};
  }
  [[nodiscard]] int GetRunBinding() const override { return m_nBinding; }

  void MarkExtentsStale() { m_bExtentsValid = false; }
  [[nodiscard]] double SampledLo() const { return m_dSampledLo; }
  [[nodiscard]] double SampledHi() const { return m_dSampledHi; }

  int m_nBinding;
  bool m_bPolarPoints = false;
  std::vector<double> m_params;
};
