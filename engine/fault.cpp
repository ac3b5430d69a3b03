#include "engine/fault.h"

#include <cfenv>

#include "engine/errors.h"

namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

thread_local bool t_bTranslatorInstalled = false;
thread_local bool t_bTrapsEnabled = false;

std::uint32_t FaultFromFlags(int raised) {
  if ((raised & FE_INVALID) != 0) return STATUS_FLOAT_INVALID_OPERATION;
  if ((raised & FE_DIVBYZERO) != 0) return STATUS_FLOAT_DIVIDE_BY_ZERO;
  if ((raised & FE_OVERFLOW) != 0) return STATUS_FLOAT_OVERFLOW;
  return 0;
}

}  // namespace

void RaiseFault(std::uint32_t fault) { throw CSEException(fault); }

void InstallFaultTranslator() { t_bTranslatorInstalled = true; }

void RestoreFaultTranslator() { t_bTranslatorInstalled = false; }

bool IsFaultTranslatorInstalled() { return t_bTranslatorInstalled; }

void EnableFloatTraps() { t_bTrapsEnabled = true; }

// Faulting operations leave their flags set; clear them so that nothing
// pending reaches later work on the thread.
void DisableFloatTraps() {
  t_bTrapsEnabled = false;
  if (std::fetestexcept(kFaultFlags) != 0) std::feclearexcept(kFaultFlags);
}

bool AreFloatTrapsEnabled() { return t_bTrapsEnabled; }

// The volatile copies keep the compiler from folding or moving the operation
// out from between the flag save and the flag test.
std::uint32_t ProbeFault(double (*op)(double, double), double a, double b) {
  std::fenv_t saved;
  std::feholdexcept(&saved);
  volatile double left = a;
  volatile double right = b;
  volatile double result = op(left, right);
  static_cast<void>(result);
  const int raised = std::fetestexcept(kFaultFlags);
  std::fesetenv(&saved);
  return FaultFromFlags(raised);
}

std::uint32_t ProbeFault(double (*op)(double), double a) {
  std::fenv_t saved;
  std::feholdexcept(&saved);
  volatile double argument = a;
  volatile double result = op(argument);
  static_cast<void>(result);
  const int raised = std::fetestexcept(kFaultFlags);
  std::fesetenv(&saved);
  return FaultFromFlags(raised);
}
