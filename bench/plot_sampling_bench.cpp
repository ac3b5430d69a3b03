// Sampling speed of program plots, and the 100,000-point sampling of
// y=sin(x)*x^2 side by side with gnuplot's "set table" of the same curve.
// After the run the ratio of the two is printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/parser.h"
#include "plot_data/program_plot.h"

namespace {

constexpr double kLimit = 8.943746939613512e307;
constexpr CXYRect kWholePlane{-kLimit, -kLimit, kLimit, kLimit};

CProgram Compile(const char* text) {
  CProgram program;
  CParser parser;
  if (!parser.Parse(program, text, RADIX_DEC, false)) std::abort();
  return program;
}

// Seconds per iteration of the last run of each side of the comparison.
double g_dOursSeconds = 0;
double g_dGnuplotSeconds = 0;
double g_dGnuplotStartSeconds = 0;

// A 5-line program, 1,000 points: the counts 1,000 and 1,001 alternate so
// that every call samples.
void BM_Sample1000Points5Lines(benchmark::State& state) {
  CProgramPlot plot(Compile("a=x*x\r\nb=sin(x)\r\nc=a*b+1\r\nd=sqrt(abs(c))\r\ny=d/(1+a)"), "x", "x", "y", -5, 5,
                    false, 0, 1, 0);
  int size = 2000;
  for (auto _ : state) {
    plot.Calc(kWholePlane, size);
    benchmark::DoNotOptimize(plot.m_pPoints[0]);
    size = size == 2000 ? 2002 : 2000;
  }
  state.counters["samples"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Sample1000Points5Lines)->Unit(benchmark::kMicrosecond);

void BM_Sample100000SinXTimesXSquared(benchmark::State& state) {
  CProgramPlot plot(Compile("y=sin(x)*x^2"), "x", "x", "y", -10, 10, false, 0, 1, 0);
  int size = 200000;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    plot.Calc(kWholePlane, size);
    benchmark::DoNotOptimize(plot.m_pPoints[0]);
    size = size == 200000 ? 200002 : 200000;
  }
  g_dOursSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
  state.counters["samples"] = benchmark::Counter(100000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Sample100000SinXTimesXSquared)->Unit(benchmark::kMillisecond);

// gnuplot's default x range is -10..10, like ours above.
void RunGnuplot(benchmark::State& state, int samples, double& seconds) {
  const std::string command = "gnuplot -e \"set table '/dev/null'; set samples " + std::to_string(samples) +
                              "; plot sin(x)*x**2\" >/dev/null 2>&1";
  if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
    state.SkipWithError("gnuplot is not installed (Debian package gnuplot-nox)");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("gnuplot failed");
      return;
    }
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            static_cast<double>(state.iterations());
}

void BM_Gnuplot100000SinXTimesXSquared(benchmark::State& state) {
  RunGnuplot(state, 100000, g_dGnuplotSeconds);
  state.counters["samples"] = benchmark::Counter(100000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Gnuplot100000SinXTimesXSquared)->Unit(benchmark::kMillisecond)->Iterations(5);

// gnuplot's start-up and one trivial table, to tell it from the sampling.
void BM_GnuplotStart(benchmark::State& state) { RunGnuplot(state, 2, g_dGnuplotStartSeconds); }
BENCHMARK(BM_GnuplotStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_dOursSeconds > 0 && g_dGnuplotSeconds > 0) {
    const double net = g_dGnuplotSeconds - g_dGnuplotStartSeconds;
    std::printf("\n100,000 samples of y=sin(x)*x^2: ours %.3f ms, gnuplot %.1f ms (%.1f ms without start-up)\n",
                g_dOursSeconds * 1e3, g_dGnuplotSeconds * 1e3, net * 1e3);
    std::printf("ratio gnuplot / ours: %.0fx (%.0fx without gnuplot's start-up)\n", g_dGnuplotSeconds / g_dOursSeconds,
                net / g_dOursSeconds);
  }
  return 0;
}
