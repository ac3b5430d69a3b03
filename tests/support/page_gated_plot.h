#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "plot_data/draw_plot.h"

// A curve whose points for a page (a sampling finer than any screen's)
// each wait until the test opens the gate: a print that takes as long as
// the test wants, while the screen's sampling runs freely. The count of
// page points outlives the curve.
class CPageGatedPlot : public CDrawPlot {
 public:
  static constexpr int kPageSize = 4000;

  explicit CPageGatedPlot(std::atomic<int>& pagePoints)
      : CDrawPlot(-1, 1, false, 0x00FF00, 1, 0), m_nPagePoints(pagePoints) {}

  bool Calc(CXYRect view, int size, CSampleWatch* pWatch = nullptr) override {
    m_bPage = size >= kPageSize;
    return CDrawPlot::Calc(view, size, pWatch);
  }
  [[nodiscard]] CXYPoint GetPoint(double t) override {
    if (m_bPage) {
      ++m_nPagePoints;
      std::unique_lock lock(m_lock);
      m_open.wait(lock, [this] { return m_bOpen; });
    }
    return {t, t};
  }
  [[nodiscard]] int GetRunBinding() const override { return RB_ABSCISSA; }

  void Open() {
    {
      const std::lock_guard lock(m_lock);
      m_bOpen = true;
    }
    m_open.notify_all();
  }

 private:
  std::atomic<int>& m_nPagePoints;
  bool m_bPage = false;
  std::mutex m_lock;
  std::condition_variable m_open;
  bool m_bOpen = false;
};
