#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/core/thread_affinity.h"

// Hands events to one receiver, from any thread. Until the receiver first
// attaches, events wait in the box and go to it on attaching; once it has
// detached, a post drops the event and says so. The receiver attaches and
// detaches on its own thread, so a receiver found attached stays alive
// while the lock is held. No Qt: the delivery is the receiver's.
template <typename Event>
class CPostBox {
 public:
  using Deliver = std::function<void(std::unique_ptr<Event>)>;

  // Receiver's thread: from now on events go to deliver.
  void Attach(Deliver deliver) {
    const std::lock_guard lock(m_lock);
    m_receiverThread.MoveToCurrentThread();
    m_deliver = std::move(deliver);
    m_state = State::Attached;
    for (auto& event : m_waiting) m_deliver(std::move(event));
    m_waiting.clear();
  }

  // Receiver's thread: no event reaches it any more.
  void Detach() {
    const std::lock_guard lock(m_lock);
    if (m_state == State::Attached) ORVANTIS_ASSERT_THREAD(m_receiverThread);
    m_deliver = nullptr;
    m_state = State::Detached;
    m_waiting.clear();
  }

  bool Post(std::unique_ptr<Event> event) {
    const std::lock_guard lock(m_lock);
    switch (m_state) {
      case State::Waiting:
        m_waiting.push_back(std::move(event));
        return true;
      case State::Attached:
        m_deliver(std::move(event));
        return true;
      case State::Detached:
        return false;
    }
    return false;
  }

 private:
  enum class State { Waiting, Attached, Detached };

  std::mutex m_lock;
  State m_state = State::Waiting;
  Deliver m_deliver;
  CThreadAffinity m_receiverThread;
  std::vector<std::unique_ptr<Event>> m_waiting;
};
