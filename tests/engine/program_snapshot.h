#pragma once

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "engine/program.h"

// Programs of a text, and all of a program a run leaves, for tests that
// compare runs.
inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

inline CProgram Parsed(const char* text) {
  CProgram program;
  CParser parser;
  EXPECT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << text;
  return program;
}

// Everything a run leaves that anyone can see: error, position, and the
// variable listing in its order, values as bit patterns.
struct Snapshot {
  int error = 0;
  int pos = 0;
  std::vector<std::pair<std::string, std::uint64_t>> variables;
  bool operator==(const Snapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
  os << "error " << s.error << " at " << s.pos << ":";
  for (const auto& [name, bits] : s.variables) os << " " << name << "=" << std::bit_cast<double>(bits);
  return os;
}

inline Snapshot Take(const CProgram& program) {
  Snapshot s{program.GetError(), program.GetErrorPos(), {}};
  for (CVariablePosition pos = program.GetStartPosition(); pos;) {
    std::string name;
    const double value = program.GetNextVariable(pos, name);
    s.variables.emplace_back(name, Bits(value));
  }
  return s;
}
