#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "plot_data/draw_plot.h"

// A curve whose sampling waits, on whatever thread samples it, until the
// test opens the gate: a program that takes as long as the test wants.
class CGatedPlot : public CDrawPlot {
 public:
  explicit CGatedPlot(std::atomic<int>* deleted = nullptr)
      : CDrawPlot(-1, 1, false, 0x00FF00, 1, 0), m_pDeleted(deleted) {}
  ~CGatedPlot() override {
    if (m_pDeleted != nullptr) ++*m_pDeleted;
  }

  bool Calc(CXYRect view, int size, CSampleWatch* pWatch = nullptr) override {
    m_bEntered = true;
    {
      std::unique_lock lock(m_lock);
      m_open.wait(lock, [this] { return m_bOpen; });
    }
    return CDrawPlot::Calc(view, size, pWatch);
  }
  [[nodiscard]] CXYPoint GetPoint(double t) override { return {t, t}; }
  [[nodiscard]] int GetRunBinding() const override { return RB_ABSCISSA; }

  // Notifies under the lock: the sampling thread may delete the curve as
  // soon as it has passed the gate.
  void Open() {
    const std::lock_guard lock(m_lock);
    m_bOpen = true;
    m_open.notify_all();
  }

  std::atomic<bool> m_bEntered = false;

 private:
  std::mutex m_lock;
  std::condition_variable m_open;
  bool m_bOpen = false;
  std::atomic<int>* m_pDeleted;
};
