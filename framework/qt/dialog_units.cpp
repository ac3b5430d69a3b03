#include "framework/qt/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdlib>

int MulDiv(int n, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(n) * numerator;
  const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(width / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& units, DialogBaseUnits base) {
  // Place and size convert separately, so equal sizes stay equal anywhere.
  return {MulDiv(units.x(), base.cx, 4), MulDiv(units.y(), base.cy, 8), MulDiv(units.width(), base.cx, 4),
          MulDiv(units.height(), base.cy, 8)};
}
