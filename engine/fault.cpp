#include "engine/fault.h"

#include <cfenv>

#include "engine/errors.h"

namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

std::uint32_t FaultFromFlags(int raised) {
  if ((raised & FE_INVALID) != 0) return STATUS_FLOAT_INVALID_OPERATION;
  if ((raised & FE_DIVBYZERO) != 0) return STATUS_FLOAT_DIVIDE_BY_ZERO;
  if ((raised & FE_OVERFLOW) != 0) return STATUS_FLOAT_OVERFLOW;
  return 0;
}

}  // namespace

void RaiseFault(std::uint32_t fault) { throw CSEException(fault); }

void ClearFaultFlags(std::uint32_t fault) {
  switch (fault) {
    case STATUS_FLOAT_INVALID_OPERATION:
      std::feclearexcept(FE_INVALID);
      break;
    case STATUS_FLOAT_DIVIDE_BY_ZERO:
      std::feclearexcept(FE_DIVBYZERO);
      break;
    case STATUS_FLOAT_OVERFLOW:
      std::feclearexcept(FE_OVERFLOW);
      break;
    default:
      break;
  }
}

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
  const std::uint32_t fault = FaultFromFlags(raised);
  ClearFaultFlags(fault);
  return fault;
}

std::uint32_t ProbeFault(double (*op)(double), double a) {
  std::fenv_t saved;
  std::feholdexcept(&saved);
  volatile double argument = a;
  volatile double result = op(argument);
  static_cast<void>(result);
  const int raised = std::fetestexcept(kFaultFlags);
  std::fesetenv(&saved);
  const std::uint32_t fault = FaultFromFlags(raised);
  ClearFaultFlags(fault);
  return fault;
}
