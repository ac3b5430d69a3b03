#include "framework/qt/screen_area.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr QRect kNoScreen(0, 0, 1024, 768);

// The span [start, start + length) fitted into [areaStart, areaStart + areaLength).
std::pair<int, int> FitSpan(int start, int length, int areaStart, int areaLength) {
  if (length <= areaLength) return {start, length};
  return {areaStart, areaLength};
}

}  // namespace

QRect PrimaryScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : kNoScreen;
}

QRect PrimaryScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : kNoScreen;
}

bool TouchesArea(const QRect& window, const QRect& area) {
  const long long x = window.x();
  const long long y = window.y();
  return x < area.x() + static_cast<long long>(area.width()) && x + window.width() > area.x() &&
         y < area.y() + static_cast<long long>(area.height()) && y + window.height() > area.y();
}

std::optional<QRect> FitToArea(const QRect& window, const QRect& area) {
  if (window.isEmpty() || !TouchesArea(window, area)) return std::nullopt;
  const auto [x, w] = FitSpan(window.x(), window.width(), area.x(), area.width());
  const auto [y, h] = FitSpan(window.y(), window.height(), area.y(), area.height());
  return QRect(x, y, w, h);
}
