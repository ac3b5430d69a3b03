#pragma once

// Call before the QApplication exists. The desktop's scale (Xft.dpi,
// QT_FONT_DPI, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) becomes the device
// pixel ratio as it is, 1.5 staying 1.5, while fonts keep 96 dpi in logical
// pixels: every window keeps its 96-dpi layout and grows by that factor.
// A scale variable no window could be shown at is dropped first, with a
// line on standard error (scale_environment.h).
void FollowDesktopScale();
