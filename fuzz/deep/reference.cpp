#include "reference.h"

#include <array>
#include <cfenv>
#include <cmath>

#include "engine/errors.h"
#include "engine/expression.h"

namespace {

struct CRaised {
  int code;
  int pos;
};

// Runs one operation with the flags cleared and raises its fault at the
// node. The volatile copies keep the operation between clear and test.
template <class Operation>
double Faulting(int pos, Operation operation) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const volatile double result = operation();
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  std::feclearexcept(FE_ALL_EXCEPT);
  if ((raised & FE_INVALID) != 0) throw CRaised{CE_BAD_ARGUMENT, pos};
  if ((raised & FE_DIVBYZERO) != 0) throw CRaised{CE_DIVIDE_BY_ZERO, pos};
  if ((raised & FE_OVERFLOW) != 0) throw CRaised{CE_OVERFLOW, pos};
  return result;
}

double Whole(double x) {
  double whole = 0;
  std::modf(x, &whole);
  return whole;
}

double Fraction(double x) {
  double whole = 0;
  return std::modf(x, &whole);
}

// The built-in functions in table order; rand (12) is never generated.
using Function = double (*)(double);
constexpr std::array<Function, 19> kBuiltins = {
    [](double x) { return std::sin(x); },
    [](double x) { return std::cos(x); },
    [](double x) { return std::tan(x); },
    [](double x) { return std::sqrt(x); },
    [](double x) { return std::asin(x); },
    [](double x) { return std::acos(x); },
    [](double x) { return std::atan(x); },
    [](double x) { return x * x; },
    [](double x) { return std::log(x); },
    [](double x) { return std::log10(x); },
    [](double x) { return std::exp(x); },
    [](double x) { return std::fabs(x); },
    [](double) { return 0.0; },
    [](double) { return std::acos(-1.0); },
    [](double x) { return std::sinh(x); },
    [](double x) { return std::tanh(x); },
    [](double x) { return std::cosh(x); },
    &Whole,
    &Fraction,
};

double Builtin(int index, double x) {
  volatile double a = x;
  return kBuiltins[static_cast<std::size_t>(index)](a);
}

double Factorial(double x, int pos) {
  if (x > 200) throw CRaised{CE_OVERFLOW, pos};
  if (x < 0) throw CRaised{CE_BAD_ARGUMENT, pos};
  const int n = static_cast<int>(x);
  volatile double product = 1;
  for (int i = 1; i <= n; ++i) product = product * i;
  if (std::isinf(product)) throw CRaised{CE_OVERFLOW, pos};
  return product;
}

class CEvaluator {
 public:
  explicit CEvaluator(std::map<std::string, double>& variables) : m_variables(variables) {}

  double Evaluate(const CDeepNode* node, int parentPos) {
    if (node == nullptr) throw CRaised{CE_INVALID_OPERAND, parentPos};
    const int pos = node->pos;
    switch (node->kind) {
      case EX_NUMBER:
        return node->value;
      case EX_VARIABLE:
        return Variable(node->name);
      case EX_FUNCTION: {
        const double a = node->arg ? Evaluate(node->arg.get(), pos) : 0;
        return Faulting(pos, [&] { return Builtin(node->func, a); });
      }
      case OP_ASSIGN:
        return Assign(*node);
      case OP_QUESTION:
        throw CRaised{CE_QUESTION_WITHOUT_COLON, pos};
      case OP_COLON:
        return Conditional(*node);
      case OP_FACT:
        return Factorial(Evaluate(node->left.get(), pos), pos);
      default:
        return Binary(*node);
    }
  }

 private:
  double Variable(const std::string& name) const {
    const auto found = m_variables.find(name);
    return found != m_variables.end() ? found->second : 0;
  }

  double Assign(const CDeepNode& node) {
    if (!node.left || node.left->kind != EX_VARIABLE) throw CRaised{CE_INVALID_ASSIGN, node.pos};
    const double v = Evaluate(node.right.get(), node.pos);
    if (v == 0) {
      m_variables.erase(node.left->name);
    } else {
      m_variables[node.left->name] = v;
    }
    return v;
  }

  double Conditional(const CDeepNode& node) {
    const CDeepNode* question = node.left.get();
    if (question == nullptr || question->kind != OP_QUESTION) throw CRaised{CE_COLON_WITHOUT_QUESTION, node.pos};
    const double condition = Evaluate(question->left.get(), question->pos);
    return condition != 0 ? Evaluate(question->right.get(), question->pos) : Evaluate(node.right.get(), node.pos);
  }

  // Comparisons, "*", "%" and "^" take the right operand first; a sign's
  // missing left operand is 0. "x^2" with a literal 2 is the square x*x.
  double Binary(const CDeepNode& node) {
    const int pos = node.pos;
    const bool rightFirst = node.kind != OP_ADD && node.kind != OP_SUB && node.kind != OP_DIV;
    double l = 0;
    double r = 0;
    if (rightFirst) {
      r = Evaluate(node.right.get(), pos);
      l = Evaluate(node.left.get(), pos);
    } else {
      l = node.left ? Evaluate(node.left.get(), pos) : 0;
      r = Evaluate(node.right.get(), pos);
    }
    const bool square = node.kind == OP_POW && node.right->kind == EX_NUMBER && node.right->value == 2;
    return Faulting(pos, [&]() -> double {
      volatile double a = l;
      volatile double b = r;
      switch (node.kind) {
        case OP_EQ:
          return a == b ? 1 : 0;
        case OP_NE:
          return a != b ? 1 : 0;
        case OP_LT:
          return a < b ? 1 : 0;
        case OP_GT:
          return a > b ? 1 : 0;
        case OP_LE:
          return a <= b ? 1 : 0;
        case OP_GE:
          return a >= b ? 1 : 0;
        case OP_ADD:
          return a + b;
        case OP_SUB:
          return a - b;
        case OP_MUL:
          return a * b;
        case OP_DIV:
          return a / b;
        case OP_MOD:
          return std::fmod(a, b);
        default:
          return square ? a * a : std::pow(a, b);
      }
    });
  }

  std::map<std::string, double>& m_variables;
};

}  // namespace

CReferenceRun RunReference(const std::vector<std::unique_ptr<CDeepNode>>& statements,
                           std::map<std::string, double> variables) {
  CReferenceRun run;
  CEvaluator evaluator(variables);
  try {
    for (const auto& statement : statements) run.result = evaluator.Evaluate(statement.get(), statement->pos);
  } catch (const CRaised& raised) {
    run.error = raised.code;
    run.errorPos = raised.pos;
  }
  run.variables = std::move(variables);
  return run;
}
