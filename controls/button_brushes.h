#pragma once

#include "framework/gdi/brush.h"

// The stock brushes every button paints with, fetched by the first button.
struct CButtonBrushes {
  CBrush black;
  CBrush white;
  CBrush gray;
  CBrush lightGray;
};

CButtonBrushes& ButtonBrushes();
