#include "framework/qt/desktop_scale.h"

#include <QGuiApplication>
#include <cstdio>

#include "framework/qt/scale_environment.h"

void FollowDesktopScale() {
  for (const QString& line : DropUnusableScaleVariables()) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  // Rounding the ratio would move the rest of the factor into the font DPI
  // (1.5 becomes 2 at 72 dpi): text and dialog units would shrink under
  // pictures drawn at twice their size.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
