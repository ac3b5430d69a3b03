#pragma once

#include <cmath>

// One point of a curve in world coordinates. Default construction leaves
// the coordinates unset; point storage is zero-filled instead.
struct CXYPoint {
  double x;
  double y;

  // Only points with both coordinates finite are drawn.
  [[nodiscard]] bool IsValid() const { return std::isfinite(x) && std::isfinite(y); }
};

// A world rectangle; also the extents of a point set and a view's range.
struct CXYRect {
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;

  friend bool operator==(const CXYRect&, const CXYRect&) = default;
};
