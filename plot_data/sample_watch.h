#pragma once

#include "engine/run_stop.h"

// Watches a sampling that may take long: asked between points (before each
// small block of them) how far the work is, it may stop it there.
class CSampleWatch {
 public:
  CSampleWatch() = default;
  CSampleWatch(const CSampleWatch&) = delete;
  CSampleWatch& operator=(const CSampleWatch&) = delete;
  virtual ~CSampleWatch() = default;

  // dDone is the part of the work done, from 0 to 1; false stops it.
  [[nodiscard]] virtual bool Continue(double dDone) = 0;
  // What ends a program's run under way, within a point: requested only
  // once Continue would stop the sampling, and then
  // for the rest of it. By default a run
  // always runs to its end.
  [[nodiscard]] virtual CRunStop GetRunStop() const { return {}; }
};
