// Drawing and rescaling speed of the plot view: a full repaint of a
// 1920 x 1080 image with six curves of 1,000 points, and the resampling
// that follows a change of the visible range.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/parser.h"
#include "framework/gdi/dc.h"
#include "plot_data/program_plot.h"
#include "plot_window/plot_view.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr COLORREF kColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};

// Six curves y = sin(k x) * k, k = 1..6, over -10..10, in a view of
// 1920 x 1080 pixels at 96 dpi.
struct CSixCurves {
  CSixCurves() {
    for (int k = 1; k <= 6; ++k) {
      CProgram program;
      CParser parser;
      const std::string text = "y=sin(" + std::to_string(k) + "*x)*" + std::to_string(k);
      if (!parser.Parse(program, text, RADIX_DEC, false)) std::abort();
      std::unique_ptr<CDrawPlot> plot = std::make_unique<CProgramPlot>(
          program, "x", "x", "y", -10, 10, false, kColors[k - 1], 1, 0);
      doc.AddPlot(plot);
    }
    view.SetDocument(&doc);
    view.OnCreate({kWidth, kHeight, 96, 96});
    view.OnSize(kWidth, kHeight, false);
    view.OnInitialUpdate();
  }
  CPlotDoc doc;
  CPlotView view;
};

void BM_Repaint1920x1080SixCurves(benchmark::State& state) {
  CSixCurves curves;
  curves.view.CalcPlots(2000);  // 1,000 points each
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    CDC dc(image);
    curves.view.Paint(dc);
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_Repaint1920x1080SixCurves)->Unit(benchmark::kMillisecond);

// Two ranges whose x extents differ by more than a sampling step.
void BM_ResampleAfterRangeChange(benchmark::State& state) {
  CSixCurves curves;
  bool wide = false;
  for (auto _ : state) {
    curves.view.SetRange(wide ? CXYRect{-10, -7, 10, 7} : CXYRect{-5, -7, 5, 7});
    wide = !wide;
  }
  state.counters["curves"] = 6;
}
BENCHMARK(BM_ResampleAfterRangeChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
