/*
 * Reads and writes the plot window's rectangle as four integers in the profile, fitting it to the
 * screen area both ways, since the area may differ between runs.
 */
#include "plot_window/frame/plot_placement.h"

#include <array>
#include <climits>
#include <cstdint>
#include <utility>

#include "framework/qt/profile.h"
#include "framework/qt/screen_area.h"

namespace {

constexpr const char* kSection = "plot";
// Stands for an absent value, so a stored INT_MIN counts as absent too.
constexpr int kMissing = INT_MIN;

}  // namespace

std::optional<QRect> ReadPlotPlacement(const CProfile& profile, const QRect& area) {
  const int x = profile.GetInt(kSection, "x", kMissing);
  const int y = profile.GetInt(kSection, "y", kMissing);
  const int w = profile.GetInt(kSection, "w", kMissing);
  const int h = profile.GetInt(kSection, "h", kMissing);
  if (x == kMissing || y == kMissing || w == kMissing || h == kMissing) return std::nullopt;
  // Edges beyond the range of int make no rectangle: no placement either.
  if (!std::in_range<int>(std::int64_t{x} + w - 1) || !std::in_range<int>(std::int64_t{y} + h - 1)) return std::nullopt;
  // Here the edges fit: x = 2147483600 with w = 100 would end at 2147483699, above INT_MAX
  // (2147483647), and has already been turned away.
  return FitToArea(QRect(x, y, w, h), area);
}

void WritePlotPlacement(CProfile& profile, const QRect& window, const QRect& area) {
  const std::optional<QRect> shown = FitToArea(window, area);
  // For a window off the area, the values stored earlier stay.
  if (!shown) return;
  const std::array<CProfileValue, 4> values{{{kSection, "x", shown->x()},
                                             {kSection, "y", shown->y()},
                                             {kSection, "w", shown->width()},
                                             {kSection, "h", shown->height()}}};
  profile.WriteInts(values);
}
