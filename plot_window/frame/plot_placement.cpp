#include "plot_window/frame/plot_placement.h"

#include <climits>
#include <cstdint>
#include <utility>

#include "framework/qt/profile.h"

namespace {

constexpr const char* kSection = "plot";
constexpr int kMissing = INT_MIN;

}  // namespace

bool TouchesScreen(const QRect& window, QSize screen) {
  const long long x = window.x();
  const long long y = window.y();
  return x < screen.width() && x + window.width() > 0 && y < screen.height() && y + window.height() > 0;
}

std::optional<QRect> ReadPlotPlacement(const CProfile& profile, QSize screen) {
  const int x = profile.GetInt(kSection, "x", kMissing);
  const int y = profile.GetInt(kSection, "y", kMissing);
  const int w = profile.GetInt(kSection, "w", kMissing);
  const int h = profile.GetInt(kSection, "h", kMissing);
  if (x == kMissing || y == kMissing || w == kMissing || h == kMissing) return std::nullopt;
  // Edges beyond the range of int make no rectangle: no placement either.
  if (!std::in_range<int>(std::int64_t{x} + w - 1) || !std::in_range<int>(std::int64_t{y} + h - 1)) return std::nullopt;
  const QRect window(x, y, w, h);
  if (!TouchesScreen(window, screen)) return std::nullopt;
  return window;
}

void WritePlotPlacement(CProfile& profile, const QRect& window) {
  profile.WriteInt(kSection, "x", window.x());
  profile.WriteInt(kSection, "y", window.y());
  profile.WriteInt(kSection, "w", window.width());
  profile.WriteInt(kSection, "h", window.height());
}
