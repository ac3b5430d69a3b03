// Drawing and rescaling speed of the plot view: full repaints with six
// curves at the window's own point count (640 x 480, 1920 x 1080 and
// 3840 x 2160), a repaint of one curve of 1,000,000 points, the window's
// screen picture against one filled before the repaint (interleaved.h),
// and the resampling that follows a change of the visible range.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/interleaved.h"
#include "engine/parser.h"
#include "framework/gdi/dc.h"
#include "plot_data/program_plot.h"
#include "plot_window/frame/plot_render.h"
#include "plot_window/plot_view.h"

namespace {

constexpr COLORREF kColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};

std::unique_ptr<CDrawPlot> Curve(const std::string& text, COLORREF color) {
  CProgram program;
  CParser parser;
  if (!parser.Parse(program, text, RADIX_DEC, false)) std::abort();
  return std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = "x",
                                                                .m_strAbscissa = "x",
                                                                .m_strOrdinate = "y",
                                                                .m_dLower = -10,
                                                                .m_dUpper = 10,
                                                                .m_crColor = color});
}

// Curves y = sin(k x) * k, k = 1..count, over -10..10, in a view of the
// given pixels at 96 dpi, sampled as the window samples them.
struct CCurves {
  CCurves(int width, int height, int count = 6) {
    for (int k = 1; k <= count; ++k) {
      std::unique_ptr<CDrawPlot> plot =
          Curve("y=sin(" + std::to_string(k) + "*x)*" + std::to_string(k), kColors[k - 1]);
      doc.AddPlot(plot);
    }
    view.SetDocument(&doc);
    view.OnCreate({width, height, 96, 96});
    view.OnSize(width, height, false);
    view.OnInitialUpdate();
  }
  CPlotDoc doc;
  CPlotView view;
};

void Repaint(benchmark::State& state, CCurves& curves, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (auto _ : state) {
    CDC dc(image);
    curves.view.Paint(dc);
  }
  benchmark::DoNotOptimize(image.constBits());
}

// Six curves at the window's point count: one point per two pixels of the
// larger side.
void BM_RepaintSixCurves(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  CCurves curves(width, height);
  Repaint(state, curves, width, height);
}
BENCHMARK(BM_RepaintSixCurves)->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_RepaintMillionPoints(benchmark::State& state) {
  CCurves curves(1920, 1080, 1);
  curves.view.CalcPlots(2'000'000);  // 1,000,000 points
  Repaint(state, curves, 1920, 1080);
}
BENCHMARK(BM_RepaintMillionPoints)->Unit(benchmark::kMillisecond);

std::string ScreenBench(int width, int height) {
  return "screen/" + std::to_string(width) + "x" + std::to_string(height);
}

// The window's picture of six curves, and the same repaint over an image
// that is filled black first, as the picture was made before.
void BM_ScreenPicture(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  CCurves curves(width, height);
  interleaved::Run(state, ScreenBench(width, height),
                   {{"filled_first",
                     [&curves, width, height](std::int64_t count) {
                       for (std::int64_t k = 0; k < count; ++k) {
                         QImage image(width, height, QImage::Format_RGB32);
                         image.fill(Qt::black);
                         CDC dc(image);
                         curves.view.Paint(dc);
                         benchmark::DoNotOptimize(image.constBits());
                       }
                     }},
                    {"picture", [&curves, width, height](std::int64_t count) {
                       for (std::int64_t k = 0; k < count; ++k) {
                         benchmark::DoNotOptimize(RenderScreen(curves.view, {width, height}, 1.0, 96).constBits());
                       }
                     }}});
}
BENCHMARK(BM_ScreenPicture)->Args({640, 480})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void PrintScreenTable() {
  const interleaved::CRounds& rounds = interleaved::CRounds::Instance();
  std::printf(
      "\nScreen picture of six curves, ms; medians over interleaved rounds, ratio per round: median [min, max]\n");
  std::printf("%-10s %12s %9s  %-20s %6s\n", "pixels", "filled first", "picture", "picture/filled", "rounds");
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{3840, 2160}}) {
    const std::string bench = ScreenBench(width, height);
    if (!rounds.Has(bench)) continue;
    const interleaved::Summary ratio = rounds.Ratio(bench, "picture", "filled_first");
    std::printf("%-10s %12.3f %9.3f  %-20s %6zu\n", bench.substr(7).c_str(),
                rounds.Time(bench, "filled_first").median / 1e6, rounds.Time(bench, "picture").median / 1e6,
                interleaved::FormatRatio(ratio).c_str(), ratio.rounds);
  }
}

// Two ranges whose x extents differ by more than a sampling step.
void BM_ResampleAfterRangeChange(benchmark::State& state) {
  CCurves curves(1920, 1080);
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
  PrintScreenTable();
  benchmark::Shutdown();
  return 0;
}
