// Opens arbitrary bytes as a plot file. A file that opens must sample
// without faults, store again, and come back to the same bytes after two
// loads: each load puts every name at the front of its bucket, so names that
// share a bucket come back in reverse order after one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "plot_data/plot_file.h"

namespace {

constexpr CXYRect kWholePlane{-8.943746939613512e307, -8.943746939613512e307, 8.943746939613512e307,
                              8.943746939613512e307};
// Few points: the programs of a file run once per point.
constexpr int kSampleSize = 16;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

std::vector<const CDrawPlot*> Curves(const CPlotFile& file) {
  std::vector<const CDrawPlot*> curves;
  for (const auto& plot : file.plots) curves.push_back(plot.get());
  return curves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  CPlotFileError error;
  std::optional<CPlotFile> file = LoadPlotFile(bytes, error);
  if (!file) {
    if (!error.IsSet()) Fail("a file that does not open says nothing");
    return 0;
  }
  if (error.IsSet()) Fail("a file that opens has an error");
  if (file->plots.empty()) Fail("a file that opens has no curve");
  const std::vector<std::byte> stored = StorePlotFile(Curves(*file), file->range);
  std::vector<std::byte> restored = stored;
  for (int round = 0; round < 2; ++round) {
    std::optional<CPlotFile> again = LoadPlotFile(restored, error);
    if (!again) Fail("a stored plot does not load");
    restored = StorePlotFile(Curves(*again), again->range);
  }
  if (restored != stored) Fail("a stored plot loads to other bytes");
  for (const auto& plot : file->plots) plot->Calc(file->range.value_or(kWholePlane), kSampleSize);
  return 0;
}
