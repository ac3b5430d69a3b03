#pragma once

#include <QObject>
#include <memory>
#include <mutex>
#include <vector>

class QEvent;

// Posts events to one receiver. Until the receiver first attaches, events
// wait in the box and go to it on attaching; once it has detached, a post
// drops the event and says so. Any thread may post; the receiver attaches
// and detaches on its own thread, so a receiver found attached stays alive
// while the lock is held.
class CMailbox {
 public:
  CMailbox();
  CMailbox(const CMailbox&) = delete;
  CMailbox& operator=(const CMailbox&) = delete;
  ~CMailbox();

  void Attach(QObject* receiver);
  void Detach();

  bool Post(std::unique_ptr<QEvent> event);

 private:
  enum class State { Waiting, Attached, Detached };

  mutable std::mutex m_lock;
  State m_state = State::Waiting;
  QObject* m_pReceiver = nullptr;
  std::vector<std::unique_ptr<QEvent>> m_waiting;
};
