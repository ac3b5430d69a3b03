#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plot_window/plot_doc.h"

namespace {

// A small curve y = id that knows its place in the order of appends.
class CNumberedPlot : public CDrawPlot {
 public:
  explicit CNumberedPlot(int id) : CDrawPlot(0, 1, false, 0, 1, 0), m_nId(id) {}
  [[nodiscard]] CXYPoint GetPoint(double t) override { return {t, static_cast<double>(m_nId)}; }
  [[nodiscard]] int GetRunBinding() const override { return RB_NONE; }
  const int m_nId;
};

int IdOf(const CDrawPlot* plot) { return static_cast<const CNumberedPlot*>(plot)->m_nId; }

// The main thread appends while the plot thread walks and resamples, with
// no event loop: 100,000 operations in all.
TEST(PlotDocThreads, WalksSeeWholeAppendsInOrder) {
  constexpr int kAppends = 5000;
  constexpr int kWalks = 95000;
  CPlotDoc doc;
  std::atomic<int> refused = 0;
  std::thread mainThread([&] {
    for (int i = 0; i < kAppends; ++i) {
      std::unique_ptr<CDrawPlot> plot = std::make_unique<CNumberedPlot>(i);
      if (!doc.AddPlot(plot)) ++refused;
      std::this_thread::yield();
    }
  });

  std::size_t seen = 0;
  int torn = 0;
  int wrongPoints = 0;
  for (int walk = 0; walk < kWalks; ++walk) {
    const std::vector<CDrawPlot*> plots = doc.GetPlots();
    if (plots.size() < seen) ++torn;
    seen = plots.size();
    if (plots.empty()) continue;
    // A prefix of the appends, in order: the place of each entry is its id.
    for (const std::size_t k : {std::size_t{0}, plots.size() / 2, plots.size() - 1}) {
      if (IdOf(plots[k]) != static_cast<int>(k)) ++torn;
    }
    CDrawPlot* newest = plots.back();
    newest->Calc({0, 0, 1, 1}, 8);
    if (newest->m_nCount != 4 || newest->m_pPoints[3].y != IdOf(newest)) ++wrongPoints;
    CDrawPlot* some = plots[static_cast<std::size_t>(walk) % plots.size()];
    some->Calc({0, 0, 1, 1}, 6 + 2 * (walk % 2));
  }
  mainThread.join();

  EXPECT_EQ(refused, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(wrongPoints, 0);
  const std::vector<CDrawPlot*> plots = doc.GetPlots();
  ASSERT_EQ(plots.size(), static_cast<std::size_t>(kAppends));
  for (std::size_t k = 0; k < plots.size(); ++k) ASSERT_EQ(IdOf(plots[k]), static_cast<int>(k));
}

// The plot window starts closing while the main thread still adds: every
// addition either lands before the close or stays with its caller.
TEST(PlotDocThreads, LateAdditionsAfterCloseFailCleanly) {
  constexpr int kAppends = 1000;
  CPlotDoc doc;
  std::vector<std::unique_ptr<CDrawPlot>> kept;
  std::thread mainThread([&] {
    for (int i = 0; i < kAppends; ++i) {
      std::unique_ptr<CDrawPlot> plot = std::make_unique<CNumberedPlot>(i);
      if (!doc.AddPlot(plot)) kept.push_back(std::move(plot));
    }
  });
  while (doc.GetCount() < kAppends / 2) std::this_thread::yield();
  doc.BeginClose();
  const std::size_t atClose = doc.GetCount();
  mainThread.join();
  EXPECT_EQ(doc.GetCount(), atClose);
  EXPECT_EQ(atClose + kept.size(), static_cast<std::size_t>(kAppends));
  for (const auto& plot : kept) EXPECT_NE(plot, nullptr);
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetCount(), 0U);
}

// A plot file opened on the plot thread replaces the curves while the main
// thread still adds: a walk sees whole lists, each the opened curves (ids
// from 1,000,000 up) followed by appends, or appends alone; after the close
// the document refuses both.
TEST(PlotDocThreads, ReplacingWhileAddingKeepsWholeLists) {
  constexpr int kAppends = 2000;
  constexpr int kOpened = 1000000;
  CPlotDoc doc;
  std::thread mainThread([&] {
    for (int i = 0; i < kAppends; ++i) {
      std::unique_ptr<CDrawPlot> plot = std::make_unique<CNumberedPlot>(i);
      EXPECT_TRUE(doc.AddPlot(plot));
      std::this_thread::yield();
    }
  });
  int torn = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::unique_ptr<CDrawPlot>> opened;
    opened.reserve(3);
    for (int k = 0; k < 3; ++k) opened.push_back(std::make_unique<CNumberedPlot>(kOpened + k));
    EXPECT_TRUE(doc.ReplacePlots(std::move(opened)));
    const std::vector<CDrawPlot*> plots = doc.GetPlots();
    std::size_t first = 0;
    for (; first < plots.size() && IdOf(plots[first]) >= kOpened; ++first) {
      if (IdOf(plots[first]) != kOpened + static_cast<int>(first)) ++torn;
    }
    if (first != 3) ++torn;
    for (std::size_t k = first + 1; k < plots.size(); ++k) {
      if (IdOf(plots[k]) >= kOpened || IdOf(plots[k]) <= IdOf(plots[k - 1])) ++torn;
    }
    std::this_thread::yield();
  }
  mainThread.join();
  EXPECT_EQ(torn, 0);
  doc.BeginClose();
  std::vector<std::unique_ptr<CDrawPlot>> late;
  late.push_back(std::make_unique<CNumberedPlot>(kOpened));
  EXPECT_FALSE(doc.ReplacePlots(std::move(late)));
  EXPECT_GE(doc.GetCount(), 3U);
}

}  // namespace
