#include "plot_window/mailbox.h"

#include <QCoreApplication>
#include <QEvent>

CMailbox::CMailbox() = default;

CMailbox::~CMailbox() = default;

void CMailbox::Attach(QObject* receiver) {
  const std::lock_guard lock(m_lock);
  m_pReceiver = receiver;
  m_state = State::Attached;
  for (auto& event : m_waiting) QCoreApplication::postEvent(receiver, event.release());
  m_waiting.clear();
}

void CMailbox::Detach() {
  const std::lock_guard lock(m_lock);
  m_pReceiver = nullptr;
  m_state = State::Detached;
  m_waiting.clear();
}

bool CMailbox::Post(std::unique_ptr<QEvent> event) {
  const std::lock_guard lock(m_lock);
  switch (m_state) {
    case State::Waiting:
      m_waiting.push_back(std::move(event));
      return true;
    case State::Attached:
      QCoreApplication::postEvent(m_pReceiver, event.release());
      return true;
    case State::Detached:
      return false;
  }
  return false;
}
