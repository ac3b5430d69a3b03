#include "engine/block_program.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <optional>

#include "engine/builtins.h"
#include "engine/expression.h"
#include "engine/stack_guard.h"

namespace {

using Op = CBlockProgram::Op;
using Step = CBlockProgram::Step;
constexpr std::size_t kLanes = CBlockProgram::kLanes;
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Enough for long programs; bounds a block's memory to 2 MB.
constexpr std::size_t kMaxRegisters = 1024;

bool IsFinite(double v) {
  constexpr std::uint64_t kExponent = 0x7FF0'0000'0000'0000;
  return (std::bit_cast<std::uint64_t>(v) & kExponent) != kExponent;
}

// Lanes run in chunks of a fixed size, which the compiler turns into vector
// code; a block of a few values runs only the chunks it needs.
constexpr std::size_t kChunk = 16;
static_assert(kLanes % kChunk == 0);

template <class Body>
void ForLanes(std::size_t count, Body body) {
  for (std::size_t base = 0; base < count; base += kChunk) {
    for (std::size_t i = base; i < base + kChunk; ++i) body(i);
  }
}

// v - v is 0 for a finite value and NaN otherwise: the taint of a lane stays
// NaN once one of its values was not finite. Plain arithmetic, so that the
// loops run on vector registers.
template <class F>
void Binary(std::size_t count, F f, const double* a, const double* b, double* dst, double* taint) {
  ForLanes(count, [&](std::size_t i) {
    const double v = f(a[i], b[i]);
    dst[i] = v;
    taint[i] += v - v;
  });
}

template <class F>
void Unary(std::size_t count, F f, const double* a, double* dst, double* taint) {
  ForLanes(count, [&](std::size_t i) {
    const double v = f(a[i]);
    dst[i] = v;
    taint[i] += v - v;
  });
}

// Operands of a comparison are finite in a clean lane: no fault to look for.
template <class F>
void Compare(std::size_t count, F f, const double* a, const double* b, double* dst) {
  ForLanes(count, [&](std::size_t i) { dst[i] = f(a[i], b[i]) ? 1 : 0; });
}

// A stored 0 reads back as +0: the table removes a variable set to 0.
double Stored(double v) { return IsZero(v) ? 0 : v; }

std::optional<Op> BinaryOp(int kind) {
  switch (kind) {
    case OP_EQ:
      return Op::eq;
    case OP_NE:
      return Op::ne;
    case OP_LT:
      return Op::lt;
    case OP_GT:
      return Op::gt;
    case OP_LE:
      return Op::le;
    case OP_GE:
      return Op::ge;
    case OP_ADD:
      return Op::add;
    case OP_SUB:
      return Op::sub;
    case OP_MUL:
      return Op::mul;
    case OP_DIV:
      return Op::div;
    case OP_MOD:
      return Op::mod;
    case OP_POW:
      return Op::pow;
    default:
      return std::nullopt;
  }
}

// Common built-ins run inline, the others through the function table.
Op CallOp(double (*pfn)(double)) {
  constexpr std::pair<int, Op> kInline[] = {{kSinIndex, Op::sin}, {kCosIndex, Op::cos}, {kSqrtIndex, Op::sqrt},
                                            {kLogIndex, Op::log}, {kExpIndex, Op::exp}, {kAbsIndex, Op::abs}};
  for (const auto& [index, op] : kInline) {
    if (pfn == BuiltinFunctionTable()[static_cast<std::size_t>(index)].pfn) return op;
  }
  return Op::call;
}

// The operand a run evaluates first, as the compiled program does.
bool RightFirst(Op op) { return op != Op::add && op != Op::sub && op != Op::div; }

}  // namespace

// Turns statement trees into steps over registers of kLanes values, in the
// order a run evaluates them, and refuses what a block cannot run the same.
class CBlockCompiler {
 public:
  CBlockCompiler(CBlockProgram& block, CProgram& program) : m_block(block), m_program(program) {}

  bool Compile() {
    m_block.m_inputReg = NewRegister();
    for (std::size_t i = 0; i < m_program.GetStatementCount() && m_bBlockable; ++i) {
      const CExpression& statement = m_program.GetStatement(i);
      Release(Node(&statement));
    }
    return m_bBlockable;
  }

 private:
  struct Value {
    std::uint16_t reg = 0;
    bool temporary = false;
  };

  Value Refuse() {
    m_bBlockable = false;
    return {};
  }

  // A program that needs more registers runs one point at a time.
  std::uint16_t NewRegister() {
    if (m_block.m_registers.size() >= kMaxRegisters) {
      m_bBlockable = false;
      return 0;
    }
    m_block.m_registers.emplace_back();
    return static_cast<std::uint16_t>(m_block.m_registers.size() - 1);
  }

  Value Temporary() {
    if (m_free.empty()) return {NewRegister(), true};
    const std::uint16_t reg = m_free.back();
    m_free.pop_back();
    return {reg, true};
  }

  void Release(Value value) {
    if (value.temporary) m_free.push_back(value.reg);
  }

  Value Constant(double value) {
    if (!IsFinite(value)) return Refuse();
    for (const auto& [bits, reg] : m_constants) {
      if (bits == std::bit_cast<std::uint64_t>(value)) return {reg, false};
    }
    const std::uint16_t reg = NewRegister();
    m_block.m_registers[reg].fill(value);
    m_constants.emplace_back(std::bit_cast<std::uint64_t>(value), reg);
    return {reg, false};
  }

  // The result never shares a register with an operand.
  Value Emit(Step step, std::initializer_list<Value> operands) {
    const Value result = Temporary();
    for (const Value operand : operands) Release(operand);
    step.dst = result.reg;
    m_block.m_steps.push_back(step);
    return result;
  }

  Value Node(const CExpression* node) {
    if (node == nullptr || !m_bBlockable || IsStackShort()) return Refuse();
    switch (node->m_nKind) {
      case EX_NUMBER:
        return Constant(node->m_dValue);
      case EX_VARIABLE:
        return Variable(m_program.BindVariable(node->GetName()));
      case EX_FUNCTION:
        return Function(*node);
      case OP_ASSIGN:
        return Assign(*node);
      case OP_COLON:
        return Conditional(*node);
      default:
        return Operator(*node);
    }
  }

  Value Variable(CVariableRef var) {
    if (var == m_block.m_input) return {m_block.m_inputReg, false};
    for (auto it = m_written.rbegin(); it != m_written.rend(); ++it) {
      if (it->var == var) return {it->reg, false};
    }
    return Refuse();
  }

  Value Function(const CExpression& node) {
    if (node.m_nFunc < 0 || node.m_nFunc >= kFunctionSlots) return Refuse();
    const auto pfn = m_program.GetFunctions()[static_cast<std::size_t>(node.m_nFunc)].pfn;
    if (pfn == &BuiltinRand) return Refuse();
    const Value argument = node.m_pArg ? Node(node.m_pArg.get()) : Constant(0);
    return Emit({.op = CallOp(pfn), .a = argument.reg, .pfn = pfn}, {argument});
  }

  Value Assign(const CExpression& node) {
    if (!node.m_pLeft || node.m_pLeft->m_nKind != EX_VARIABLE || m_nBranchDepth > 0) return Refuse();
    const CVariableRef var = m_program.BindVariable(node.m_pLeft->GetName());
    if (var == m_block.m_input) return Refuse();
    const Value value = Node(node.m_pRight.get());
    const std::uint16_t stored = NewRegister();
    m_block.m_steps.push_back({.op = Op::store, .dst = stored, .a = value.reg});
    m_written.push_back({var, stored});
    m_block.m_assignments.push_back({var, stored});
    return value;
  }

  // Both branches run in every lane; a value that is not finite in the
  // branch a lane does not take only sends that lane the ordinary way.
  Value Conditional(const CExpression& node) {
    const CExpression* question = node.m_pLeft.get();
    if (question == nullptr || question->m_nKind != OP_QUESTION) return Refuse();
    const Value condition = Node(question->m_pLeft.get());
    ++m_nBranchDepth;
    const Value then = Node(question->m_pRight.get());
    const Value otherwise = Node(node.m_pRight.get());
    --m_nBranchDepth;
    return Emit({.op = Op::select, .a = condition.reg, .b = then.reg, .c = otherwise.reg},
                {condition, then, otherwise});
  }

  Value Operator(const CExpression& node) {
    if (IsSquare(node)) {
      const Value base = Node(node.m_pLeft.get());
      return Emit({.op = Op::square, .a = base.reg}, {base});
    }
    const std::optional<Op> op = BinaryOp(node.m_nKind);
    if (!op) return Refuse();
    const bool isSign = !node.m_pLeft && (node.m_nKind == OP_ADD || node.m_nKind == OP_SUB);
    Value left;
    Value right;
    if (RightFirst(*op)) {
      right = Node(node.m_pRight.get());
      left = Node(node.m_pLeft.get());
    } else {
      left = isSign ? Constant(0) : Node(node.m_pLeft.get());
      right = Node(node.m_pRight.get());
    }
    return Emit({.op = *op, .a = left.reg, .b = right.reg}, {left, right});
  }

  CBlockProgram& m_block;
  CProgram& m_program;
  bool m_bBlockable = true;
  int m_nBranchDepth = 0;
  std::vector<std::uint16_t> m_free;
  std::vector<std::pair<std::uint64_t, std::uint16_t>> m_constants;
  std::vector<CBlockProgram::Assignment> m_written;
};

std::unique_ptr<CBlockProgram> CBlockProgram::Create(CProgram& program, CVariableRef input) {
  std::unique_ptr<CBlockProgram> block(new CBlockProgram(program));
  block->m_input = input;
  CBlockCompiler compiler(*block, program);
  if (!compiler.Compile()) return nullptr;
  return block;
}

void CBlockProgram::Execute(const Step& s) {
  double* dst = Reg(s.dst);
  const double* a = Reg(s.a);
  const double* b = Reg(s.b);
  double* taint = m_taint.data();
  const std::size_t n = m_nLanesRun;
  switch (s.op) {
    case Op::add:
      return Binary(
          n, [](double l, double r) { return l + r; }, a, b, dst, taint);
    case Op::sub:
      return Binary(
          n, [](double l, double r) { return l - r; }, a, b, dst, taint);
    case Op::mul:
      return Binary(
          n, [](double l, double r) { return l * r; }, a, b, dst, taint);
    case Op::div:
      return Binary(
          n, [](double l, double r) { return l / r; }, a, b, dst, taint);
    case Op::mod:
      return Binary(
          n, [](double l, double r) { return std::fmod(l, r); }, a, b, dst, taint);
    case Op::pow:
      return Binary(
          n, [](double l, double r) { return std::pow(l, r); }, a, b, dst, taint);
    case Op::square:
      return Unary(
          n, [](double x) { return x * x; }, a, dst, taint);
    case Op::eq:
      return Compare(
          n, [](double l, double r) { return l == r; }, a, b, dst);
    case Op::ne:
      return Compare(
          n, [](double l, double r) { return l != r; }, a, b, dst);
    case Op::lt:
      return Compare(
          n, [](double l, double r) { return std::isless(l, r); }, a, b, dst);
    case Op::gt:
      return Compare(
          n, [](double l, double r) { return std::isgreater(l, r); }, a, b, dst);
    case Op::le:
      return Compare(
          n, [](double l, double r) { return std::islessequal(l, r); }, a, b, dst);
    case Op::ge:
      return Compare(
          n, [](double l, double r) { return std::isgreaterequal(l, r); }, a, b, dst);
    case Op::call:
      return Unary(n, s.pfn, a, dst, taint);
    case Op::sqrt:
      return Unary(
          n, [](double x) { return std::sqrt(x); }, a, dst, taint);
    case Op::abs:
      return Unary(
          n, [](double x) { return std::fabs(x); }, a, dst, taint);
    case Op::sin:
      return Unary(
          n, [](double x) { return std::sin(x); }, a, dst, taint);
    case Op::cos:
      return Unary(
          n, [](double x) { return std::cos(x); }, a, dst, taint);
    case Op::exp:
      return Unary(
          n, [](double x) { return std::exp(x); }, a, dst, taint);
    case Op::log:
      return Unary(
          n, [](double x) { return std::log(x); }, a, dst, taint);
    case Op::select: {
      const double* c = Reg(s.c);
      ForLanes(n, [&](std::size_t i) { dst[i] = IsZero(a[i]) ? c[i] : b[i]; });
      return;
    }
    // In a clean lane the value is finite, so v + 0 is Stored(v), and
    // v == 0 tells a 0: both run on vector registers.
    case Op::store:
      ForLanes(n, [&](std::size_t i) {
        dst[i] = a[i] + 0.0;
        m_zeroSet[i] += a[i] == 0 ? 1 : 0;
      });
      return;
  }
}

// The fault flags that lanes raise here are raised again by their ordinary
// run, which clears them; the block leaves the flags as it found them.
bool CBlockProgram::Evaluate(std::span<const double> inputs) {
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, kFaultFlags);
  double* input = Reg(m_inputReg);
  m_nLanesRun = (inputs.size() + kChunk - 1) / kChunk * kChunk;
  for (std::size_t i = 0; i < m_nLanesRun; ++i) {
    const double t = i < inputs.size() ? inputs[i] : 0;
    m_inputs[i] = t;
    input[i] = Stored(t);
    m_taint[i] = t - t;
    m_zeroSet[i] = IsZero(t) ? 1 : 0;
  }
  const CRunStop stop = m_program.GetRunStop();
  bool finished = true;
  for (const Step& step : m_steps) {
    if (stop.IsRequested()) [[unlikely]] {
      finished = false;
      break;
    }
    Execute(step);
  }
  m_nCommitted = 0;
  std::fesetexceptflag(&flags, kFaultFlags);
  return finished;
}

const double* CBlockProgram::GetLanes(CVariableRef var) const {
  if (var == m_input) return m_registers[m_inputReg].data();
  for (auto it = m_assignments.rbegin(); it != m_assignments.rend(); ++it) {
    if (it->var == var) return m_registers[it->reg].data();
  }
  return nullptr;
}

void CBlockProgram::Apply(std::size_t lane) {
  m_program.ClearError();
  m_program.SetVariable(m_input, m_inputs[lane]);
  for (const Assignment& assignment : m_assignments) {
    m_program.SetVariable(assignment.var, m_registers[assignment.reg][lane]);
  }
}

// Every clean run sets the same variables. A run that sets none of them to
// 0, after one that did neither, only changes values, which the next run
// sets again: only the last clean lane and those that can move a variable
// in or out of the table are applied.
void CBlockProgram::Commit(std::size_t end) {
  std::size_t last = end;
  for (std::size_t lane = end; lane > m_nCommitted; --lane) {
    if (IsClean(lane - 1)) {
      last = lane - 1;
      break;
    }
  }
  bool previousKept = false;
  for (std::size_t lane = m_nCommitted; lane < end; ++lane) {
    if (!IsClean(lane)) {
      previousKept = false;
      continue;
    }
    const bool keeps = m_zeroSet[lane] == 0;
    if (lane == last || !keeps || !previousKept) Apply(lane);
    previousKept = keeps;
  }
  m_nCommitted = end;
}
