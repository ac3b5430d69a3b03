// Programs with many distinct variables: parsing and running one that
// assigns n names, looking every name up again, and listing them. Each
// should grow linearly with n.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/parser.h"
#include "engine/program.h"

namespace {

// Names of at most seven characters: "v" and a number.
std::string NameOf(std::int64_t i) {
  std::string name(1, 'v');
  name += std::to_string(i);
  return name;
}

// "v0=1", "v1=2", ...: n lines, about 8 bytes each.
std::string Assignments(std::int64_t count) {
  std::string text;
  for (std::int64_t i = 0; i < count; ++i) {
    text += NameOf(i);
    text += '=';
    text += std::to_string(i + 1);
    text += '\n';
  }
  return text;
}

std::vector<std::string> Names(std::int64_t count) {
  std::vector<std::string> names;
  for (std::int64_t i = 0; i < count; ++i) names.push_back(NameOf(i));
  return names;
}

void Run(CProgram& program, const std::string& text) {
  CParser parser;
  parser.Parse(program, text, RADIX_DEC, false);
  benchmark::DoNotOptimize(program.Run());
}

void BM_RunDistinctVariables(benchmark::State& state) {
  const std::string text = Assignments(state.range(0));
  for (auto _ : state) {
    CProgram program;
    Run(program, text);
    if (program.GetVariableCount() != state.range(0)) state.SkipWithError("variables lost");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GetEveryVariable(benchmark::State& state) {
  CProgram program;
  Run(program, Assignments(state.range(0)));
  const std::vector<std::string> names = Names(state.range(0));
  for (auto _ : state) {
    double sum = 0;
    for (const std::string& name : names) sum += program.GetVariable(name);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ListVariables(benchmark::State& state) {
  CProgram program;
  Run(program, Assignments(state.range(0)));
  std::string name;
  for (auto _ : state) {
    double sum = 0;
    for (CVariablePosition pos = program.GetStartPosition(); pos;) sum += program.GetNextVariable(pos, name);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Removing every variable by assigning 0, then setting them again.
void BM_RemoveAndRestore(benchmark::State& state) {
  CProgram program;
  Run(program, Assignments(state.range(0)));
  const std::vector<std::string> names = Names(state.range(0));
  for (auto _ : state) {
    for (const std::string& name : names) program.SetVariable(name, 0);
    for (const std::string& name : names) program.SetVariable(name, 1);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr std::int64_t kSmall = 1'000;
constexpr std::int64_t kLarge = 100'000;

BENCHMARK(BM_RunDistinctVariables)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetEveryVariable)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListVariables)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAndRestore)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
