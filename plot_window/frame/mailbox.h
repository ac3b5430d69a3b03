#pragma once

#include <QObject>
#include <memory>

#include "plot_window/frame/post_box.h"

class QEvent;

// Posts Qt events to one receiver from any thread, through a CPostBox:
// events wait until the receiver attaches, and a post after it detached
// drops the event and returns false. The receiver attaches and detaches on
// the thread it lives on.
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
  CPostBox<QEvent> m_box;
};
