#include "plot_window/frame/print_watches.h"

#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_thread_handle.h"
#include "plot_window/frame/surface_events.h"

bool CCloseWatch::Continue(double /*dDone*/) { return !m_handle.IsWorkCancelled(); }

CRunStop CCloseWatch::GetRunStop() const { return m_handle.GetSampleStop().GetCloseStop(); }

CRunStop CPrintWatch::GetRunStop() const { return m_handle.GetSampleStop().GetPrintStop(); }

bool CPrintWatch::Continue(double dDone) {
  if (m_handle.IsWorkCancelled() || m_handle.IsPrintCancelled()) return false;
  if (const int percent = static_cast<int>(dDone * 100); percent != m_nPercent) {
    m_nPercent = percent;
    m_handle.m_surface.Post(MakeEvent(CPrintProgress{percent, true, m_bPreview}));
  }
  return true;
}
