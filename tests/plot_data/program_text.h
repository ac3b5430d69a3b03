#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "framework/core/archive.h"
#include "plot_data/program_plot.h"

// The program of a decimal text, which must parse.
inline CProgram Compile(std::string_view text) {
  CProgram program;
  CParser parser;
  EXPECT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << text;
  return program;
}

// The plot's archive form, program and variables included.
inline std::vector<std::byte> Stored(CProgramPlot& plot) {
  std::vector<std::byte> bytes;
  CArchive ar(bytes);
  ar.WriteObject(&plot);
  return bytes;
}
