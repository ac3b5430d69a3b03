// Evaluation and parse speed of the engine against muparser and native C++
// on the same expressions. After the run a table gives, per expression, the
// nanoseconds per evaluation and per parse and the ratios between them.
#include <benchmark/benchmark.h>
#include <muParser.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/parser.h"
#include "engine/program.h"

namespace {

constexpr int kSamples = 1'000'000;
// The counter every benchmark reports: seconds per evaluation or parse, which
// the console shows with a unit prefix (as "14.2ns").
constexpr const char* kCounter = "per_op";
const auto kPerOp = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;

const std::vector<double>& Samples() {
  static const std::vector<double> samples = [] {
    std::vector<double> xs(kSamples);
    for (int i = 0; i < kSamples; ++i) xs[static_cast<std::size_t>(i)] = -5.0 + 10.0 * i / (kSamples - 1);
    return xs;
  }();
  return samples;
}

double NativeX(double x) { return x; }
double NativeE1(double x) { return x * x + 2 * x + 1; }
double NativeE2(double x) { return std::sin(x) * std::cos(x) + std::sqrt(std::fabs(x)); }
double NativeE3(double x) { return x > 0 ? std::pow(x, 2) : -x; }
double NativeE4(double x) {
  return 1 + 2 * x + 3 * std::pow(x, 2) + 4 * std::pow(x, 3) + 5 * std::pow(x, 4) + 6 * std::pow(x, 5) +
         7 * std::pow(x, 6) + 8 * std::pow(x, 7) + 9 * std::pow(x, 8) + 10 * std::pow(x, 9);
}
double NativeE5(double x) { return std::exp(-x * x / 2) / std::sqrt(2 * std::acos(-1.0)); }

template <typename Evaluate>
void Sweep(benchmark::State& state, Evaluate evaluate) {
  const std::vector<double>& xs = Samples();
  for (auto _ : state) {
    for (const double x : xs) benchmark::DoNotOptimize(evaluate(x));
  }
  state.counters[kCounter] = benchmark::Counter(kSamples, kPerOp);
}

// The native function is a template argument so that the sweep inlines it.
template <double (*Native)(double)>
void NativeSweep(benchmark::State& state) {
  Sweep(state, [](double x) { return Native(x); });
}

struct Expression {
  const char* id;
  const char* engine;
  const char* muparser;
  double (*native)(double);
  void (*nativeSweep)(benchmark::State&);
};

// e0 is the bare cost of setting x, running and reading the result.
constexpr std::array kExpressions{
    Expression{"e0", "x", "x", NativeX, NativeSweep<NativeX>},
    Expression{"e1", "x*x+2*x+1", "x*x+2*x+1", NativeE1, NativeSweep<NativeE1>},
    Expression{"e2", "sin(x)*cos(x)+sqrt(abs(x))", "sin(x)*cos(x)+sqrt(abs(x))", NativeE2, NativeSweep<NativeE2>},
    Expression{"e3", "x>0 ? x^2 : -x", "x>0 ? x^2 : -x", NativeE3, NativeSweep<NativeE3>},
    Expression{"e4", "1+2*x+3*x^2+4*x^3+5*x^4+6*x^5+7*x^6+8*x^7+9*x^8+10*x^9",
               "1+2*x+3*x^2+4*x^3+5*x^4+6*x^5+7*x^6+8*x^7+9*x^8+10*x^9", NativeE4, NativeSweep<NativeE4>},
    Expression{"e5", "exp(-x*x/2)/sqrt(2*pi())", "exp(-x*x/2)/sqrt(2*_pi)", NativeE5, NativeSweep<NativeE5>},
};

void ParseInto(CProgram& program, const char* text) {
  CParser parser;
  parser.Parse(program, text, RADIX_DEC, false);
}

struct MuparserEvaluator {
  explicit MuparserEvaluator(const char* text) {
    parser.DefineVar("x", &x);
    parser.SetExpr(text);
  }
  double operator()(double v) {
    x = v;
    return parser.Eval();
  }
  double x = 0;
  mu::Parser parser;
};

void PerIteration(benchmark::State& state) {
  state.counters[kCounter] = benchmark::Counter(1, kPerOp);
}

void RegisterAll() {
  for (const Expression& e : kExpressions) {
    const std::string eval = std::string("eval/") + e.id + "/";
    const std::string parse = std::string("parse/") + e.id + "/";
    benchmark::RegisterBenchmark((eval + "native").c_str(), e.nativeSweep);
    benchmark::RegisterBenchmark((eval + "muparser").c_str(), [e](benchmark::State& state) {
      MuparserEvaluator evaluator(e.muparser);
      Sweep(state, [&evaluator](double v) { return evaluator(v); });
    });
    benchmark::RegisterBenchmark((eval + "engine").c_str(), [e](benchmark::State& state) {
      CProgram program;
      ParseInto(program, e.engine);
      const CVariableRef x = program.BindVariable("x");
      Sweep(state, [&program, x](double v) {
        program.SetVariable(x, v);
        return program.Run();
      });
    });
    benchmark::RegisterBenchmark((eval + "engine_by_name").c_str(), [e](benchmark::State& state) {
      CProgram program;
      ParseInto(program, e.engine);
      Sweep(state, [&program](double v) {
        program.SetVariable("x", v);
        return program.Run();
      });
    });
    benchmark::RegisterBenchmark((parse + "muparser").c_str(), [e](benchmark::State& state) {
      double x = 0;
      mu::Parser parser;
      parser.DefineVar("x", &x);
      for (auto _ : state) {
        parser.SetExpr(e.muparser);
        benchmark::DoNotOptimize(parser.Eval());
      }
      PerIteration(state);
    });
    benchmark::RegisterBenchmark((parse + "engine").c_str(), [e](benchmark::State& state) {
      for (auto _ : state) {
        CProgram program;
        ParseInto(program, e.engine);
        benchmark::DoNotOptimize(program.Run());
      }
      PerIteration(state);
    });
  }
}

// The three evaluators must agree before their speeds mean anything.
bool ResultsAgree() {
  bool agree = true;
  for (const Expression& e : kExpressions) {
    CProgram program;
    ParseInto(program, e.engine);
    const CVariableRef ref = program.BindVariable("x");
    MuparserEvaluator muparser(e.muparser);
    for (int i = 0; i <= 20; ++i) {
      const double x = -5.0 + 0.5 * i;
      program.SetVariable(ref, x);
      const double engine = program.Run();
      const double native = e.native(x);
      const double other = muparser(x);
      if (program.GetError() != 0 || engine != native || std::fabs(other - native) > 1e-12 * std::fabs(native)) {
        std::fprintf(stderr, "%s at x=%g: engine %.17g (error %d), muparser %.17g, native %.17g\n", e.id, x, engine,
                     program.GetError(), other, native);
        agree = false;
      }
    }
  }
  return agree;
}

// Keeps the console output and remembers each benchmark's nanoseconds per
// operation (the best of its repetitions) for the tables.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      const auto counter = run.counters.find(kCounter);
      if (run.error_occurred || run.run_type != Run::RT_Iteration || counter == run.counters.end()) continue;
      const double ns = counter->second.value * 1e9;
      const auto [it, inserted] = m_results.try_emplace(run.run_name.function_name, ns);
      if (!inserted) it->second = std::min(it->second, ns);
    }
  }

  [[nodiscard]] double Get(const std::string& name) const {
    const auto it = m_results.find(name);
    return it != m_results.end() ? it->second : std::numeric_limits<double>::quiet_NaN();
  }

 private:
  std::map<std::string, double> m_results;
};

void PrintCell(double value) {
  if (std::isnan(value)) {
    std::printf(" %9s", "-");
  } else {
    std::printf(" %9.2f", value);
  }
}

void PrintTables(const CollectingReporter& results) {
  std::printf("\nEvaluation, ns per evaluation over %d values of x in [-5, 5] (e0: set x, run, read y)\n", kSamples);
  std::printf("%-4s %9s %9s %9s %9s %9s %9s  %s\n", "expr", "native", "muparser", "engine", "by-name", "eng/mup",
              "eng/nat", "expression");
  for (const Expression& e : kExpressions) {
    const std::string eval = std::string("eval/") + e.id + "/";
    const double native = results.Get(eval + "native");
    const double muparser = results.Get(eval + "muparser");
    const double engine = results.Get(eval + "engine");
    std::printf("%-4s", e.id);
    for (const double value : {native, muparser, engine, results.Get(eval + "engine_by_name"), engine / muparser,
                               engine / native}) {
      PrintCell(value);
    }
    std::printf("  %s\n", e.engine);
  }
  std::printf("\nParse, ns per expression (parse and first evaluation)\n");
  std::printf("%-4s %9s %9s %9s\n", "expr", "muparser", "engine", "eng/mup");
  for (const Expression& e : kExpressions) {
    const std::string parse = std::string("parse/") + e.id + "/";
    const double muparser = results.Get(parse + "muparser");
    const double engine = results.Get(parse + "engine");
    std::printf("%-4s", e.id);
    for (const double value : {muparser, engine, engine / muparser}) PrintCell(value);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!ResultsAgree()) return 1;
  RegisterAll();
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTables(reporter);
  benchmark::Shutdown();
  return 0;
}
