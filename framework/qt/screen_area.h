#pragma once

#include <QRect>
#include <optional>

// The primary screen, whole, and the part of it that windows may take (no
// panels); a stand-in of the usual size when there is no screen.
[[nodiscard]] QRect PrimaryScreenRect();
[[nodiscard]] QRect PrimaryScreenArea();

// Whether the window rectangle shares a pixel with the area.
[[nodiscard]] bool TouchesArea(const QRect& window, const QRect& area);

// A stored window rectangle as the area can show it: none when it is empty
// or shares no pixel with the area, else no wider and no taller than the
// area; a side that had to shrink starts at the area's edge, the other keeps
// its place.
[[nodiscard]] std::optional<QRect> FitToArea(const QRect& window, const QRect& area);
