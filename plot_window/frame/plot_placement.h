#pragma once

#include <QRect>
#include <optional>

class CProfile;

// The plot window's placement in profile section "plot": "x", "y", "w" and
// "h" of its window rectangle, in screen pixels.

// The stored rectangle, when all four values are there and it touches the
// screen's area, fitted into that area (FitToArea); otherwise the window
// system places the window.
[[nodiscard]] std::optional<QRect> ReadPlotPlacement(const CProfile& profile, const QRect& area);
// Writes the rectangle fitted into the area, or nothing when it lies off it.
void WritePlotPlacement(CProfile& profile, const QRect& window, const QRect& area);
