#pragma once

#include <climits>
#include <cmath>

// A logical coordinate from a double: clamped to the int range (NaN to the
// lowest), otherwise rounded away from zero, so 2.1 gives 3 and -2.1 gives -3.
[[nodiscard]] inline int RoundLogical(double value) {
  if (value > static_cast<double>(INT_MAX)) return INT_MAX;
  if (!(value >= static_cast<double>(INT_MIN))) return INT_MIN;
  return static_cast<int>(value > 0 ? std::ceil(value) : std::floor(value));
}
