/*
 * Gives the box a callback that queues its events for the receiver in Qt's event loop.
 */
#include "plot_window/frame/mailbox.h"

#include <QCoreApplication>
#include <QEvent>

#include "framework/qt/gui_thread.h"

CMailbox::CMailbox() = default;

CMailbox::~CMailbox() = default;

void CMailbox::Attach(QObject* receiver) {
  ORVANTIS_ASSERT_OBJECT_THREAD(*receiver);
  // postEvent takes ownership, so the unique_ptr must release the event.
  m_box.Attach([receiver](std::unique_ptr<QEvent> event) { QCoreApplication::postEvent(receiver, event.release()); });
}

void CMailbox::Detach() { m_box.Detach(); }

bool CMailbox::Post(std::unique_ptr<QEvent> event) { return m_box.Post(std::move(event)); }
