#include "plot_window/mailbox.h"

#include <QCoreApplication>
#include <QEvent>

void CMailbox::Attach(QObject* receiver) {
  const std::lock_guard lock(m_lock);
  m_pReceiver = receiver;
}

void CMailbox::Detach() {
  const std::lock_guard lock(m_lock);
  m_pReceiver = nullptr;
}

bool CMailbox::IsAttached() const {
  const std::lock_guard lock(m_lock);
  return m_pReceiver != nullptr;
}

bool CMailbox::Post(std::unique_ptr<QEvent> event, int priority) {
  return WithReceiver([&](QObject& receiver) {
    QCoreApplication::postEvent(&receiver, event.release(), priority);
    return true;
  });
}
