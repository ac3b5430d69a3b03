#pragma once

#include "plot_data/sample_watch.h"

class CPlotThreadHandle;

// Stops the plot thread's sampling once its window is to close.
class CCloseWatch final : public CSampleWatch {
 public:
  explicit CCloseWatch(const CPlotThreadHandle& handle) : m_handle(handle) {}
  [[nodiscard]] bool Continue(double dDone) override;
  [[nodiscard]] CRunStop GetRunStop() const override;

 private:
  const CPlotThreadHandle& m_handle;
};

// The sampling of a print or of the preview's page: a close or the print's
// cancel stops it, and the surface hears how far it is in whole percent
// from its first point on.
class CPrintWatch final : public CSampleWatch {
 public:
  CPrintWatch(CPlotThreadHandle& handle, bool bPreview) : m_handle(handle), m_bPreview(bPreview) {}
  [[nodiscard]] bool Continue(double dDone) override;
  [[nodiscard]] CRunStop GetRunStop() const override;

 private:
  CPlotThreadHandle& m_handle;
  bool m_bPreview;
  int m_nPercent = -1;
};
