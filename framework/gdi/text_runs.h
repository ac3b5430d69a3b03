#pragma once

#include <vector>

#include <QFont>
#include <QString>

#include "framework/gdi/pixel_fill.h"

// The pixels that a painter sets when it draws a text without smoothing,
// as runs of device pixels from the text's origin (the left end of its
// baseline), and the text's advance in the painter's units. A text drawn
// this way at a whole pixel offset sets the same pixels.
struct CTextPixels {
  int nAdvance = 0;
  std::vector<CPixelRun> runs;
};

// Worked out once per thread for each font, text, pixel ratio and
// resolution, since a view draws the same labels at every repaint.
[[nodiscard]] const CTextPixels& TextPixels(const QFont& font, const QString& text, int scale, int dotsPerMeterX,
                                            int dotsPerMeterY);
