// Evaluation and parse speed of the engine against muparser and native C++
// on the same expressions, measured in interleaved rounds (interleaved.h).
// After the run a table gives, per expression, the nanoseconds per
// evaluation and per parse and the median per-round ratios with their range.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "engine/parser.h"
#include "engine/program.h"

namespace {

constexpr int kSamples = 1'000'000;

const std::vector<double>& Samples() {
  static const std::vector<double> samples = [] {
    std::vector<double> xs(kSamples);
    for (int i = 0; i < kSamples; ++i) xs[static_cast<std::size_t>(i)] = -5.0 + 10.0 * i / (kSamples - 1);
    return xs;
  }();
  return samples;
}

// The native forms do the same operations as the engine, in the same order,
// so that the two agree bit for bit: a square is the product x*x, a sign
// is a subtraction from 0.
double NativeX(double x) { return x; }
double NativeE1(double x) { return x * x + 2 * x + 1; }
double NativeE2(double x) { return std::sin(x) * std::cos(x) + std::sqrt(std::fabs(x)); }
double NativeE3(double x) { return x > 0 ? x * x : 0 - x; }
double NativeE4(double x) {
  return 1 + 2 * x + 3 * (x * x) + 4 * std::pow(x, 3) + 5 * std::pow(x, 4) + 6 * std::pow(x, 5) + 7 * std::pow(x, 6) +
         8 * std::pow(x, 7) + 9 * std::pow(x, 8) + 10 * std::pow(x, 9);
}
double NativeE5(double x) { return std::exp(-x * x / 2) / std::sqrt(2 * std::acos(-1.0)); }
double NativeE6(double x) {
  const double a = x * 2;
  const double b = a + std::sin(x);
  const double c = b * b - a;
  const double d = std::sqrt(std::fabs(c));
  return d + 1;
}
double NativeE7(double x) {
  double sum = (x + 1) * x;
  for (int k = 2; k <= 200; ++k) sum = sum + (x + k) * x;
  return sum;
}
double NativeE8(double x) {
  double older = x * 0.5 + 1;
  double last = older * 0.5 + x;
  for (int k = 3; k <= 20; ++k) {
    const double next = last * 0.5 + older;
    older = last;
    last = next;
  }
  return last;
}
double NativeP5(double x) {
  const double a = x * x;
  const double b = std::sin(x);
  const double c = a * b + 1;
  const double d = std::sqrt(std::fabs(c));
  return d / (1 + a);
}

std::string SumOfTerms() {
  std::string text;
  for (int k = 1; k <= 200; ++k) text.append(k > 1 ? "+(x+" : "(x+").append(std::to_string(k)).append(")*x");
  return text;
}

// Statements joined by the engine's line break or by muparser's comma.
std::string ChainOfVariables(const char* separator) {
  std::string text = "v1=x*0.5+1";
  text.append(separator).append("v2=v1*0.5+x");
  for (int k = 3; k <= 20; ++k) {
    text.append(separator).append("v").append(std::to_string(k));
    text.append("=v").append(std::to_string(k - 1)).append("*0.5+v").append(std::to_string(k - 2));
  }
  return text;
}

template <typename Evaluate>
interleaved::Work SweepWork(Evaluate evaluate) {
  return [evaluate, i = std::size_t{0}](std::int64_t count) mutable {
    const std::vector<double>& xs = Samples();
    for (std::int64_t k = 0; k < count; ++k) {
      benchmark::DoNotOptimize(evaluate(xs[i]));
      if (++i == xs.size()) i = 0;
    }
  };
}

// The native function is a template argument so that the sweep inlines it.
template <double (*Native)(double)>
interleaved::Work NativeWork() {
  return SweepWork([](double x) { return Native(x); });
}

struct Expression {
  const char* id;
  std::string engine;
  std::string muparser;
  double (*native)(double);
  interleaved::Work (*nativeWork)();
};

// e0 is the bare cost of setting x, running and reading the result; p5 is
// the 5-line program of the plot sampling benchmark.
const std::vector<Expression>& Expressions() {
  static const std::vector<Expression> expressions{
      {"e0", "x", "x", NativeX, NativeWork<NativeX>},
      {"e1", "x*x+2*x+1", "x*x+2*x+1", NativeE1, NativeWork<NativeE1>},
      {"e2", "sin(x)*cos(x)+sqrt(abs(x))", "sin(x)*cos(x)+sqrt(abs(x))", NativeE2, NativeWork<NativeE2>},
      {"e3", "x>0 ? x^2 : -x", "x>0 ? x^2 : -x", NativeE3, NativeWork<NativeE3>},
      {"e4", "1+2*x+3*x^2+4*x^3+5*x^4+6*x^5+7*x^6+8*x^7+9*x^8+10*x^9",
       "1+2*x+3*x^2+4*x^3+5*x^4+6*x^5+7*x^6+8*x^7+9*x^8+10*x^9", NativeE4, NativeWork<NativeE4>},
      {"e5", "exp(-x*x/2)/sqrt(2*pi())", "exp(-x*x/2)/sqrt(2*_pi)", NativeE5, NativeWork<NativeE5>},
      {"e6", "a=x*2\nb=a+sin(x)\nc=b*b-a\nd=sqrt(abs(c))\nd+1", "a=x*2,b=a+sin(x),c=b*b-a,d=sqrt(abs(c)),d+1", NativeE6,
       NativeWork<NativeE6>},
      {"e7", SumOfTerms(), SumOfTerms(), NativeE7, NativeWork<NativeE7>},
      {"e8", ChainOfVariables("\n"), ChainOfVariables(","), NativeE8, NativeWork<NativeE8>},
      {"p5", "a=x*x\nb=sin(x)\nc=a*b+1\nd=sqrt(abs(c))\ny=d/(1+a)", "a=x*x,b=sin(x),c=a*b+1,d=sqrt(abs(c)),y=d/(1+a)",
       NativeP5, NativeWork<NativeP5>},
  };
  return expressions;
}

void ParseInto(CProgram& program, const std::string& text) {
  CParser parser;
  parser.Parse(program, text, RADIX_DEC, false);
}

// muparser with x bound and every other name it meets made a variable.
class CMuparser {
 public:
  explicit CMuparser(const std::string& text) {
    m_parser.DefineVar("x", &m_x);
    m_parser.SetVarFactory(&CMuparser::NewVariable, &m_variables);
    m_parser.SetExpr(text);
  }
  CMuparser(const CMuparser&) = delete;
  CMuparser& operator=(const CMuparser&) = delete;

  double operator()(double x) {
    m_x = x;
    return m_parser.Eval();
  }
  void Parse(const std::string& text) { m_parser.SetExpr(text); }

 private:
  static double* NewVariable(const char*, void* variables) {
    return &static_cast<std::deque<double>*>(variables)->emplace_back(0);
  }

  double m_x = 0;
  std::deque<double> m_variables;
  mu::Parser m_parser;
};

interleaved::Work EngineWork(const Expression& e) {
  auto program = std::make_shared<CProgram>();
  ParseInto(*program, e.engine);
  const CVariableRef x = program->BindVariable("x");
  return SweepWork([program, x](double v) {
    program->SetVariable(x, v);
    return program->Run();
  });
}

interleaved::Work EngineByNameWork(const Expression& e) {
  auto program = std::make_shared<CProgram>();
  ParseInto(*program, e.engine);
  return SweepWork([program](double v) {
    program->SetVariable("x", v);
    return program->Run();
  });
}

interleaved::Work MuparserWork(const Expression& e) {
  auto muparser = std::make_shared<CMuparser>(e.muparser);
  return SweepWork([muparser](double v) { return (*muparser)(v); });
}

// A parse includes the first evaluation: both libraries finish their
// compiled form there.
interleaved::Work MuparserParseWork(const Expression& e) {
  auto muparser = std::make_shared<CMuparser>(e.muparser);
  return [muparser, text = e.muparser](std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
      muparser->Parse(text);
      benchmark::DoNotOptimize((*muparser)(0.5));
    }
  };
}

interleaved::Work EngineParseWork(const Expression& e) {
  return [text = e.engine](std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
      CProgram program;
      ParseInto(program, text);
      benchmark::DoNotOptimize(program.Run());
    }
  };
}

void RegisterAll() {
  for (const Expression& e : Expressions()) {
    const std::string eval = std::string("eval/") + e.id;
    const std::string parse = std::string("parse/") + e.id;
    benchmark::RegisterBenchmark(eval.c_str(), [&e, eval](benchmark::State& state) {
      interleaved::Run(state, eval,
                       {{"native", e.nativeWork()},
                        {"muparser", MuparserWork(e)},
                        {"engine", EngineWork(e)},
                        {"by_name", EngineByNameWork(e)}});
    });
    benchmark::RegisterBenchmark(parse.c_str(), [&e, parse](benchmark::State& state) {
      interleaved::Run(state, parse, {{"muparser", MuparserParseWork(e)}, {"engine", EngineParseWork(e)}});
    });
  }
}

// Half-integers, and points spread over [-5, 5] whose squares and powers
// round: where x*x and pow(x, 2) differ, only those show it.
std::vector<double> TestPoints() {
  std::vector<double> points;
  for (int i = 0; i <= 20; ++i) points.push_back(-5.0 + 0.5 * i);
  const std::vector<double>& xs = Samples();
  for (std::size_t i = 7; i < xs.size(); i += 397) points.push_back(xs[i]);
  return points;
}

// The engine does the native form's operations: it must agree bit for bit.
// muparser computes small powers by multiplication: it agrees within a
// tolerance scaled to the result.
bool ResultsAgree() {
  bool agree = true;
  const std::vector<double> points = TestPoints();
  for (const Expression& e : Expressions()) {
    CProgram program;
    ParseInto(program, e.engine);
    const CVariableRef ref = program.BindVariable("x");
    CMuparser muparser(e.muparser);
    int mismatches = 0;
    for (const double x : points) {
      program.SetVariable(ref, x);
      const double engine = program.Run();
      const double native = e.native(x);
      const double other = muparser(x);
      const bool engineAgrees =
          program.GetError() == 0 && std::bit_cast<std::uint64_t>(engine) == std::bit_cast<std::uint64_t>(native);
      const bool muparserAgrees = std::fabs(other - native) <= 1e-12 * (1 + std::fabs(native));
      if (engineAgrees && muparserAgrees) continue;
      if (++mismatches <= 3) {
        std::fprintf(stderr, "%s at x=%.17g: engine %.17g (error %d), muparser %.17g, native %.17g\n", e.id, x, engine,
                     program.GetError(), other, native);
      }
      agree = false;
    }
    if (mismatches > 3) std::fprintf(stderr, "%s: %d points disagree\n", e.id, mismatches);
  }
  return agree;
}

void PrintCell(double value) { std::printf(" %9.2f", value); }

std::string OneLine(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

void PrintTables() {
  const interleaved::CRounds& rounds = interleaved::CRounds::Instance();
  std::printf(
      "\nEvaluation, ns per evaluation over values of x in [-5, 5] (e0: set x, run, read y);\n"
      "medians over interleaved rounds, ratios per round: median [min, max]\n");
  std::printf("%-4s %9s %9s %9s %9s  %-20s %-20s %6s  %s\n", "expr", "native", "muparser", "engine", "by-name",
              "engine/muparser", "engine/native", "rounds", "expression");
  for (const Expression& e : Expressions()) {
    const std::string eval = std::string("eval/") + e.id;
    if (!rounds.Has(eval)) continue;
    std::printf("%-4s", e.id);
    for (const char* name : {"native", "muparser", "engine", "by_name"}) PrintCell(rounds.Time(eval, name).median);
    const interleaved::Summary ratio = rounds.Ratio(eval, "engine", "muparser");
    std::printf("  %-20s %-20s %6zu  %s\n", interleaved::FormatRatio(ratio).c_str(),
                interleaved::FormatRatio(rounds.Ratio(eval, "engine", "native")).c_str(), ratio.rounds,
                OneLine(e.engine).c_str());
  }
  std::printf("\nParse, ns per expression (parse and first evaluation)\n");
  std::printf("%-4s %9s %9s  %-20s %6s\n", "expr", "muparser", "engine", "engine/muparser", "rounds");
  for (const Expression& e : Expressions()) {
    const std::string parse = std::string("parse/") + e.id;
    if (!rounds.Has(parse)) continue;
    std::printf("%-4s", e.id);
    for (const char* name : {"muparser", "engine"}) PrintCell(rounds.Time(parse, name).median);
    const interleaved::Summary ratio = rounds.Ratio(parse, "engine", "muparser");
    std::printf("  %-20s %6zu\n", interleaved::FormatRatio(ratio).c_str(), ratio.rounds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!ResultsAgree()) return 1;
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  PrintTables();
  benchmark::Shutdown();
  return 0;
}
