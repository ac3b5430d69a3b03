#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plot_data/draw_plot.h"
#include "plot_data/xy_point.h"

// A saved plot: the plot document's archive form (a 16-bit count, then each
// curve as an object with its settings and program), optionally followed by
// the range the window showed, so that the file opens as it was seen.
// A file without the range opens fitted to its curves.
struct CPlotFile {
  std::vector<std::unique_ptr<CDrawPlot>> plots;
  std::optional<CXYRect> range;
};

// A plot file is untrusted: these bound what opening one may cost.
inline constexpr std::size_t kMaxPlotFileSize = std::size_t{1024} * 1024;
inline constexpr std::size_t kMaxPlotFileCurves = 256;
inline constexpr int kMaxPlotPenWidth = 64;

// What is wrong with a plot file, as a sentence for the user: an English
// text marked for translation (context "CPlotFile") whose %1 and %2 are the
// numbers in `args`; the windows translate it and fill them in.
struct CPlotFileError {
  const char* text = nullptr;
  std::vector<std::string> args;

  [[nodiscard]] bool IsSet() const { return text != nullptr; }
  // The sentence with its numbers, untranslated.
  [[nodiscard]] std::string English() const;
};

[[nodiscard]] std::vector<std::byte> StorePlotFile(std::span<const CDrawPlot* const> plots,
                                                   const std::optional<CXYRect>& range);

// The curves and range of the bytes, or what is wrong with them in `error`.
[[nodiscard]] std::optional<CPlotFile> LoadPlotFile(std::span<const std::byte> bytes, CPlotFileError& error);
