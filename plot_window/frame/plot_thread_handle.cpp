#include "plot_window/frame/plot_thread_handle.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

#include "plot_data/draw_plot.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/plot_doc.h"

namespace {

// Ends a local loop once its condition holds.
class CWaiter : public QObject {
 public:
  CWaiter(QEventLoop& loop, const std::function<bool()>& done) : m_loop(loop), m_done(done) {}

 protected:
  bool event(QEvent* event) override {
    if (PayloadOf<CWake>(event) == nullptr) return QObject::event(event);
    if (m_done()) m_loop.quit();
    return true;
  }

 private:
  QEventLoop& m_loop;
  const std::function<bool()>& m_done;
};

std::atomic<unsigned> g_nLastWindowId = 0;

}  // namespace

CPlotThreadHandle::CPlotThreadHandle() : m_nWindowId(++g_nLastWindowId) {}

CPlotThreadHandle::~CPlotThreadHandle() { Join(); }

void CPlotThreadHandle::SetDocument(CPlotDoc* pDoc) {
  const std::lock_guard lock(m_docLock);
  m_pDoc = pDoc;
}

void CPlotThreadHandle::SetThread(pthread_t thread) {
  const std::lock_guard lock(m_joinLock);
  m_thread = thread;
  m_bJoinable = true;
}

bool CPlotThreadHandle::PostMessage(unsigned message, std::uintptr_t wParam) {
  return m_frame.Post(MakeEvent(CPlotMessage{message, wParam, 0}));
}

bool CPlotThreadHandle::PostSupersedingCommands(std::initializer_list<std::uintptr_t> commands) {
  bool posted = true;
  for (const std::uintptr_t command : commands) {
    m_sampleStop.Supersede();
    posted = m_frame.Post(MakeEvent(CPlotMessage{WM_COMMAND, command, 0, true})) && posted;
  }
  return posted;
}

bool CPlotThreadHandle::SendMessage(unsigned message, std::uintptr_t wParam) {
  const unsigned id = m_replies.NextSend();
  if (!m_frame.Post(MakeEvent(CPlotMessage{message, wParam, id}))) return false;
  WaitUntil([this, id] { return m_replies.IsAnswered(id); });
  return true;
}

// The frame may not be there yet: the announcement then waits for it, and
// the frame's first update samples every curve anyway.
bool CPlotThreadHandle::AddPlot(std::unique_ptr<CDrawPlot>& plot) {
  const std::lock_guard lock(m_docLock);
  CDrawPlot* added = plot.get();
  if (m_pDoc == nullptr || !m_pDoc->AddPlot(plot)) return false;
  m_frame.Post(MakeEvent(CPlotAdded{added}));
  return true;
}

void CPlotThreadHandle::CloseDocument() {
  const std::lock_guard lock(m_docLock);
  if (m_pDoc != nullptr) m_pDoc->BeginClose();
  m_pDoc = nullptr;
}

bool CPlotThreadHandle::IsClosing() const {
  const std::lock_guard lock(m_docLock);
  return m_pDoc == nullptr;
}

void CPlotThreadHandle::Reply(unsigned sendId) {
  m_replies.Reply(sendId);
  Wake();
}

void CPlotThreadHandle::MarkFinished() {
  m_replies.MarkFinished();
  Wake();
}

void CPlotThreadHandle::Wake() { m_waiter.Post(std::make_unique<CWake>()); }

void CPlotThreadHandle::AttachWaiter(QObject* waiter) {
  m_waiter.Attach(
      [waiter](std::unique_ptr<CWake>) { QCoreApplication::postEvent(waiter, MakeEvent(CWake{}).release()); });
}

// Waits nest when an event of the loop sends again. Wakes go to the newest
// waiter only, so the one below it takes the wakes back and looks again.
// The events of the loop may drop every other reference to the handle.
void CPlotThreadHandle::WaitUntil(const std::function<bool()>& done) {
  ORVANTIS_ASSERT_THREAD(m_waitThread);
  const std::shared_ptr<CPlotThreadHandle> self = shared_from_this();
  QEventLoop loop;
  CWaiter waiter(loop, done);
  QObject* const outer = std::exchange(m_pWaiter, &waiter);
  AttachWaiter(&waiter);
  // A wake posted before the attach found no receiver: look first.
  if (!done()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  m_pWaiter = outer;
  if (outer != nullptr) {
    AttachWaiter(outer);
    Wake();
  } else {
    m_waiter.Detach();
  }
}

void CPlotThreadHandle::WaitFinished() {
  const std::shared_ptr<CPlotThreadHandle> self = shared_from_this();
  WaitUntil([this] { return IsFinished(); });
  Join();
}

// A print or sampling under way stops at its next block of points, so the
// waits are short.
void CPlotThreadHandle::Close() {
  const std::shared_ptr<CPlotThreadHandle> self = shared_from_this();
  CancelWork();
  SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  SendMessage(WM_CLOSE);
  WaitFinished();
}

void CPlotThreadHandle::LeaveDocument(std::unique_ptr<CPlotDoc> doc) {
  if (doc == nullptr) return;
  const std::lock_guard lock(m_joinLock);
  m_leftDocs.push_back(std::move(doc));
}

// Once joined, the documents are the joining thread's to delete.
void CPlotThreadHandle::Join() {
  const std::lock_guard lock(m_joinLock);
  if (!m_bJoinable) return;
  // The plot thread dropping the last reference cannot wait for itself.
  if (pthread_equal(m_thread, pthread_self()) != 0) {
    pthread_detach(m_thread);
  } else {
    pthread_join(m_thread, nullptr);
  }
  m_bJoinable = false;
  for (std::unique_ptr<CPlotDoc>& doc : m_leftDocs) {
    doc->MoveToCurrentThread();
    doc.reset();
  }
  m_leftDocs.clear();
}
