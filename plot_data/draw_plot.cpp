#include "plot_data/draw_plot.h"

#include "framework/core/archive.h"

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CDrawPlot, CXYPlot)

void CDrawPlot::Serialize(CArchive& ar) {
  CXYPlot::Serialize(ar);
  if (ar.IsStoring()) {
    ar << std::uint32_t{m_crColor} << std::int32_t{m_nPenWidth} << std::int32_t{m_nPenStyle};
  } else {
    ar >> m_crColor >> m_nPenWidth >> m_nPenStyle;
  }
}
