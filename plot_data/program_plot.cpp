#include "plot_data/program_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/archive.h"

ORVANTIS_IMPLEMENT_SERIAL(CProgramPlot, CDrawPlot, 1)

namespace {

// The largest double divided by 2.01.
constexpr double kWidestLimit = 8.943746939613512e307;

int BindingOf(std::string_view runParam, std::string_view abscissa, std::string_view ordinate) {
  if (runParam == abscissa) return RB_ABSCISSA;
  if (runParam == ordinate) return RB_ORDINATE;
  return RB_NONE;
}

}  // namespace

CProgramPlot::CProgramPlot() : CDrawPlot(-kWidestLimit, kWidestLimit, false, 0, 0, 0) {}

CProgramPlot::CProgramPlot(const CProgram& program, const CCurveSettings& settings)
    : CDrawPlot(settings.m_dLower, settings.m_dUpper, settings.m_bPolar, settings.m_crColor, settings.m_nPenWidth,
                settings.m_nPenStyle),
      m_program(program),
      m_strRunParam(settings.m_strRunParam),
      m_strAbscissa(settings.m_strAbscissa),
      m_strOrdinate(settings.m_strOrdinate),
      m_nRunBinding(BindingOf(m_strRunParam, m_strAbscissa, m_strOrdinate)) {}

void CProgramPlot::Serialize(CArchive& ar) {
  CDrawPlot::Serialize(ar);
  m_program.Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteString(m_strRunParam);
    ar.WriteString(m_strAbscissa);
    ar.WriteString(m_strOrdinate);
    ar << static_cast<std::uint16_t>(m_nRunBinding);
  } else {
    m_strRunParam = ar.ReadString();
    m_strAbscissa = ar.ReadString();
    m_strOrdinate = ar.ReadString();
    std::uint16_t binding = 0;
    ar >> binding;
    m_nRunBinding = binding;
    m_refRunParam = m_refAbscissa = m_refOrdinate = CVariableRef();
    m_pBlock.reset();
  }
}

void CProgramPlot::BindNames() {
  m_refRunParam = m_program.BindVariable(m_strRunParam);
  m_refAbscissa = m_program.BindVariable(m_strAbscissa);
  m_refOrdinate = m_program.BindVariable(m_strOrdinate);
  m_pBlock = CBlockProgram::Create(m_program, m_refRunParam);
}

// The watch's run stop ends a run under way too, for as long as the
// sampling lasts; the watch owns it.
bool CProgramPlot::Calc(CXYRect view, int size, CSampleWatch* pWatch) {
  struct CStopScope {
    CProgram& program;
    ~CStopScope() { program.SetRunStop({}); }
  } scope{m_program};
  m_program.ResetVariables();
  m_program.SetRunStop(pWatch != nullptr ? pWatch->GetRunStop() : CRunStop());
  return CDrawPlot::Calc(view, size, pWatch);
}

CXYPoint CProgramPlot::GetPoint(double t) {
  if (!m_refRunParam.IsValid()) BindNames();
  m_program.SetVariable(m_refRunParam, t);
  m_program.Run();
  // A stopped run's point is lost with its sampling: it tells nothing.
  if (m_nRunBinding != RB_NONE && !m_bPolar && !m_program.WasStopped()) {
    // The program assigned to its running parameter: the view no longer
    // tells which values to sample.
    const double readBack = CProgram::GetVariable(m_refRunParam);
    if (readBack != t && !std::isnan(readBack)) m_nRunBinding = RB_NONE;
  }
  if (m_program.GetError() == 0) {
    return {CProgram::GetVariable(m_refAbscissa), CProgram::GetVariable(m_refOrdinate)};
  }
  const double huge = HUGE_VAL;
  switch (m_nRunBinding) {
    case RB_ABSCISSA:
      return {CProgram::GetVariable(m_refAbscissa), huge};
    case RB_ORDINATE:
      return {huge, CProgram::GetVariable(m_refOrdinate)};
    default:
      return {huge, huge};
  }
}

double CProgramPlot::LaneValue(const double* lanes, std::size_t lane, CVariableRef var) {
  return lanes != nullptr ? lanes[lane] : CProgram::GetVariable(var);
}

void CProgramPlot::GetPoints(std::span<const double> ts, std::span<CXYPoint> points) {
  if (!m_refRunParam.IsValid()) BindNames();
  if (!m_pBlock) {
    CDrawPlot::GetPoints(ts, points);
    return;
  }
  const double* abscissa = m_pBlock->GetLanes(m_refAbscissa);
  const double* ordinate = m_pBlock->GetLanes(m_refOrdinate);
  for (std::size_t first = 0; first < ts.size(); first += CBlockProgram::kLanes) {
    const std::size_t count = std::min(CBlockProgram::kLanes, ts.size() - first);
    if (!m_pBlock->Evaluate(ts.subspan(first, count))) return;
    for (std::size_t lane = 0; lane < count; ++lane) {
      CXYPoint& point = points[first + lane];
      if (m_pBlock->IsClean(lane)) {
        point = {LaneValue(abscissa, lane, m_refAbscissa), LaneValue(ordinate, lane, m_refOrdinate)};
      } else {
        m_pBlock->Commit(lane);
        point = GetPoint(ts[first + lane]);
      }
    }
    m_pBlock->Commit(count);
  }
}
