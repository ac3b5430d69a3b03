#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/block_program.h"
#include "engine/program.h"
#include "plot_data/curve_settings.h"
#include "plot_data/draw_plot.h"

// A curve computed by running a program once per parameter value: the
// running parameter is set, the program runs, and two of its variables
// give the point (angle and distance when polar). The plot owns its copy of
// the program; after it is handed to a plot window only that window's
// thread touches it.
class CProgramPlot : public CDrawPlot {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CProgramPlot)

 public:
  // For loading from an archive: the widest limits and an empty program.
  CProgramPlot();
  CProgramPlot(const CProgram& program, const CCurveSettings& settings);

  void Serialize(CArchive& ar) override;
  // Every sampling starts from an empty variable table; the watch's run
  // stop may end a run under way.
  bool Calc(CXYRect view, int size, CSampleWatch* pWatch = nullptr) override;
  // A failed run gives +infinity for every coordinate but the parameter's.
  [[nodiscard]] CXYPoint GetPoint(double t) override;
  // Runs the program over blocks of values when no run can depend on an
  // earlier one; bit for bit the points and the program GetPoint leaves.
  void GetPoints(std::span<const double> ts, std::span<CXYPoint> points) override;
  [[nodiscard]] int GetRunBinding() const override { return m_nRunBinding; }

  [[nodiscard]] const CProgram& GetProgram() const { return m_program; }
  [[nodiscard]] const std::string& GetRunParam() const { return m_strRunParam; }
  [[nodiscard]] const std::string& GetAbscissa() const { return m_strAbscissa; }
  [[nodiscard]] const std::string& GetOrdinate() const { return m_strOrdinate; }

 private:
  void BindNames();
  // A variable's value after a lane's run: from the block, or the program's
  // own when the run does not set it.
  [[nodiscard]] static double LaneValue(const double* lanes, std::size_t lane, CVariableRef var);

  CProgram m_program;
  std::string m_strRunParam;
  std::string m_strAbscissa;
  std::string m_strOrdinate;
  int m_nRunBinding = RB_NONE;
  // Handles of the three variables, bound when first needed.
  CVariableRef m_refRunParam;
  CVariableRef m_refAbscissa;
  CVariableRef m_refOrdinate;
  // Made with the handles; null when the program carries values from run to run.
  std::unique_ptr<CBlockProgram> m_pBlock;
};
