#pragma once

// Side-by-side timing that slow phases of a shared machine cannot skew: the
// contenders of one benchmark take turns in rounds of about 20 ms, each
// round gives every contender's time per operation and the ratios between
// them, and the report is the median of the per-round ratios with their
// range. Every Google Benchmark iteration is one round.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace interleaved {

inline constexpr double kRoundSeconds = 0.02;

// Runs a number of operations of one contender.
using Work = std::function<void(std::int64_t count)>;

struct Contender {
  std::string name;
  Work work;
};

struct Summary {
  double median = 0;
  double lo = 0;
  double hi = 0;
  std::size_t rounds = 0;
};

inline Summary Summarize(std::vector<double> values) {
  Summary s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  s.lo = values.front();
  s.hi = values.back();
  s.rounds = n;
  return s;
}

// Nanoseconds per operation of each contender in each round, by benchmark.
class CRounds {
 public:
  static CRounds& Instance() {
    static CRounds rounds;
    return rounds;
  }

  void Add(const std::string& bench, const std::string& contender, double ns) { m_ns[bench][contender].push_back(ns); }

  [[nodiscard]] bool Has(const std::string& bench) const { return m_ns.contains(bench); }

  [[nodiscard]] Summary Time(const std::string& bench, const std::string& contender) const {
    return Summarize(Series(bench, contender));
  }

  // The contender's nanoseconds per operation, round by round.
  [[nodiscard]] std::vector<double> Series(const std::string& bench, const std::string& contender) const {
    const auto b = m_ns.find(bench);
    if (b == m_ns.end()) return {};
    const auto c = b->second.find(contender);
    return c != b->second.end() ? c->second : std::vector<double>{};
  }

  // The ratio numerator / denominator taken round by round.
  [[nodiscard]] Summary Ratio(const std::string& bench, const std::string& numerator,
                              const std::string& denominator) const {
    const std::vector<double> top = Series(bench, numerator);
    const std::vector<double> bottom = Series(bench, denominator);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(top.size(), bottom.size()); ++i) ratios.push_back(top[i] / bottom[i]);
    return Summarize(std::move(ratios));
  }

 private:
  std::map<std::string, std::map<std::string, std::vector<double>>> m_ns;
};

inline double SecondsOf(const Work& work, std::int64_t count) {
  const auto start = std::chrono::steady_clock::now();
  work(count);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The operation count that takes about `seconds`; warms the contender up.
inline std::int64_t Calibrate(const Work& work, double seconds) {
  for (std::int64_t count = 1;; count *= 8) {
    const double took = SecondsOf(work, count);
    if (took >= seconds / 8 || count >= (std::int64_t{1} << 40)) {
      return std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(count) * seconds / took));
    }
  }
}

// One round per iteration; the order of the turns rotates from round to
// round so that no contender always follows the same one.
inline void Run(benchmark::State& state, const std::string& bench, const std::vector<Contender>& contenders) {
  const double share = kRoundSeconds / static_cast<double>(contenders.size());
  std::vector<std::int64_t> counts;
  counts.reserve(contenders.size());
  for (const Contender& c : contenders) counts.push_back(Calibrate(c.work, share));
  std::vector<double> ns(contenders.size());
  std::size_t round = 0;
  for (auto _ : state) {
    for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
      const std::size_t i = (turn + round) % contenders.size();
      ns[i] = SecondsOf(contenders[i].work, counts[i]) * 1e9 / static_cast<double>(counts[i]);
    }
    for (std::size_t i = 0; i < contenders.size(); ++i) CRounds::Instance().Add(bench, contenders[i].name, ns[i]);
    ++round;
  }
  for (const Contender& c : contenders) {
    state.counters[c.name + "_ns"] = CRounds::Instance().Time(bench, c.name).median;
  }
}

// "0.93 [0.88, 1.02]": the median ratio and its range over the rounds.
inline std::string FormatRatio(const Summary& s) {
  if (s.rounds == 0) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%5.2f [%4.2f, %4.2f]", s.median, s.lo, s.hi);
  return text;
}

}  // namespace interleaved
