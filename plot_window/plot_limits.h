#pragma once

#include "plot_data/xy_point.h"

// The largest double divided by 2.01: no visible range reaches beyond it,
// so the width of a range stays finite.
inline constexpr double kPlotLimit = 8.943746939613512e307;

inline constexpr CXYRect g_rcPlotLimits{-kPlotLimit, -kPlotLimit, kPlotLimit, kPlotLimit};
