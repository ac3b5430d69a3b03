#pragma once

#include <atomic>

#include "plot_data/sample_watch.h"

// Stops a sampling from another thread: for good once cancelled (its window
// closes), and for as long as a request that makes the sampling under way
// useless waits to be taken up. Such requests are counted as they are posted
// and as their receiver takes them up, in the order they were posted, so a
// sampling is superseded exactly while one of them is still on its way.
class CSampleStop {
 public:
  // Any thread; never taken back.
  void Cancel() { m_bCancelled.store(true); }
  [[nodiscard]] bool IsCancelled() const { return m_bCancelled.load(); }

  // The sender, before it posts the request.
  void Supersede() { m_nPosted.fetch_add(1); }
  // The receiver, as it takes the request up.
  void TakeUp() { m_nTakenUp.fetch_add(1); }
  // Taken up first: the count posted can only have grown since.
  [[nodiscard]] bool IsSuperseded() const {
    const unsigned takenUp = m_nTakenUp.load();
    return m_nPosted.load() != takenUp;
  }

  [[nodiscard]] bool IsStopped() const { return IsCancelled() || IsSuperseded(); }

 private:
  std::atomic<bool> m_bCancelled = false;
  std::atomic<unsigned> m_nPosted = 0;
  std::atomic<unsigned> m_nTakenUp = 0;
};

// A sampling that the stop ends, cancelled or superseded.
class CStopWatch final : public CSampleWatch {
 public:
  explicit CStopWatch(const CSampleStop& stop) : m_stop(stop) {}
  [[nodiscard]] bool Continue(double /*dDone*/) override { return !m_stop.IsStopped(); }

 private:
  const CSampleStop& m_stop;
};
