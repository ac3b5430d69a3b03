#include "plot_data/xy_array.h"

#include <cmath>
#include <new>

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CXYArray, CObject)

bool CXYArray::SetSize(int n) {
  m_pPoints.reset();
  m_nCount = 0;
  if (n <= 0) return true;
  m_pPoints.reset(new (std::nothrow) CXYPoint[static_cast<std::size_t>(n)]());
  if (!m_pPoints) return false;
  m_nCount = n;
  return true;
}

const CXYRect& CXYArray::GetExtents() {
  if (!m_bExtentsValid) {
    CalcExtents();
    m_bExtentsValid = true;
  }
  return m_rcExtents;
}

namespace {

// Widens [lo, hi] by the value when it is finite; the first finite value
// sets both ends.
void Widen(double value, bool& any, double& lo, double& hi) {
  if (!std::isfinite(value)) return;
  if (!any) {
    lo = hi = value;
    any = true;
  } else if (value < lo) {
    lo = value;
  } else if (value > hi) {
    hi = value;
  }
}

}  // namespace

// x and y are independent: a point whose y failed still widens x.
void CXYArray::CalcExtents() {
  if (m_nCount == 0) return;
  bool anyX = false;
  bool anyY = false;
  CXYRect e;
  for (int i = 0; i < m_nCount; ++i) {
    Widen(m_pPoints[static_cast<std::size_t>(i)].x, anyX, e.xMin, e.xMax);
    Widen(m_pPoints[static_cast<std::size_t>(i)].y, anyY, e.yMin, e.yMax);
  }
  m_rcExtents = e;
}
