#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

#include "framework/core/object.h"
#include "plot_data/xy_point.h"
#include "plot_window/frame/plot_thread_handle.h"
#include "plot_window/plot_doc.h"

class CPlotFrame;
class QEventLoop;
class QWidget;

// What the frame is made with: the document it shows, and the range of a
// plot file it was opened from.
struct CCreateContext {
  std::unique_ptr<CPlotDoc> m_pCurrentDoc;
  std::optional<CXYRect> m_rcInitialRange;
};

// The plot window's thread, with its own event loop, below normal
// priority. Its creator sets the members and starts it; from then on the
// thread owns this object, the document and the window, and the object
// deletes itself as the thread ends, after posting CPlotEnded with the
// handle's window id to the owner.
class CPlotThread : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CPlotThread)

 public:
  CPlotThread();
  CPlotThread(const CPlotThread&) = delete;
  CPlotThread& operator=(const CPlotThread&) = delete;
  ~CPlotThread() override;

  QString m_strTitle;
  // The calculator's dialog: the plot window's owner and where the
  // thread's end is reported (may be null). A widget; the name is the
  // design's.
  QWidget* m_hWndOwner = nullptr;
  CCreateContext m_context;
  // What the thread is told instead of asking the calculator's thread.
  QString m_strProfilePath;
  QRect m_rcScreenArea{0, 0, 1024, 768};

  // Starts the thread with the document of the context; the calculator's
  // thread calls it. Null, with everything deleted, when the document is
  // empty or the thread cannot start.
  [[nodiscard]] static std::shared_ptr<CPlotThreadHandle> CreateThread(std::unique_ptr<CPlotThread> thread);

  // On the plot thread.
  bool InitInstance();
  int ExitInstance();
  // Ends the thread's event loop.
  void Quit();
  [[nodiscard]] CPlotThreadHandle& GetHandle() const { return *m_pHandle; }

 private:
  static void* ThreadMain(void* self);
  void Run();

  std::shared_ptr<CPlotThreadHandle> m_pHandle;
  // The plot window's logic; the surface it drives is the window.
  std::unique_ptr<CPlotFrame> m_pFrame;
  QEventLoop* m_pLoop = nullptr;
  bool m_bQuit = false;
};
