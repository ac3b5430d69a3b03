#pragma once

#include <QRect>
#include <QSize>
#include <optional>

class CProfile;

// The plot window's placement in profile section "plot": "x", "y", "w" and
// "h" of its window rectangle, in screen pixels.

// The stored rectangle, when all four values are there and it touches the
// primary screen of the given size; otherwise the window system places it.
[[nodiscard]] std::optional<QRect> ReadPlotPlacement(const CProfile& profile, QSize screen);
[[nodiscard]] bool TouchesScreen(const QRect& window, QSize screen);
void WritePlotPlacement(CProfile& profile, const QRect& window);
