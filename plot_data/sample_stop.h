#pragma once

#include <atomic>

#include "engine/run_stop.h"
#include "plot_data/sample_watch.h"

// Stops a sampling from another thread: for good once cancelled (its window
// closes), and for as long as a request that makes the sampling under way
// useless waits to be taken up. Such requests are counted as they are posted
// and as their receiver takes them up, so a sampling is superseded exactly
// while one of them is still on its way. A print's sampling stops on its own
// cancel instead, until the next print begins. All of it is one word, so
// that a program's run under way stops on the same requests as the
// sampling between its points.
class CSampleStop {
 public:
  // Any thread; never taken back.
  void Cancel() { m_nWord.fetch_or(kCancelled); }
  [[nodiscard]] bool IsCancelled() const { return (m_nWord.load() & kCancelled) != 0; }

  // The sender, before it posts the request.
  void Supersede() { m_nWord.fetch_add(kRequest); }
  // The receiver, as it takes the request up.
  void TakeUp() { m_nWord.fetch_sub(kRequest); }
  [[nodiscard]] bool IsSuperseded() const { return (m_nWord.load() & kRequests) != 0; }

  [[nodiscard]] bool IsStopped() const { return (m_nWord.load() & kScreen) != 0; }

  // Any thread stops the print under way; the plot thread clears it as a
  // new print begins.
  void CancelPrint() { m_nWord.fetch_or(kPrintCancelled); }
  void BeginPrint() { m_nWord.fetch_and(~kPrintCancelled); }
  [[nodiscard]] bool IsPrintCancelled() const { return (m_nWord.load() & kPrintCancelled) != 0; }

  // What stops a run under way: as IsStopped, as IsCancelled, and as a
  // cancel or the print's cancel.
  [[nodiscard]] CRunStop GetRunStop() const { return {m_nWord, kScreen}; }
  [[nodiscard]] CRunStop GetCloseStop() const { return {m_nWord, kCancelled}; }
  [[nodiscard]] CRunStop GetPrintStop() const { return {m_nWord, kCancelled | kPrintCancelled}; }

 private:
  static constexpr unsigned kCancelled = 1;
  static constexpr unsigned kPrintCancelled = 2;
  // The requests on their way, counted above the two flags.
  static constexpr unsigned kRequest = 4;
  static constexpr unsigned kRequests = ~(kRequest - 1);
  static constexpr unsigned kScreen = kCancelled | kRequests;

  std::atomic<unsigned> m_nWord = 0;
};

// A sampling that the stop ends, cancelled or superseded.
class CStopWatch final : public CSampleWatch {
 public:
  explicit CStopWatch(const CSampleStop& stop) : m_stop(stop) {}
  [[nodiscard]] bool Continue(double /*dDone*/) override { return !m_stop.IsStopped(); }
  [[nodiscard]] CRunStop GetRunStop() const override { return m_stop.GetRunStop(); }

 private:
  const CSampleStop& m_stop;
};
