#pragma once

#include <memory>

#include "framework/core/object.h"
#include "plot_data/xy_point.h"

// The points of a curve and the cached bounding box of their finite
// coordinates. The view reads m_nCount and m_pPoints directly.
class CXYArray : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CXYArray)

 public:
  CXYArray() = default;
  CXYArray(const CXYArray&) = delete;
  CXYArray& operator=(const CXYArray&) = delete;

  // Discards every point and makes room for n zero points. False when
  // storage for n > 0 points was refused; the set is then empty.
  bool SetSize(int n);
  // Recomputed first when the points changed since the last call.
  const CXYRect& GetExtents();

  int m_nCount = 0;
  std::unique_ptr<CXYPoint[]> m_pPoints;

 protected:
  CXYRect m_rcExtents;
  bool m_bExtentsValid = true;

 private:
  void CalcExtents();
};
