// Printing a heavy plot as the print command does: six curves of long
// programs on a letter page at 600 dpi, written as a PDF file, each print
// sampling the curves for the page under a watch and the window's own
// size after; and that sampling alone. The curves sampled in blocks
// against the same curves sampled one point at a time, in interleaved
// rounds (interleaved.h). And the print as it is, the lines of a curve
// stroked as one path, against the print with every line its own path.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/interleaved.h"
#include "engine/parser.h"
#include "plot_data/program_plot.h"
#include "plot_data/sample_watch.h"
#include "plot_window/frame/plot_render.h"
#include "plot_window/plot_view.h"

namespace {

constexpr const char* kPrint = "print/six_heavy_curves";
constexpr const char* kSample = "sample/six_heavy_curves";
constexpr const char* kStrokes = "print_strokes/six_heavy_curves";
// The larger side inside the margins: 9 inches at 600 dpi.
constexpr int kPageSamples = 5400;

std::string SumOfTerms() {
  std::string text = "y=0";
  for (int k = 1; k <= 50; ++k) text.append("+(x+").append(std::to_string(k)).append(")*x/1000");
  return text;
}

std::string ChainOfVariables() {
  std::string text = "v1=x*0.5+1\nv2=v1*0.5+x";
  for (int k = 3; k <= 20; ++k) {
    text.append("\nv").append(std::to_string(k)).append("=v").append(std::to_string(k - 1));
    text.append("*0.5+v").append(std::to_string(k - 2));
  }
  return text.append("\ny=v20/100");
}

const std::string& Program(std::size_t i) {
  static const std::string programs[] = {
      "a=x*x\nb=a*x\nc=sin(x)\nd=cos(x)\ny=a-b+c*d",
      "y=1+2*x+3*x^2+4*x^3+5*x^4+6*x^5+7*x^6+8*x^7+9*x^8+10*x^9",
      SumOfTerms(),
      ChainOfVariables(),
      "a=x*2\nb=a+sin(x)\nc=b*b-a\nd=sqrt(abs(c))\ny=d+1",
      "a=x*x\nb=sin(x)\nc=a*b+1\nd=sqrt(abs(c))\ny=d/(1+a)",
  };
  return programs[i];
}

constexpr COLORREF kColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};

// The same curve, each point by its own run.
class COnePointPlot final : public CProgramPlot {
 public:
  using CProgramPlot::CProgramPlot;
  void GetPoints(std::span<const double> ts, std::span<CXYPoint> points) override {
    for (std::size_t i = 0; i < ts.size(); ++i) points[i] = GetPoint(ts[i]);
  }
};

class CGoOn final : public CSampleWatch {
 public:
  [[nodiscard]] bool Continue(double) override { return true; }
};

template <class Plot>
struct CHeavyPage {
  CHeavyPage() {
    for (std::size_t i = 0; i < std::size(kColors); ++i) {
      CProgram program;
      CParser parser;
      if (!parser.Parse(program, Program(i), RADIX_DEC, false)) std::abort();
      std::unique_ptr<CDrawPlot> plot = std::make_unique<Plot>(program, CCurveSettings{.m_strRunParam = "x",
                                                                                       .m_strAbscissa = "x",
                                                                                       .m_strOrdinate = "y",
                                                                                       .m_dLower = -3,
                                                                                       .m_dUpper = 3,
                                                                                       .m_crColor = kColors[i]});
      doc.AddPlot(plot);
    }
    view.SetDocument(&doc);
    view.OnCreate({800, 600, 96, 96});
    view.OnSize(800, 600, false);
    view.OnInitialUpdate();
    view.SetRange({-3, -3, 3, 3});
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("plot.pdf")));
    printer.setResolution(600);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
  }

  interleaved::Work Print(LineStrokes strokes = LineStrokes::Joined) {
    return [this, strokes](std::int64_t count) {
      for (std::int64_t k = 0; k < count; ++k) {
        if (PrintPlotPage(view, printer, watch, strokes) != PrintResult::Printed) std::abort();
      }
    };
  }

  interleaved::Work Sample() {
    return [this](std::int64_t count) {
      for (std::int64_t k = 0; k < count; ++k) {
        view.CalcPlots(kPageSamples, &watch);
        view.CalcPlots(view.GetSampleSize());
      }
    };
  }

  CPlotDoc doc;
  CPlotView view;
  QTemporaryDir dir;
  QPrinter printer{QPrinter::HighResolution};
  CGoOn watch;
};

void BM_PrintHeavyPlot(benchmark::State& state) {
  CHeavyPage<COnePointPlot> onePoint;
  CHeavyPage<CProgramPlot> blocks;
  interleaved::Run(state, kPrint, {{"one_point", onePoint.Print()}, {"blocks", blocks.Print()}});
}
BENCHMARK(BM_PrintHeavyPlot)->Unit(benchmark::kMillisecond);

void BM_PrintStrokes(benchmark::State& state) {
  CHeavyPage<CProgramPlot> separate;
  CHeavyPage<CProgramPlot> joined;
  interleaved::Run(state, kStrokes,
                   {{"separate", separate.Print(LineStrokes::Separate)},
                    {"joined", joined.Print(LineStrokes::Joined)}});
}
BENCHMARK(BM_PrintStrokes)->Unit(benchmark::kMillisecond);

void BM_SampleHeavyPage(benchmark::State& state) {
  CHeavyPage<COnePointPlot> onePoint;
  CHeavyPage<CProgramPlot> blocks;
  interleaved::Run(state, kSample, {{"one_point", onePoint.Sample()}, {"blocks", blocks.Sample()}});
}
BENCHMARK(BM_SampleHeavyPage)->Unit(benchmark::kMillisecond);

void PrintTable() {
  const interleaved::CRounds& rounds = interleaved::CRounds::Instance();
  std::printf(
      "\nSix heavy curves on a letter page at 600 dpi, ms; medians over interleaved rounds,\n"
      "ratio per round: median [min, max]\n");
  std::printf("%-30s %9s %9s  %-20s %6s\n", "", "one point", "blocks", "one point/blocks", "rounds");
  for (const char* bench : {kPrint, kSample}) {
    if (!rounds.Has(bench)) continue;
    const interleaved::Summary ratio = rounds.Ratio(bench, "one_point", "blocks");
    std::printf("%-30s %9.2f %9.2f  %-20s %6zu\n", bench, rounds.Time(bench, "one_point").median / 1e6,
                rounds.Time(bench, "blocks").median / 1e6, interleaved::FormatRatio(ratio).c_str(), ratio.rounds);
  }
  if (!rounds.Has(kStrokes)) return;
  std::printf("\nThe same print, every line of a curve its own path against the lines joined, ms\n");
  std::printf("%-30s %9s %9s  %-20s %6s\n", "", "separate", "joined", "separate/joined", "rounds");
  const interleaved::Summary ratio = rounds.Ratio(kStrokes, "separate", "joined");
  std::printf("%-30s %9.2f %9.2f  %-20s %6zu\n", kStrokes, rounds.Time(kStrokes, "separate").median / 1e6,
              rounds.Time(kStrokes, "joined").median / 1e6, interleaved::FormatRatio(ratio).c_str(), ratio.rounds);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintTable();
  benchmark::Shutdown();
  return 0;
}
