#pragma once

#include <memory>

#include "framework/gdi/mapping.h"
#include "plot_window/plot_doc.h"
#include "plot_window/plot_view.h"

// A document and a view on an area of the given pixels at 96 dpi, not yet
// updated.
struct CViewFixture {
  explicit CViewFixture(int cx = 600, int cy = 300) {
    view.SetDocument(&doc);
    view.SetInvalidateHandler([this] { ++invalidations; });
    view.OnCreate({cx, cy, 96, 96});
    view.OnSize(cx, cy, false);
    invalidations = 0;
  }

  // Device pixel column and row of a world point.
  [[nodiscard]] int PixelX(double x) const { return Mapping().LPtoDP(CPoint{view.X(x), 0}).x; }
  [[nodiscard]] int PixelY(double y) const { return Mapping().LPtoDP(CPoint{0, view.Y(y)}).y; }

  [[nodiscard]] static CMapping Mapping() {
    CMapping mapping(96, 96);
    mapping.SetMapMode(MM_HIENGLISH);
    return mapping;
  }

  CPlotDoc doc;
  CPlotView view;
  int invalidations = 0;
};
