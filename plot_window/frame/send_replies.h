#pragma once

#include <atomic>

// The messages the calculator's thread sent and waits for, and the plot
// thread's answers. A send is answered once the plot thread has replied to
// it or to a later one, or has finished. The reply is stored before its
// wake-up is posted, so a waiter that looks after a wake-up sees it.
class CSendReplies {
 public:
  // Sender's thread: the id of a new send.
  [[nodiscard]] unsigned NextSend() { return ++m_nLastSent; }
  // Plot thread: the send with this id has been handled.
  void Reply(unsigned sendId) { m_nLastReplied.store(sendId); }
  // Plot thread: nothing of the plot window runs any more.
  void MarkFinished() { m_bFinished.store(true); }

  [[nodiscard]] bool IsFinished() const { return m_bFinished.load(); }
  [[nodiscard]] bool IsAnswered(unsigned sendId) const { return m_nLastReplied.load() >= sendId || IsFinished(); }

 private:
  std::atomic<unsigned> m_nLastSent = 0;
  std::atomic<unsigned> m_nLastReplied = 0;
  std::atomic<bool> m_bFinished = false;
};
