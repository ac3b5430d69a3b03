#pragma once

#include <span>

#include "plot_data/sample_watch.h"
#include "plot_data/xy_array.h"

class CArchive;

// Which axis shows the running parameter itself.
enum RunBinding : int {
  RB_NONE = 0,
  RB_ABSCISSA = 1,
  RB_ORDINATE = 2,
};

// A curve sampled over a running parameter between two limits. When the
// parameter is an axis of the view, sampling follows the visible part of
// that axis; the value of each point is left to derived classes.
class CXYPlot : public CXYArray {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CXYPlot)

 public:
  // The limits are ordered: swapped when b is below a or either is NaN.
  CXYPlot(double a, double b, bool polar);

  void Serialize(CArchive& ar) override;

  // Samples for a view showing `view`, size being the larger side of the
  // view in pixels: one point per two pixels. A watch, asked between points
  // about every millisecond, that stops the sampling leaves the curve without
  // points; the result is then false. So does the watch's run stop, which
  // may also end a point's run under way.
  virtual bool Calc(CXYRect view, int size, CSampleWatch* pWatch = nullptr);
  [[nodiscard]] virtual CXYPoint GetPoint(double t) = 0;
  // The points of several parameter values in turn, as GetPoint gives them.
  virtual void GetPoints(std::span<const double> ts, std::span<CXYPoint> points);
  [[nodiscard]] virtual int GetRunBinding() const = 0;

  [[nodiscard]] bool IsPolar() const { return m_bPolar; }
  [[nodiscard]] double GetLower() const { return m_dLower; }
  [[nodiscard]] double GetUpper() const { return m_dUpper; }

 protected:
  bool m_bPolar;
  double m_dLower;
  double m_dUpper;
  double m_dSampledHi;
  double m_dSampledLo;
};
