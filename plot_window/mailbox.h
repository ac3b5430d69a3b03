#pragma once

#include <QObject>
#include <memory>
#include <mutex>

class QEvent;

// Posts events to one receiver for as long as it is attached. Any thread
// may post; a post after the receiver has left drops the event and says
// so. The receiver attaches and detaches on its own thread, so a receiver
// found attached stays alive while the lock is held.
class CMailbox {
 public:
  void Attach(QObject* receiver);
  void Detach();
  [[nodiscard]] bool IsAttached() const;

  bool Post(std::unique_ptr<QEvent> event, int priority = Qt::NormalEventPriority);
  // Runs job with the lock held while the receiver is attached.
  template <typename Job>
  bool WithReceiver(Job&& job) {
    const std::lock_guard lock(m_lock);
    if (m_pReceiver == nullptr) return false;
    return job(*m_pReceiver);
  }

 private:
  mutable std::mutex m_lock;
  QObject* m_pReceiver = nullptr;
};
