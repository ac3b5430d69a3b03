#pragma once

#include <memory>
#include <string_view>

#include "engine/parser.h"
#include "plot_data/program_plot.h"

// A curve of the program text, running x from lower to upper, y against x.
inline std::unique_ptr<CDrawPlot> MakeProgramPlot(std::string_view text, double lower, double upper, COLORREF color) {
  CProgram program;
  CParser parser;
  parser.Parse(program, text, RADIX_DEC, false);
  return std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = "x",
                                                                .m_strAbscissa = "x",
                                                                .m_strOrdinate = "y",
                                                                .m_dLower = lower,
                                                                .m_dUpper = upper,
                                                                .m_crColor = color});
}

// The value of the program text, as the calculator's thread computes it.
inline double Evaluate(std::string_view text) {
  CProgram program;
  CParser parser;
  parser.Parse(program, text, RADIX_DEC, false);
  return program.Run();
}
