#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/object.h"
#include "framework/core/thread_affinity.h"
#include "plot_data/draw_plot.h"

class CArchive;

// The curves of one plot window, owned, in drawing order.
//
// Threads: AddPlot runs on the main thread while the plot thread walks the
// list. Both take m_lock: AddPlot for the append, a walk (GetPlots) for
// taking a snapshot of the list, so a walk sees the list before or after an
// append, never half of one. The point sets themselves belong to the plot
// thread once appended, and only the plot thread deletes them (destructor,
// OnNewDocument, ReplacePlots), so the pointers of a snapshot stay valid for
// that thread while it handles one event; one kept for a later event is
// checked with Contains first.
// Once the plot window starts to close (BeginClose), AddPlot refuses.
// The owner is the thread that made the document until the plot thread
// takes it over (MoveToCurrentThread); the owner-only functions check it.
class CPlotDoc : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CPlotDoc)

 public:
  explicit CPlotDoc(std::unique_ptr<CDrawPlot> first = nullptr);
  CPlotDoc(const CPlotDoc&) = delete;
  CPlotDoc& operator=(const CPlotDoc&) = delete;
  ~CPlotDoc() override;

  // Takes the point set and returns true; returns false and leaves it with
  // the caller when it is null, the document is closing, or memory ran out.
  bool AddPlot(std::unique_ptr<CDrawPlot>& plot);
  // From now on AddPlot refuses: the plot window is closing.
  void BeginClose();
  // Owner: deletes every point set.
  bool OnNewDocument();
  // The calling thread becomes the owner.
  void MoveToCurrentThread() { m_owner.MoveToCurrentThread(); }
  // Owner: deletes every point set and takes these instead, in their order; false,
  // with nothing changed, when the document is closing.
  bool ReplacePlots(std::vector<std::unique_ptr<CDrawPlot>> plots);

  [[nodiscard]] std::size_t GetCount() const;
  // Owner: the point sets in list order, as they are at this moment.
  [[nodiscard]] std::vector<CDrawPlot*> GetPlots() const;
  // Owner: whether the point set is one of the document's now, by its
  // address alone, so a pointer to one deleted since is never followed.
  [[nodiscard]] bool Contains(const CDrawPlot* plot) const;

  // A 16-bit count, then each point set as an object.
  void Serialize(CArchive& ar) override;

 private:
  void DeleteContents();

  CThreadAffinity m_owner;
  mutable std::mutex m_lock;
  std::vector<std::unique_ptr<CDrawPlot>> m_plots;
  bool m_bClosing = false;
};
