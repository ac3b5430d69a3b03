#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plot_data/program_plot.h"
#include "plot_data/sample_stop.h"
#include "tests/plot_data/program_text.h"

namespace {

constexpr CXYRect kWholePlane{-8.9e307, -8.9e307, 8.9e307, 8.9e307};

// Counts the questions a sampling asks, then asks the stop, which stops
// the runs under way too.
class CCountingWatch final : public CSampleWatch {
 public:
  explicit CCountingWatch(const CSampleStop& stop) : m_watch(stop) {}
  [[nodiscard]] bool Continue(double dDone) override {
    ++m_nAsked;
    return m_watch.Continue(dDone);
  }
  [[nodiscard]] CRunStop GetRunStop() const override { return m_watch.GetRunStop(); }
  std::atomic<int> m_nAsked = 0;

 private:
  CStopWatch m_watch;
};

// A curve whose every point takes two milliseconds.
class CSlowPlot final : public CDrawPlot {
 public:
  CSlowPlot() : CDrawPlot(0, 1, false, 0, 1, 0) {}
  CXYPoint GetPoint(double t) override {
    ++m_nPoints;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return {t, t};
  }
  [[nodiscard]] int GetRunBinding() const override { return RB_NONE; }
  std::atomic<int> m_nPoints = 0;
};

void WaitUntil(const std::atomic<int>& count, int least) {
  while (count.load() < least) std::this_thread::yield();
}

TEST(SampleStop, ACancelFromAnotherThreadStopsTheSamplingAtTheNextPoint) {
  CSampleStop stop;
  CSlowPlot plot;
  CStopWatch watch(stop);
  bool whole = true;
  // 1000 points: two seconds unless stopped.
  std::thread sampler([&] { whole = plot.Calc(kWholePlane, 2000, &watch); });
  WaitUntil(plot.m_nPoints, 3);
  const int atCancel = plot.m_nPoints.load();
  stop.Cancel();
  sampler.join();
  EXPECT_FALSE(whole);
  EXPECT_EQ(plot.m_nCount, 0);
  // The point under way, and one begun as the cancel came.
  EXPECT_LE(plot.m_nPoints.load() - atCancel, 2);
  EXPECT_TRUE(stop.IsCancelled());
  EXPECT_TRUE(stop.IsStopped());
}

// The receiver's side as the plot window has it: requests come in order,
// superseding ones counted in the stop, and after each the stopped sampling
// is done again unless another one is on its way.
enum class Request { Plain, Supersedes, End };

struct CRequests {
  std::mutex lock;
  std::condition_variable posted;
  std::deque<Request> queue;

  void Post(CSampleStop& stop, Request request) {
    if (request == Request::Supersedes) stop.Supersede();
    const std::lock_guard guard(lock);
    queue.push_back(request);
    posted.notify_one();
  }
  // Whether the request taken up supersedes; bEnds once the end is taken.
  bool Take(CSampleStop& stop, bool& bEnds) {
    std::unique_lock guard(lock);
    posted.wait(guard, [this] { return !queue.empty(); });
    const Request request = queue.front();
    queue.pop_front();
    guard.unlock();
    bEnds = request == Request::End;
    if (request == Request::Supersedes) stop.TakeUp();
    return request == Request::Supersedes;
  }
};

struct ResumeCase {
  const char* name;
  const char* text;
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class SupersededSampling : public testing::TestWithParam<ResumeCase> {};

// A sampling superseded halfway is done again from its start after the
// request: its points, and the program it leaves, are those of a sampling
// never stopped, bit for bit.
TEST_P(SupersededSampling, IsDoneAgainAndEndsAsOneNeverStopped) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "a=(x-x+170)!\r\n";
  text += GetParam().text;
  const CCurveSettings settings{
      .m_strRunParam = "x", .m_strAbscissa = "x", .m_strOrdinate = "y", .m_dLower = -3, .m_dUpper = 3};
  CProgramPlot plot(Compile(text), settings);
  CProgramPlot never(Compile(text), settings);
  constexpr int kSize = 4000;
  std::thread([&never] { never.Calc(kWholePlane, kSize); }).join();

  CSampleStop stop;
  CRequests requests;
  CCountingWatch watch(stop);
  bool firstWhole = true;
  bool lastWhole = false;
  int passes = 0;
  std::thread receiver([&] {
    firstWhole = plot.Calc(kWholePlane, kSize, &watch);
    bool whole = firstWhole;
    ++passes;
    for (bool ends = false; !ends;) {
      requests.Take(stop, ends);
      if (whole || stop.IsSuperseded()) continue;
      whole = plot.Calc(kWholePlane, kSize, &watch);
      ++passes;
    }
    lastWhole = whole;
  });
  WaitUntil(watch.m_nAsked, 3);
  requests.Post(stop, Request::Supersedes);
  requests.Post(stop, Request::End);
  receiver.join();

  EXPECT_FALSE(firstWhole) << "the request came after the whole sampling";
  EXPECT_TRUE(lastWhole);
  EXPECT_EQ(passes, 2);
  EXPECT_FALSE(stop.IsStopped());
  ExpectSameSampling(plot, never);
}

INSTANTIATE_TEST_SUITE_P(Table, SupersededSampling,
                         testing::Values(ResumeCase{"in_blocks", "y=sin(x)+a/1e306"},
                                         ResumeCase{"carried_one_by_one", "n=n+x\r\ny=n+a/1e306"},
                                         ResumeCase{"faults", "y=sqrt(x)+1/(x-1)"}));

// Superseded exactly while a superseding request is on its way: never once
// the last has been taken up, always while one waits in the queue.
TEST(SampleStop, IsSupersededWhileARequestIsOnItsWay) {
  CSampleStop stop;
  CRequests requests;
  std::atomic<int> waitingButNotSuperseded = 0;
  std::thread receiver([&] {
    for (bool ends = false; !ends;) {
      requests.Take(stop, ends);
      const std::lock_guard guard(requests.lock);
      if (!requests.queue.empty() && requests.queue.front() == Request::Supersedes && !stop.IsSuperseded())
        ++waitingButNotSuperseded;
    }
  });
  for (int i = 0; i < 2000; ++i) requests.Post(stop, i % 3 != 0 ? Request::Supersedes : Request::Plain);
  requests.Post(stop, Request::End);
  receiver.join();
  EXPECT_EQ(waitingButNotSuperseded.load(), 0);
  EXPECT_FALSE(stop.IsSuperseded());
  EXPECT_FALSE(stop.IsCancelled());
}

}  // namespace
