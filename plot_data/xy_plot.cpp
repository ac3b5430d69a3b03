#include "plot_data/xy_plot.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "framework/core/archive.h"

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CXYPlot, CXYArray)

namespace {

// How many points the next block takes. Unwatched, always the most; watched,
// from one point, doubled after a block quicker than a millisecond and
// halved after one slower than four.
class CBlockSizer {
 public:
  static constexpr int kMost = 256;

  explicit CBlockSizer(bool bWatched) : m_bWatched(bWatched), m_nSize(bWatched ? 1 : kMost) {}
  [[nodiscard]] int Size() const { return m_nSize; }
  void Start() {
    if (m_bWatched) m_start = Clock::now();
  }
  void Finish() {
    if (!m_bWatched) return;
    const Clock::duration took = Clock::now() - m_start;
    if (took < kQuick) m_nSize = std::min(m_nSize * 2, kMost);
    if (took > kSlow) m_nSize = std::max(m_nSize / 2, 1);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kQuick = std::chrono::milliseconds(1);
  static constexpr Clock::duration kSlow = std::chrono::milliseconds(4);

  bool m_bWatched;
  int m_nSize;
  Clock::time_point m_start;
};

}  // namespace

CXYPlot::CXYPlot(double a, double b, bool polar) : m_bPolar(polar), m_dLower(a), m_dUpper(b) {
  if (!(a <= b)) std::swap(m_dLower, m_dUpper);
  m_dSampledLo = m_dLower;
  m_dSampledHi = m_dUpper;
}

// Loading assigns the fields as read, without ordering the limits.
void CXYPlot::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_dLower << m_dUpper << static_cast<std::int32_t>(m_bPolar ? 1 : 0);
  } else {
    std::int32_t polar = 0;
    ar >> m_dLower >> m_dUpper >> polar;
    m_bPolar = polar != 0;
  }
}

void CXYPlot::GetPoints(std::span<const double> ts, std::span<CXYPoint> points) {
  for (std::size_t i = 0; i < ts.size(); ++i) points[i] = GetPoint(ts[i]);
}

bool CXYPlot::Calc(CXYRect view, int size, CSampleWatch* pWatch) {
  const int binding = GetRunBinding();
  double lo = m_dLower;
  double hi = m_dUpper;
  if (binding != RB_NONE && !m_bPolar) {
    lo = binding == RB_ABSCISSA ? view.xMin : view.yMin;
    hi = binding == RB_ABSCISSA ? view.xMax : view.yMax;
    if (hi < lo) std::swap(lo, hi);
    if (m_dLower > hi || m_dUpper < lo) {
      SetSize(0);
      return true;
    }
    lo = std::max(lo, m_dLower);
    hi = std::min(hi, m_dUpper);
  }

  const int n = std::max(size / 2, 2);
  double step = (hi - lo) / n;
  // Limits further apart than the largest double: divide them first.
  if (std::isinf(step)) step = hi / n - lo / n;
  if (step == 0) step = std::numeric_limits<double>::min();

  if (m_nCount == n && std::abs(m_dSampledLo - lo) < step && std::abs(m_dSampledHi - hi) < step) return true;
  if (m_nCount != n) SetSize(n);

  // In blocks, so that a derived class can sample many points at once. A
  // watched sampling sizes its blocks by the time they take, down to one
  // point, so that the watch is asked about every millisecond whatever a
  // point costs and however little of the processor the thread gets.
  // A stopped sampling leaves an emptied set, which keeps the extents of
  // its last whole sampling.
  const auto stopped = [this] {
    SetSize(0);
    return false;
  };
  // A run that the stop ended left its point unfinished: the block is lost.
  const CRunStop runStop = pWatch != nullptr ? pWatch->GetRunStop() : CRunStop();
  CBlockSizer sizer(pWatch != nullptr);
  std::array<double, CBlockSizer::kMost> ts{};
  for (int first = 0, count = 0; first < m_nCount; first += count) {
    if (pWatch != nullptr && !pWatch->Continue(static_cast<double>(first) / m_nCount)) return stopped();
    count = std::min(sizer.Size(), m_nCount - first);
    for (int k = 0; k < count; ++k) {
      const int i = first + k;
      // The last point is the upper end exactly: the last interval is twice as wide.
      ts[static_cast<std::size_t>(k)] = i < m_nCount - 1 ? lo + i * step : hi;
    }
    const std::span<CXYPoint> points(&m_pPoints[static_cast<std::size_t>(first)], static_cast<std::size_t>(count));
    sizer.Start();
    GetPoints(std::span<const double>(ts).first(points.size()), points);
    sizer.Finish();
    if (runStop.IsRequested()) return stopped();
    if (m_bPolar) {
      for (CXYPoint& p : points) p = {std::cos(p.x) * p.y, std::sin(p.x) * p.y};
    }
  }
  m_dSampledLo = lo;
  m_dSampledHi = hi;
  m_bExtentsValid = false;

  // A derived class may drop the binding while sampling: sample again.
  if (GetRunBinding() != binding) return Calc(view, size, pWatch);
  return true;
}
