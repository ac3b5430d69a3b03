#pragma once

#include <QString>
#include <vector>

// Qt takes its scale variables as they stand: QT_SCALE_FACTOR=0 or NaN
// shows no window at all, -2 a window of 65216 x 65216 pixels. Before the
// QApplication exists, this takes every scale variable out of the
// environment that is not one of these and says so in one line each:
//  - QT_SCALE_FACTOR, and each factor of QT_SCREEN_SCALE_FACTORS ("2;1.5"
//    or "DP-1=2;HDMI-1=1.5"): a number from 0.5 to 4;
//  - QT_FONT_DPI: a whole number from 48 to 384, the same range at 96 dpi;
//  - QT_SCALE_FACTOR_ROUNDING_POLICY: one of the policies Qt knows.
// An empty variable counts as not set.
[[nodiscard]] std::vector<QString> DropUnusableScaleVariables();
