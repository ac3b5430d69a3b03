#pragma once

#include <QRect>

class QFont;

// Horizontal and vertical dialog base units of a font, in pixels: a dialog
// unit is a quarter of the first and an eighth of the second.
struct DialogBaseUnits {
  int cx;
  int cy;
};

// n * numerator / denominator, rounded half away from zero.
[[nodiscard]] int MulDiv(int n, int numerator, int denominator);

// Average width of the 52 Latin letters, rounded, and the font height.
[[nodiscard]] DialogBaseUnits BaseUnitsOf(const QFont& font);
// A place and size in dialog units to pixels.
[[nodiscard]] QRect MapDialogRect(const QRect& units, DialogBaseUnits base);
