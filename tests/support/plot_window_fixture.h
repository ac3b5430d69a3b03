#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_surface.h"
#include "plot_window/frame/plot_thread.h"

// The calculator's end of a plot window: receives CPlotEnded.
class COwnerStub : public QObject {
 public:
  int m_nEnded = 0;
  unsigned m_nEndedWindowId = 0;

 protected:
  bool event(QEvent* event) override {
    if (const auto* ended = PayloadOf<CPlotEnded>(event)) {
      ++m_nEnded;
      m_nEndedWindowId = ended->nWindowId;
      return true;
    }
    return QObject::event(event);
  }
};

// Runs the events of this thread until done() holds; false if it never
// did within a minute, which only a broken program takes.
inline bool WaitFor(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(60000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// The plot window's surface, once it is there.
inline CPlotSurface* FindSurface() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* surface = qobject_cast<CPlotSurface*>(widget)) return surface;
  }
  return nullptr;
}

// A plot window on a profile of its own.
struct CPlotWindowFixture {
  CPlotWindowFixture() : strProfile(dir.filePath(QStringLiteral("orvantis.ini"))) {}

  std::shared_ptr<CPlotThreadHandle> Open(std::unique_ptr<CDrawPlot> first) {
    auto thread = std::make_unique<CPlotThread>();
    thread->m_strTitle = QStringLiteral("Orvantis Plotter");
    thread->m_strProfilePath = strProfile;
    thread->m_rcScreenArea = QRect(0, 0, 1024, 768);
    thread->m_context.m_pCurrentDoc = std::make_unique<CPlotDoc>(std::move(first));
    handle = CPlotThread::CreateThread(std::move(thread));
    if (handle) handle->m_owner.Attach(&owner);
    return handle;
  }

  // The window is on screen with a picture of the plot.
  bool WaitShown() {
    return WaitFor(
        [] { return FindSurface() != nullptr && FindSurface()->isVisible() && !FindSurface()->GetImage().isNull(); });
  }

  // Closes as the calculator does: the preview, the window, the end.
  void Close() {
    handle->CancelWork();
    handle->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    handle->SendMessage(WM_CLOSE);
    handle->WaitUntil([this] { return handle->IsFinished(); });
    handle->Join();
    WaitFor([this] { return owner.m_nEnded > 0 && FindSurface() == nullptr; });
  }

  QTemporaryDir dir;
  QString strProfile;
  COwnerStub owner;
  std::shared_ptr<CPlotThreadHandle> handle;
};
