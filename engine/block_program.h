#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/program.h"

// A program run for many values of one input variable at once, one
// operation over a whole block of values, for programs whose run at one
// value cannot depend on an earlier run: every variable it reads is the
// input or written before in the same run, it does not assign the input,
// and it draws no random number. A value whose run met a value that is not
// finite may have faulted: the caller runs it again the ordinary way
// (SetVariable(input, value) and Run()). The others leave the program
// exactly as that would.
class CBlockProgram {
 public:
  static constexpr std::size_t kLanes = 256;

  // Null when a run can depend on the earlier ones, or cannot run at all.
  [[nodiscard]] static std::unique_ptr<CBlockProgram> Create(CProgram& program, CVariableRef input);

  // Runs the program for up to kLanes values, one lane each; changes
  // nothing of the program. False when the program's stop ended it between
  // two steps: then no lane holds a result.
  bool Evaluate(std::span<const double> inputs);
  // Whether every value of the lane's run was finite: then it had no fault.
  [[nodiscard]] bool IsClean(std::size_t lane) const { return !std::isnan(m_taint[lane]); }
  // The values a variable has after the runs of the lanes, or null when the
  // run leaves it as it is in the program.
  [[nodiscard]] const double* GetLanes(CVariableRef var) const;
  // Leaves the program as the runs of the clean lanes since the last Commit
  // (or Evaluate) up to `end`, in order, would; the lanes that are not clean
  // among them the caller ran the ordinary way, each after a Commit up to it.
  void Commit(std::size_t end);

  enum class Op : std::uint8_t {
    add,
    sub,
    mul,
    div,
    mod,
    pow,
    square,
    eq,
    ne,
    lt,
    gt,
    le,
    ge,
    call,
    sqrt,
    abs,
    sin,
    cos,
    exp,
    log,
    select,
    store,
  };

  struct Step {
    Op op = Op::add;
    std::uint16_t dst = 0;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    double (*pfn)(double) = nullptr;
  };

  struct Assignment {
    CVariableRef var;
    std::uint16_t reg = 0;
  };

  using Lanes = std::array<double, kLanes>;

 private:
  friend class CBlockCompiler;
  explicit CBlockProgram(CProgram& program) : m_program(program) {}

  [[nodiscard]] double* Reg(std::uint16_t index) { return m_registers[index].data(); }
  void Execute(const Step& step);
  void Apply(std::size_t lane);

  CProgram& m_program;
  CVariableRef m_input;
  std::vector<Step> m_steps;
  // The variables in the order a run assigns them, each with its value.
  std::vector<Assignment> m_assignments;
  std::vector<Lanes> m_registers;
  std::uint16_t m_inputReg = 0;
  Lanes m_inputs{};
  // NaN where a value of the lane's run was not finite, else 0.
  Lanes m_taint{};
  // Not 0 where the lane's run sets a variable to 0, which removes it.
  Lanes m_zeroSet{};
  std::size_t m_nCommitted = 0;
  // The lanes Evaluate runs: its values, rounded up to whole chunks.
  std::size_t m_nLanesRun = 0;
};
