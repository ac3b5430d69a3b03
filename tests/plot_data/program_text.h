#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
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

// The points, bit for bit, and the stored plot of a sampling done again
// are those of one never stopped.
inline void ExpectSameSampling(CProgramPlot& plot, CProgramPlot& never) {
  ASSERT_EQ(plot.m_nCount, never.m_nCount);
  for (int i = 0; i < plot.m_nCount; ++i) {
    const CXYPoint& p = plot.m_pPoints[static_cast<std::size_t>(i)];
    const CXYPoint& q = never.m_pPoints[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(q.x)) << "point " << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(p.y), std::bit_cast<std::uint64_t>(q.y)) << "point " << i;
  }
  EXPECT_EQ(Stored(plot), Stored(never));
}
