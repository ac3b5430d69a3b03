#pragma once

#include <pthread.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/thread_affinity.h"
#include "plot_data/sample_stop.h"
#include "plot_window/frame/mailbox.h"
#include "plot_window/frame/post_box.h"
#include "plot_window/frame/send_replies.h"

class CDrawPlot;
class QObject;
class CPlotDoc;

// Wakes a waiting loop of the calculator's thread.
struct CWake {};

// What the calculator keeps of a plot window: the way to its frame, to its
// surface, back to the calculator, and the thread to join. It outlives the
// thread object, which deletes itself as the thread ends. Made on the
// calculator's thread, which alone waits; always held by a shared_ptr, and
// a wait holds it too.
class CPlotThreadHandle : public std::enable_shared_from_this<CPlotThreadHandle> {
 public:
  CPlotThreadHandle();
  CPlotThreadHandle(const CPlotThreadHandle&) = delete;
  CPlotThreadHandle& operator=(const CPlotThreadHandle&) = delete;
  ~CPlotThreadHandle();

  // The plot frame, on the plot thread; detached once the frame closes.
  CMailbox m_frame;
  // The window's surface, on the calculator's thread.
  CMailbox m_surface;
  // The calculator's receiver of CPlotEnded.
  CMailbox m_owner;

  // What identifies this plot window among all of the process.
  [[nodiscard]] unsigned GetWindowId() const { return m_nWindowId; }

  // Posts a message to the frame; false when the frame has started closing.
  bool PostMessage(unsigned message, std::uintptr_t wParam = 0);
  // Posts commands that make the sampling under way useless: it stops at
  // its next block of points instead of holding them back, and the frame
  // does it again after them. Their handlers must not need its points.
  bool PostSupersedingCommands(std::initializer_list<std::uintptr_t> commands);
  // Posts a message and waits, user input held back, until the frame has
  // handled it or the thread has ended. False when it was not delivered.
  bool SendMessage(unsigned message, std::uintptr_t wParam = 0);
  // Appends the point set to the document and announces it to the frame;
  // false, leaving it with the caller, once the frame has started closing.
  bool AddPlot(std::unique_ptr<CDrawPlot>& plot);
  // Plot thread: the document is about to go; no more additions.
  void CloseDocument();
  // The plot window has started closing.
  [[nodiscard]] bool IsClosing() const;

  // Any thread: the window is to close, so sampling under way stops at its
  // next block of points; never taken back.
  void CancelWork() { m_sampleStop.Cancel(); }
  [[nodiscard]] bool IsWorkCancelled() const { return m_sampleStop.IsCancelled(); }
  // What stops the plot thread's sampling: the cancel, and the superseding
  // commands on their way.
  [[nodiscard]] CSampleStop& GetSampleStop() { return m_sampleStop; }
  [[nodiscard]] const CSampleStop& GetSampleStop() const { return m_sampleStop; }
  // The print under way stops at its next block of points (calculator's
  // thread); a new print clears it (plot thread).
  void CancelPrint() { m_sampleStop.CancelPrint(); }
  void BeginPrint() { m_sampleStop.BeginPrint(); }
  [[nodiscard]] bool IsPrintCancelled() const { return m_sampleStop.IsPrintCancelled(); }

  // Plot thread: the sent message with this id has been handled.
  void Reply(unsigned sendId);
  // Plot thread: nothing of the plot window runs any more.
  void MarkFinished();
  [[nodiscard]] bool IsFinished() const { return m_replies.IsFinished(); }

  // Runs the calling thread's events, user input held back, until done().
  void WaitUntil(const std::function<bool()>& done);
  // Waits, as WaitUntil does, for the end of the thread, and joins it.
  void WaitFinished();
  // Closes the window as the calculator does: stops the work under way,
  // closes the preview and the window, and waits for the thread's end.
  void Close();
  // Waits for the end of the thread; later calls return at once.
  void Join();

 private:
  friend class CPlotThread;
  void SetDocument(CPlotDoc* pDoc);
  void SetThread(pthread_t thread);
  // Plot thread, as it ends: the join deletes the document.
  void LeaveDocument(std::unique_ptr<CPlotDoc> doc);
  void Wake();
  void AttachWaiter(QObject* waiter);

  const unsigned m_nWindowId;
  // The thread that waits: the one that made the handle.
  CThreadAffinity m_waitThread;
  CPostBox<CWake> m_waiter;
  // The innermost running wait, on the calculator's thread.
  QObject* m_pWaiter = nullptr;
  CSendReplies m_replies;
  CSampleStop m_sampleStop;
  std::mutex m_joinLock;
  pthread_t m_thread{};
  bool m_bJoinable = false;
  // The ended thread's documents, for the joining thread to delete.
  std::vector<std::unique_ptr<CPlotDoc>> m_leftDocs;
  // Guards the document's existence for AddPlot.
  mutable std::mutex m_docLock;
  CPlotDoc* m_pDoc = nullptr;
};
