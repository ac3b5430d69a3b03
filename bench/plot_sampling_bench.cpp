// Sampling speed of program plots, side by side in interleaved rounds
// (interleaved.h): a plot's sampling in blocks against the same points one
// run at a time, for a 5-line program at 1,000,000 points and a heavy
// program at a printer's point count; and 100,000 samples of y=sin(x)*x^2
// against gnuplot's "set table" of the same curve. Tables follow the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "engine/parser.h"
#include "plot_data/program_plot.h"

namespace {

constexpr double kLimit = 8.943746939613512e307;
constexpr CXYRect kWholePlane{-kLimit, -kLimit, kLimit, kLimit};

CProgram Compile(const std::string& text) {
  CProgram program;
  CParser parser;
  if (!parser.Parse(program, text, RADIX_DEC, false)) std::abort();
  return program;
}

struct Case {
  const char* id;
  std::string program;
  int points;
};

std::string SumOfTerms() {
  std::string text = "y=";
  for (int k = 1; k <= 200; ++k) text.append(k > 1 ? "+(x+" : "(x+").append(std::to_string(k)).append(")*x");
  return text;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      {"5lines", "a=x*x\nb=sin(x)\nc=a*b+1\nd=sqrt(abs(c))\ny=d/(1+a)", 1'000'000},
      {"heavy", SumOfTerms(), 5'000},
  };
  return cases;
}

std::unique_ptr<CProgramPlot> MakePlot(const std::string& text, double lower, double upper) {
  return std::make_unique<CProgramPlot>(Compile(text), CCurveSettings{.m_strRunParam = "x",
                                                                      .m_strAbscissa = "x",
                                                                      .m_strOrdinate = "y",
                                                                      .m_dLower = lower,
                                                                      .m_dUpper = upper});
}

// One operation is one sampling of the whole curve; the point counts n and
// n + 1 alternate so that every call samples.
interleaved::Work BlockWork(const std::string& text, int points, double lower, double upper) {
  std::shared_ptr<CProgramPlot> plot = MakePlot(text, lower, upper);
  return [plot, points, extra = 0](std::int64_t count) mutable {
    for (std::int64_t k = 0; k < count; ++k) {
      plot->Calc(kWholePlane, 2 * (points + extra));
      benchmark::DoNotOptimize(plot->m_pPoints[0]);
      extra = 1 - extra;
    }
  };
}

// The same points one run each, as sampling went before blocks.
interleaved::Work OnePointWork(const std::string& text, int points, double lower, double upper) {
  std::shared_ptr<CProgramPlot> plot = MakePlot(text, lower, upper);
  return [plot, points, lower, upper](std::int64_t count) {
    const double step = (upper - lower) / points;
    for (std::int64_t k = 0; k < count; ++k) {
      for (int i = 0; i < points; ++i) {
        benchmark::DoNotOptimize(plot->GetPoint(i < points - 1 ? lower + i * step : upper));
      }
    }
  };
}

void RegisterSampling() {
  for (const Case& c : Cases()) {
    const std::string bench = std::string("sample/") + c.id + "/" + std::to_string(c.points);
    benchmark::RegisterBenchmark(bench.c_str(), [&c, bench](benchmark::State& state) {
      interleaved::Run(state, bench,
                       {{"blocks", BlockWork(c.program, c.points, -5, 5)},
                        {"one_point", OnePointWork(c.program, c.points, -5, 5)}});
    })->Unit(benchmark::kMillisecond);
  }
}

bool HasGnuplot() { return std::system("command -v gnuplot >/dev/null 2>&1") == 0; }

// gnuplot's default x range is -10..10, like ours.
interleaved::Work GnuplotWork(int samples) {
  const std::string command = "gnuplot -e \"set table '/dev/null'; set samples " + std::to_string(samples) +
                              "; plot sin(x)*x**2\" >/dev/null 2>&1";
  return [command](std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
      if (std::system(command.c_str()) != 0) std::abort();
    }
  };
}

// gnuplot's start-up with a trivial table tells its start-up from its sampling.
void BM_Gnuplot(benchmark::State& state) {
  if (!HasGnuplot()) {
    state.SkipWithError("gnuplot is not installed (Debian package gnuplot-nox)");
    return;
  }
  interleaved::Run(state, "gnuplot/100000",
                   {{"ours", BlockWork("y=sin(x)*x^2", 100'000, -10, 10)},
                    {"gnuplot", GnuplotWork(100'000)},
                    {"gnuplot_start", GnuplotWork(2)}});
}

void PrintMs(const interleaved::Summary& s) { std::printf(" %10.3f", s.median / 1e6); }

void PrintTables() {
  const interleaved::CRounds& rounds = interleaved::CRounds::Instance();
  std::printf("\nSampling, ms per curve; medians over interleaved rounds, ratios per round: median [min, max]\n");
  std::printf("%-22s %10s %10s  %-20s %6s\n", "curve", "blocks", "one-point", "one-point/blocks", "rounds");
  for (const Case& c : Cases()) {
    const std::string bench = std::string("sample/") + c.id + "/" + std::to_string(c.points);
    if (!rounds.Has(bench)) continue;
    std::printf("%-22s", bench.c_str());
    PrintMs(rounds.Time(bench, "blocks"));
    PrintMs(rounds.Time(bench, "one_point"));
    const interleaved::Summary ratio = rounds.Ratio(bench, "one_point", "blocks");
    std::printf("  %-20s %6zu\n", interleaved::FormatRatio(ratio).c_str(), ratio.rounds);
  }
  const std::string gnuplot = "gnuplot/100000";
  if (!rounds.Has(gnuplot)) return;
  const std::vector<double> ours = rounds.Series(gnuplot, "ours");
  const std::vector<double> theirs = rounds.Series(gnuplot, "gnuplot");
  const std::vector<double> start = rounds.Series(gnuplot, "gnuplot_start");
  std::vector<double> net;
  for (std::size_t i = 0; i < ours.size(); ++i) net.push_back((theirs[i] - start[i]) / ours[i]);
  std::printf("\n100,000 samples of y=sin(x)*x^2, ms: ours %.3f, gnuplot %.1f (start-up %.1f)\n",
              rounds.Time(gnuplot, "ours").median / 1e6, rounds.Time(gnuplot, "gnuplot").median / 1e6,
              rounds.Time(gnuplot, "gnuplot_start").median / 1e6);
  std::printf("ratio gnuplot / ours: %s, without gnuplot's start-up %s, %zu rounds\n",
              interleaved::FormatRatio(rounds.Ratio(gnuplot, "gnuplot", "ours")).c_str(),
              interleaved::FormatRatio(interleaved::Summarize(net)).c_str(), net.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterSampling();
  benchmark::RegisterBenchmark("gnuplot/100000", &BM_Gnuplot)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  PrintTables();
  benchmark::Shutdown();
  return 0;
}
