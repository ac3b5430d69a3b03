#pragma once

#include <cstdint>

// Floating-point fault routing of the calling thread. Faults are found in
// software (no hardware traps, no signal handlers): while traps are enabled
// the evaluator checks every node's own result for the IEEE 754 conditions
// invalid operation, division by zero and overflow, and raises the fault at
// that node. Nothing here ever touches another thread's state.

// Sets the thread's fault code and throws it as a CSEException.
[[noreturn]] void RaiseFault(std::uint32_t fault);

// Install and restore do not nest: the first restore ends the routing.
void InstallFaultTranslator();
void RestoreFaultTranslator();
[[nodiscard]] bool IsFaultTranslatorInstalled();

void EnableFloatTraps();
void DisableFloatTraps();
[[nodiscard]] bool AreFloatTrapsEnabled();

// Runs op(a, b) again with the thread's status flags saved and cleared, and
// returns the fault it raised (0 for none). The flags are restored after, so
// nothing leaks into later work on the thread. Only called for results that
// are not finite, where a fault is possible.
[[nodiscard]] std::uint32_t ProbeFault(double (*op)(double, double), double a, double b);
[[nodiscard]] std::uint32_t ProbeFault(double (*op)(double), double a);

// Restores the thread's trap and routing state on scope exit.
class CFloatTrapScope {
 public:
  CFloatTrapScope() {
    InstallFaultTranslator();
    EnableFloatTraps();
  }
  ~CFloatTrapScope() {
    DisableFloatTraps();
    RestoreFaultTranslator();
  }
  CFloatTrapScope(const CFloatTrapScope&) = delete;
  CFloatTrapScope& operator=(const CFloatTrapScope&) = delete;
};
