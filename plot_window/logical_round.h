#pragma once

#include <climits>

// A logical coordinate from a double: clamped to the int range (NaN to the
// lowest), otherwise rounded away from zero, so 2.1 gives 3 and -2.1 gives -3.
[[nodiscard]] inline int RoundLogical(double value) {
  if (value > static_cast<double>(INT_MAX)) return INT_MAX;
  if (!(value >= static_cast<double>(INT_MIN))) return INT_MIN;
  // Truncation, then one step away from zero for a fraction: ceil or floor
  // without a library call.
  const auto whole = static_cast<long long>(value);
  const auto rounded =
      whole + (value > static_cast<double>(whole) ? 1 : 0) - (value < static_cast<double>(whole) ? 1 : 0);
  return static_cast<int>(rounded);
}
