#include "plot_window/frame/plot_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QEventLoop>
#include <algorithm>
#include <climits>

#include "engine/expression.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_frame.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_surface.h"
#include "plot_window/frame/surface_events.h"

ORVANTIS_IMPLEMENT_SERIAL(CPlotThread, CObject, 0xFFFF)

namespace {

// One step below normal: a nice value of 10 for this thread alone.
constexpr int kBelowNormal = 10;

}  // namespace

CPlotThread::CPlotThread() = default;

CPlotThread::~CPlotThread() = default;

std::shared_ptr<CPlotThreadHandle> CPlotThread::CreateThread(std::unique_ptr<CPlotThread> thread) {
  if (!thread || !thread->m_context.m_pCurrentDoc || thread->m_context.m_pCurrentDoc->GetCount() == 0) return nullptr;
  auto handle = std::make_shared<CPlotThreadHandle>();
  thread->m_pHandle = handle;
  // The window's surface lives on this thread; the plot thread shows it.
  auto surface = std::make_unique<CPlotSurface>(thread->m_hWndOwner, handle);
  handle->SetDocument(thread->m_context.m_pCurrentDoc.get());

  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return nullptr;
  // Programs run on this thread: it needs the engine's stack.
  pthread_attr_setstacksize(&attributes, std::max<std::size_t>(kEngineThreadStackSize, PTHREAD_STACK_MIN));
  pthread_t id{};
  const int started = pthread_create(&id, &attributes, &CPlotThread::ThreadMain, thread.get());
  pthread_attr_destroy(&attributes);
  if (started != 0) return nullptr;
  // The thread owns itself from here on and deletes itself as it ends.
  static_cast<void>(thread.release());
  static_cast<void>(surface.release());
  handle->SetThread(id);
  return handle;
}

void* CPlotThread::ThreadMain(void* self) {
  static_cast<CPlotThread*>(self)->Run();
  return nullptr;
}

void CPlotThread::Run() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBelowNormal);
  m_context.m_pCurrentDoc->MoveToCurrentThread();
  {
    // The loop first: it gives the thread the dispatcher that posted events need.
    QEventLoop loop;
    m_pLoop = &loop;
    if (InitInstance() && !m_bQuit) loop.exec();
    m_pLoop = nullptr;
    ExitInstance();
  }
  const std::shared_ptr<CPlotThreadHandle> handle = m_pHandle;
  delete this;
  handle->MarkFinished();
}

bool CPlotThread::InitInstance() {
  m_pFrame = std::make_unique<CPlotFrame>(*this);
  return m_pFrame->CreateFrame(m_strTitle, m_context);
}

int CPlotThread::ExitInstance() {
  // The window goes first. The frame and its view go on this thread; the
  // document, or one that never reached a frame, is left to the handle,
  // whose join deletes it: deleting the curves, their programs with them,
  // takes long on this thread's share of a busy processor.
  m_pHandle->CloseDocument();
  m_pHandle->m_surface.Post(MakeEvent(CDestroySurface{}));
  if (m_pFrame != nullptr) m_pHandle->LeaveDocument(m_pFrame->ReleaseDocument());
  m_pFrame.reset();
  m_pHandle->LeaveDocument(std::move(m_context.m_pCurrentDoc));
  m_pHandle->m_owner.Post(MakeEvent(CPlotEnded{m_pHandle->GetWindowId()}));
  return 0;
}

void CPlotThread::Quit() {
  m_bQuit = true;
  if (m_pLoop != nullptr) m_pLoop->quit();
}
