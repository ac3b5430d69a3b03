#pragma once

#include <cstdint>

// Floating-point faults of the calling thread. Faults are found in
// software (no hardware traps, no signal handlers): while traps are enabled
// the evaluator checks every node's own result for the IEEE 754 conditions
// invalid operation, division by zero and overflow, and raises the fault at
// that node. Nothing here ever touches another thread's state.

// Sets the thread's fault code and throws it as a CSEException.
[[noreturn]] void RaiseFault(std::uint32_t fault);

namespace fault_state {
inline thread_local bool t_trapsEnabled = false;
}  // namespace fault_state

// Whether the thread's work reports floating-point faults: on while a
// program runs and while a shown value changes base.
inline void EnableFloatTraps() { fault_state::t_trapsEnabled = true; }
inline void DisableFloatTraps() { fault_state::t_trapsEnabled = false; }
[[nodiscard]] inline bool AreFloatTrapsEnabled() { return fault_state::t_trapsEnabled; }

// Clears the status flags of a fault that was found, so that it never stays
// pending for later work on the thread.
void ClearFaultFlags(std::uint32_t fault);

// Runs op(a, b) again with the thread's status flags saved and cleared, and
// returns the fault it raised (0 for none). The flags of that fault are
// cleared after, as the first run of the operation raised them too. Only
// called for results that are not finite, where a fault is possible.
[[nodiscard]] std::uint32_t ProbeFault(double (*op)(double, double), double a, double b);
[[nodiscard]] std::uint32_t ProbeFault(double (*op)(double), double a);

// Traps on for the scope, off again at its end, also when an exception
// leaves it. Scopes do not nest: the first end switches traps off.
class CFloatTrapScope {
 public:
  CFloatTrapScope() { EnableFloatTraps(); }
  ~CFloatTrapScope() { DisableFloatTraps(); }
  CFloatTrapScope(const CFloatTrapScope&) = delete;
  CFloatTrapScope& operator=(const CFloatTrapScope&) = delete;
};
