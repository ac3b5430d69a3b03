#pragma once

#include "framework/gdi/types.h"

class CWinApp;

// The calculator window's profile values, read at start-up.
struct CCalcSettings {
  COLORREF crText;
  COLORREF crErrorText;
  COLORREF crBack;
  int nRadix;
  int nPosX;
  int nPosY;
};

// A saved position of this value (the default) centres the window.
inline constexpr int kUnsetPosition = -20;

// Values outside their range (a colour above 0xFFFFFF, a base code other
// than 0 to 3) read as their default.
[[nodiscard]] CCalcSettings ReadCalcSettings(const CWinApp& app);
[[nodiscard]] bool ReadProgramShown(const CWinApp& app);
// Writes "window" "x", "y" and "view" "pgm", in that order.
void WriteCalcSettings(CWinApp& app, int nPosX, int nPosY, bool bProgramShown);
