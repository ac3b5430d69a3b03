#include "engine/compiled_program.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "engine/errors.h"
#include "engine/fault.h"
#include "engine/stack_guard.h"

namespace {

using EvalFn = CCompiledNode::EvalFn;

enum class Arg { node, var, num };

double EvalNumber(const CCompiledNode& n, CProgram&) { return n.value; }
double EvalVariable(const CCompiledNode& n, CProgram&) { return CProgram::GetVariable(n.var); }

Arg ArgOf(const CCompiledNode* n) {
  if (n->eval == &EvalNumber) return Arg::num;
  if (n->eval == &EvalVariable) return Arg::var;
  return Arg::node;
}

template <Arg K>
inline double Value(const CCompiledNode* n, CProgram& p) {
  if constexpr (K == Arg::var) {
    return CProgram::GetVariable(n->var);
  } else if constexpr (K == Arg::num) {
    return n->value;
  } else {
    return n->eval(*n, p);
  }
}

[[noreturn]] void Raise(const CCompiledNode& n, CProgram& p, int code) {
  p.SetErrorPos(n.pos);
  throw CCodeException(code);
}

void RaiseIfFault(const CCompiledNode& n, CProgram& p, std::uint32_t fault) {
  if (fault != 0) Raise(n, p, CalcErrorForFault(fault));
}

bool IsSignalingNaN(double x) {
  constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 51;
  return std::isnan(x) && (std::bit_cast<std::uint64_t>(x) & kQuietBit) == 0;
}

// Ordered comparisons signal an invalid operation on any NaN, equality tests
// only on a signaling one; the comparison itself may have raised the flag.
std::uint32_t CompareFault(bool signaling, double l, double r) {
  if (!signaling && !IsSignalingNaN(l) && !IsSignalingNaN(r)) return 0;
  ClearFaultFlags(STATUS_FLOAT_INVALID_OPERATION);
  return STATUS_FLOAT_INVALID_OPERATION;
}

// Operator rules: which operand is evaluated first, and the operation itself.
struct Add {
  static constexpr bool kRightFirst = false, kCompare = false;
  static double Apply(double l, double r) { return l + r; }
};
struct Sub {
  static constexpr bool kRightFirst = false, kCompare = false;
  static double Apply(double l, double r) { return l - r; }
};
struct Mul {
  static constexpr bool kRightFirst = true, kCompare = false;
  static double Apply(double l, double r) { return l * r; }
};
struct Div {
  static constexpr bool kRightFirst = false, kCompare = false;
  static double Apply(double l, double r) { return l / r; }
};
struct Mod {
  static constexpr bool kRightFirst = true, kCompare = false;
  static double Apply(double l, double r) { return std::fmod(l, r); }
};
struct Pow {
  static constexpr bool kRightFirst = true, kCompare = false;
  static double Apply(double l, double r) { return std::pow(l, r); }
};
struct Eq {
  static constexpr bool kRightFirst = true, kCompare = true, kSignaling = false;
  static double Apply(double l, double r) { return l == r ? 1 : 0; }
};
struct Ne {
  static constexpr bool kRightFirst = true, kCompare = true, kSignaling = false;
  static double Apply(double l, double r) { return l != r ? 1 : 0; }
};
struct Lt {
  static constexpr bool kRightFirst = true, kCompare = true, kSignaling = true;
  static double Apply(double l, double r) { return std::isless(l, r) ? 1 : 0; }
};
struct Gt {
  static constexpr bool kRightFirst = true, kCompare = true, kSignaling = true;
  static double Apply(double l, double r) { return std::isgreater(l, r) ? 1 : 0; }
};
struct Le {
  static constexpr bool kRightFirst = true, kCompare = true, kSignaling = true;
  static double Apply(double l, double r) { return std::islessequal(l, r) ? 1 : 0; }
};
struct Ge {
  static constexpr bool kRightFirst = true, kCompare = true, kSignaling = true;
  static double Apply(double l, double r) { return std::isgreaterequal(l, r) ? 1 : 0; }
};

template <class Op, class Left, class Right>
inline double Evaluate(const CCompiledNode& n, CProgram& p, Left left, Right right) {
  double l = 0;
  double r = 0;
  if constexpr (Op::kRightFirst) {
    r = right();
    l = left();
  } else {
    l = left();
    r = right();
  }
  const double v = Op::Apply(l, r);
  if constexpr (Op::kCompare) {
    if (std::isunordered(l, r)) [[unlikely]]
      RaiseIfFault(n, p, CompareFault(Op::kSignaling, l, r));
  } else {
    if (!std::isfinite(v)) [[unlikely]]
      RaiseIfFault(n, p, ProbeFault(&Op::Apply, l, r));
  }
  return v;
}

template <class Op, Arg L, Arg R>
double EvalBinary(const CCompiledNode& n, CProgram& p) {
  return Evaluate<Op>(
      n, p, [&] { return Value<L>(n.left, p); }, [&] { return Value<R>(n.right, p); });
}

template <class Op, Arg L>
EvalFn SelectRight(Arg right) {
  switch (right) {
    case Arg::var:
      return &EvalBinary<Op, L, Arg::var>;
    case Arg::num:
      return &EvalBinary<Op, L, Arg::num>;
    case Arg::node:
      break;
  }
  return &EvalBinary<Op, L, Arg::node>;
}

template <class Op>
EvalFn SelectBinary(Arg left, Arg right) {
  switch (left) {
    case Arg::var:
      return SelectRight<Op, Arg::var>(right);
    case Arg::num:
      return SelectRight<Op, Arg::num>(right);
    case Arg::node:
      break;
  }
  return SelectRight<Op, Arg::node>(right);
}

EvalFn SelectOperator(int kind, Arg left, Arg right) {
  switch (kind) {
    case OP_EQ:
      return SelectBinary<Eq>(left, right);
    case OP_NE:
      return SelectBinary<Ne>(left, right);
    case OP_LT:
      return SelectBinary<Lt>(left, right);
    case OP_GT:
      return SelectBinary<Gt>(left, right);
    case OP_LE:
      return SelectBinary<Le>(left, right);
    case OP_GE:
      return SelectBinary<Ge>(left, right);
    case OP_ADD:
      return SelectBinary<Add>(left, right);
    case OP_SUB:
      return SelectBinary<Sub>(left, right);
    case OP_MUL:
      return SelectBinary<Mul>(left, right);
    case OP_DIV:
      return SelectBinary<Div>(left, right);
    case OP_MOD:
      return SelectBinary<Mod>(left, right);
    default:
      return SelectBinary<Pow>(left, right);
  }
}

template <Arg A>
double EvalCall(const CCompiledNode& n, CProgram& p) {
  const double x = Value<A>(n.left, p);
  const double v = n.function(x);
  if (!std::isfinite(v)) [[unlikely]]
    RaiseIfFault(n, p, ProbeFault(n.function, x));
  return v;
}

template <Arg A>
double EvalSquare(const CCompiledNode& n, CProgram& p) {
  const double x = Value<A>(n.left, p);
  const double v = x * x;
  if (!std::isfinite(v)) [[unlikely]]
    RaiseIfFault(n, p, ProbeFault(&Mul::Apply, x, x));
  return v;
}

double EvalRand(const CCompiledNode& n, CProgram& p) {
  const double x = n.left->eval(*n.left, p);
  const double draw = static_cast<double>(DrawRandomInteger());
  const double v = ScaleRandom(x, draw);
  if (!std::isfinite(v)) [[unlikely]]
    RaiseIfFault(n, p, ProbeFault(&ScaleRandom, x, draw));
  return v;
}

double EvalFactorial(const CCompiledNode& n, CProgram& p) {
  const double x = n.left->eval(*n.left, p);
  try {
    return Factorial(x);
  } catch (const CSEException& fault) {
    Raise(n, p, CalcErrorForFault(fault.GetFault()));
  }
}

template <Arg R>
double EvalAssign(const CCompiledNode& n, CProgram& p) {
  const double v = Value<R>(n.right, p);
  p.SetVariable(n.var, v);
  return v;
}

double EvalConditional(const CCompiledNode& n, CProgram& p) {
  const double condition = n.left->eval(*n.left, p);
  return IsZero(condition) ? n.otherwise->eval(*n.otherwise, p) : n.right->eval(*n.right, p);
}

double EvalError(const CCompiledNode& n, CProgram& p) { Raise(n, p, n.code); }

// Runs its operand when the stack has room for the levels below it.
double EvalStackGuard(const CCompiledNode& n, CProgram& p) {
  if (IsStackShort()) Raise(n, p, CE_GENERAL);
  return n.left->eval(*n.left, p);
}

// Deep trees check the stack every so many levels while they run; shallower
// ones, all that people write, never do.
constexpr int kStackGuardLevels = 16;

// An addition or subtraction with a left operand (not a sign).
bool IsChainLink(const CExpression* node) {
  return node != nullptr && (node->m_nKind == OP_ADD || node->m_nKind == OP_SUB) && node->m_pLeft != nullptr;
}

// Shorter chains run faster as nested nodes with their operands inline.
constexpr int kMinChainLinks = 4;

bool StartsChain(const CExpression& node) {
  const CExpression* level = &node;
  for (int links = 0; links < kMinChainLinks; ++links, level = level->m_pLeft.get()) {
    if (!IsChainLink(level)) return false;
  }
  return true;
}

template <template <Arg> class Eval>
EvalFn SelectUnary(Arg argument) {
  switch (argument) {
    case Arg::var:
      return &Eval<Arg::var>::Run;
    case Arg::num:
      return &Eval<Arg::num>::Run;
    case Arg::node:
      break;
  }
  return &Eval<Arg::node>::Run;
}

template <Arg A>
struct CallOf {
  static double Run(const CCompiledNode& n, CProgram& p) { return EvalCall<A>(n, p); }
};
template <Arg A>
struct SquareOf {
  static double Run(const CCompiledNode& n, CProgram& p) { return EvalSquare<A>(n, p); }
};
template <Arg A>
struct AssignOf {
  static double Run(const CCompiledNode& n, CProgram& p) { return EvalAssign<A>(n, p); }
};

// A binary node with a leaf on one side and, on the other, a node of a kind
// known here runs that node inline instead of calling it: c*x^k, x*(x+c),
// x+sin(x) and the like; so does one with such calls on both sides.
template <class Op, Arg L, EvalFn Inner>
double EvalInnerRight(const CCompiledNode& n, CProgram& p) {
  return Evaluate<Op>(
      n, p, [&] { return Value<L>(n.left, p); }, [&] { return Inner(*n.right, p); });
}

template <class Op, EvalFn Inner, Arg R>
double EvalInnerLeft(const CCompiledNode& n, CProgram& p) {
  return Evaluate<Op>(
      n, p, [&] { return Inner(*n.left, p); }, [&] { return Value<R>(n.right, p); });
}

template <class Op, EvalFn Inner>
double EvalInnerBoth(const CCompiledNode& n, CProgram& p) {
  return Evaluate<Op>(
      n, p, [&] { return Inner(*n.left, p); }, [&] { return Inner(*n.right, p); });
}

template <class Op, Arg Leaf, EvalFn... Inners>
EvalFn FuseWithOneOf(EvalFn inner, bool innerRight) {
  EvalFn fused = nullptr;
  static_cast<void>(((inner == Inners &&
                      (fused = innerRight ? &EvalInnerRight<Op, Leaf, Inners> : &EvalInnerLeft<Op, Inners, Leaf>)) ||
                     ...));
  return fused;
}

template <class Op, Arg Leaf>
EvalFn FuseWith(EvalFn inner, bool innerRight) {
  return FuseWithOneOf<Op, Leaf, &EvalBinary<Pow, Arg::var, Arg::num>, &SquareOf<Arg::var>::Run,
                       &EvalBinary<Add, Arg::var, Arg::num>, &EvalBinary<Sub, Arg::var, Arg::num>,
                       &CallOf<Arg::var>::Run>(inner, innerRight);
}

template <class Op>
EvalFn FuseOperands(const CCompiledNode* left, const CCompiledNode* right) {
  const Arg l = ArgOf(left);
  const Arg r = ArgOf(right);
  constexpr EvalFn kCallOfVariable = &CallOf<Arg::var>::Run;
  if (left->eval == kCallOfVariable && right->eval == kCallOfVariable) return &EvalInnerBoth<Op, kCallOfVariable>;
  if ((l == Arg::node) == (r == Arg::node)) return nullptr;
  const bool innerRight = r == Arg::node;
  const Arg leaf = innerRight ? l : r;
  const EvalFn inner = innerRight ? right->eval : left->eval;
  return leaf == Arg::var ? FuseWith<Op, Arg::var>(inner, innerRight) : FuseWith<Op, Arg::num>(inner, innerRight);
}

// Null when the operands have no such shape.
EvalFn FuseOperator(int kind, const CCompiledNode* left, const CCompiledNode* right) {
  switch (kind) {
    case OP_ADD:
      return FuseOperands<Add>(left, right);
    case OP_SUB:
      return FuseOperands<Sub>(left, right);
    case OP_MUL:
      return FuseOperands<Mul>(left, right);
    case OP_DIV:
      return FuseOperands<Div>(left, right);
    default:
      return nullptr;
  }
}

// The terms of a polynomial: c*x^k, c*x^2, c*x.
constexpr EvalFn kScaledPower = &EvalInnerRight<Mul, Arg::num, &EvalBinary<Pow, Arg::var, Arg::num>>;
constexpr EvalFn kScaledSquare = &EvalInnerRight<Mul, Arg::num, &SquareOf<Arg::var>::Run>;
constexpr EvalFn kScaledVariable = &EvalBinary<Mul, Arg::num, Arg::var>;

// Leaves and the terms of a polynomial run inline, other operands through
// their node.
double LinkValue(const CChainLink& link, CProgram& p) {
  const CCompiledNode& operand = *link.operand;
  if (operand.eval == &EvalNumber) return operand.value;
  if (operand.eval == &EvalVariable) return CProgram::GetVariable(operand.var);
  // Direct calls of known functions, which the compiler inlines.
  if (operand.eval == kScaledPower) return kScaledPower(operand, p);
  if (operand.eval == kScaledSquare) return kScaledSquare(operand, p);
  if (operand.eval == kScaledVariable) return kScaledVariable(operand, p);
  return operand.eval(operand, p);
}

[[noreturn]] void RaiseAtLink(const CChainLink& link, CProgram& p, std::uint32_t fault) {
  p.SetErrorPos(link.pos);
  throw CCodeException(CalcErrorForFault(fault));
}

// Left operands first, as the nested additions run.
double EvalChain(const CCompiledNode& n, CProgram& p) {
  double v = n.left->eval(*n.left, p);
  for (const CChainLink& link : n.links) {
    const double l = v;
    const double r = LinkValue(link, p);
    v = link.subtract ? l - r : l + r;
    if (!std::isfinite(v)) [[unlikely]] {
      const std::uint32_t fault = ProbeFault(link.subtract ? &Sub::Apply : &Add::Apply, l, r);
      if (fault != 0) RaiseAtLink(link, p, fault);
    }
  }
  return v;
}

// Operands without side effects whose faults all give a value that is not
// finite, which every later addition or product keeps so.
bool IsPlainTerm(const CCompiledNode& n) {
  return n.eval == &EvalNumber || n.eval == &EvalVariable || n.eval == kScaledPower || n.eval == kScaledSquare ||
         n.eval == kScaledVariable;
}

// A plain term's value with the same operations as its node, unchecked.
double PlainTermValue(const CCompiledNode& n) {
  if (n.eval == &EvalNumber) return n.value;
  if (n.eval == &EvalVariable) return CProgram::GetVariable(n.var);
  if (n.eval == kScaledVariable) return n.left->value * CProgram::GetVariable(n.right->var);
  const double x = CProgram::GetVariable(n.right->left->var);
  return n.left->value * (n.eval == kScaledSquare ? x * x : std::pow(x, n.right->right->value));
}

// A chain of plain terms (a polynomial) runs without a check per operation:
// a fault anywhere leaves the sum not finite, and then the chain runs again
// with its checks, which find the first fault. The flags that the unchecked
// run raised are found again or were raised after that fault.
double EvalPlainChain(const CCompiledNode& n, CProgram& p) {
  double v = PlainTermValue(*n.left);
  for (const CChainLink& link : n.links) {
    const double r = PlainTermValue(*link.operand);
    v = link.subtract ? v - r : v + r;
  }
  if (std::isfinite(v)) [[likely]]
    return v;
  std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  return EvalChain(n, p);
}

}  // namespace

CCompiledProgram::CCompiledProgram(CProgram& program) : m_program(program) {
  m_statements.reserve(program.GetStatementCount());
  for (std::size_t i = 0; i < program.GetStatementCount(); ++i) {
    const CExpression& statement = program.GetStatement(i);
    m_statements.push_back(Compile(&statement, statement.m_nPos));
  }
}

CCompiledProgram::~CCompiledProgram() = default;

std::unique_ptr<CCompiledProgram> CCompiledProgram::Create(CProgram& program) {
  return std::make_unique<CCompiledProgram>(program);
}

// The stop is asked before every statement, so that a stopped run given
// again to the same stop ends at once.
double CCompiledProgram::RunEach(CProgram& program) const {
  const CRunStop stop = program.GetRunStop();
  m_dLastComplete = 0;
  m_bStopped = false;
  for (const CCompiledNode* statement : m_statements) {
    if (stop.IsRequested()) [[unlikely]] {
      m_bStopped = true;
      break;
    }
    m_dLastComplete = statement->eval(*statement, program);
  }
  return m_dLastComplete;
}

CCompiledNode& CCompiledProgram::NewNode(CCompiledNode::EvalFn fn, int pos) {
  CCompiledNode& node = m_nodes.emplace_back();
  node.eval = fn;
  node.pos = pos;
  return node;
}

const CCompiledNode* CCompiledProgram::Error(int code, int pos) {
  CCompiledNode& node = NewNode(&EvalError, pos);
  node.code = code;
  return &node;
}

const CCompiledNode* CCompiledProgram::Constant(double value, int pos) {
  CCompiledNode& node = NewNode(&EvalNumber, pos);
  node.value = value;
  return &node;
}

// A pure node whose operands are all constants becomes a constant, unless
// evaluating it faults: then it stays, to fault when (and if) it runs.
const CCompiledNode* CCompiledProgram::FoldIfConstant(CCompiledNode& node) {
  for (const CCompiledNode* operand : {node.left, node.right, node.otherwise}) {
    if (operand != nullptr && operand->eval != &EvalNumber) return &node;
  }
  for (const CChainLink& link : node.links) {
    if (link.operand->eval != &EvalNumber) return &node;
  }
  const int savedPos = m_program.GetErrorPos();
  try {
    return Constant(node.eval(node, m_program), node.pos);
  } catch (const CCodeException&) {
    m_program.SetErrorPos(savedPos);
    return &node;
  }
}

// A tree too deep for the thread's stack ends the run as a general error
// at the node that did not fit.
const CCompiledNode* CCompiledProgram::Compile(const CExpression* node, int parentPos) {
  if (node == nullptr) return Error(CE_INVALID_OPERAND, parentPos);
  if (IsStackShort()) {
    m_program.SetErrorPos(node->m_nPos);
    throw CCodeException(CE_GENERAL);
  }
  ++m_nNesting;
  const CCompiledNode* compiled = CompileNode(*node);
  --m_nNesting;
  return m_nNesting > 0 && m_nNesting % kStackGuardLevels == 0 ? GuardStack(compiled) : compiled;
}

const CCompiledNode* CCompiledProgram::GuardStack(const CCompiledNode* node) {
  if (ArgOf(node) != Arg::node) return node;
  CCompiledNode& guard = NewNode(&EvalStackGuard, node->pos);
  guard.left = node;
  return &guard;
}

const CCompiledNode* CCompiledProgram::CompileNode(const CExpression& node) {
  switch (node.m_nKind) {
    case EX_NUMBER:
      return Constant(node.m_dValue, node.m_nPos);
    case EX_VARIABLE: {
      CCompiledNode& variable = NewNode(&EvalVariable, node.m_nPos);
      variable.var = m_program.BindVariable(node.GetName());
      return &variable;
    }
    case EX_FUNCTION:
      return CompileFunction(node);
    default:
      if (node.m_nKind >= OP_ASSIGN && node.m_nKind <= OP_FACT) return CompileOperator(node);
      return Error(CE_INVALID_OPERATION, node.m_nPos);
  }
}

const CCompiledNode* CCompiledProgram::CompileOperator(const CExpression& node) {
  const int pos = node.m_nPos;
  switch (node.m_nKind) {
    case OP_ASSIGN: {
      if (!node.m_pLeft || node.m_pLeft->m_nKind != EX_VARIABLE) return Error(CE_INVALID_ASSIGN, pos);
      const CCompiledNode* value = Compile(node.m_pRight.get(), pos);
      CCompiledNode& assign = NewNode(SelectUnary<AssignOf>(ArgOf(value)), pos);
      assign.right = value;
      assign.var = m_program.BindVariable(node.m_pLeft->GetName());
      return &assign;
    }
    case OP_QUESTION:
      return Error(CE_QUESTION_WITHOUT_COLON, pos);
    case OP_COLON: {
      const CExpression* question = node.m_pLeft.get();
      if (question == nullptr || question->m_nKind != OP_QUESTION) return Error(CE_COLON_WITHOUT_QUESTION, pos);
      CCompiledNode& conditional = NewNode(&EvalConditional, pos);
      conditional.left = Compile(question->m_pLeft.get(), question->m_nPos);
      conditional.right = Compile(question->m_pRight.get(), question->m_nPos);
      conditional.otherwise = Compile(node.m_pRight.get(), pos);
      return FoldIfConstant(conditional);
    }
    case OP_FACT: {
      CCompiledNode& factorial = NewNode(&EvalFactorial, pos);
      factorial.left = Compile(node.m_pLeft.get(), pos);
      return FoldIfConstant(factorial);
    }
    default: {
      if (IsSquare(node)) {
        const CCompiledNode* base = Compile(node.m_pLeft.get(), pos);
        CCompiledNode& square = NewNode(SelectUnary<SquareOf>(ArgOf(base)), pos);
        square.left = base;
        return FoldIfConstant(square);
      }
      if (StartsChain(node)) return CompileChain(node);
      // A missing left operand is a sign for "+" and "-": it counts as 0.
      const bool isSign = !node.m_pLeft && (node.m_nKind == OP_ADD || node.m_nKind == OP_SUB);
      const CCompiledNode* left = isSign ? Constant(0, pos) : Compile(node.m_pLeft.get(), pos);
      const CCompiledNode* right = Compile(node.m_pRight.get(), pos);
      const EvalFn fused = FuseOperator(node.m_nKind, left, right);
      CCompiledNode& binary =
          NewNode(fused != nullptr ? fused : SelectOperator(node.m_nKind, ArgOf(left), ArgOf(right)), pos);
      binary.left = left;
      binary.right = right;
      return FoldIfConstant(binary);
    }
  }
}

// The left spine of the chain, innermost operand first, then the right
// operands from the inside out: the order in which the nested nodes compile.
const CCompiledNode* CCompiledProgram::CompileChain(const CExpression& node) {
  std::vector<const CExpression*> spine;
  const CExpression* innermost = &node;
  for (; IsChainLink(innermost); innermost = innermost->m_pLeft.get()) spine.push_back(innermost);
  CCompiledNode& chain = NewNode(&EvalChain, node.m_nPos);
  chain.left = Compile(innermost, spine.back()->m_nPos);
  std::vector<CChainLink>& links = m_chains.emplace_back();
  links.reserve(spine.size());
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    const CExpression& level = **it;
    links.push_back({Compile(level.m_pRight.get(), level.m_nPos), level.m_nPos, level.m_nKind == OP_SUB});
  }
  chain.links = links;
  const auto plain = [](const CChainLink& link) { return IsPlainTerm(*link.operand); };
  if (IsPlainTerm(*chain.left) && std::all_of(links.begin(), links.end(), plain)) chain.eval = &EvalPlainChain;
  return FoldIfConstant(chain);
}

const CCompiledNode* CCompiledProgram::CompileFunction(const CExpression& node) {
  const int pos = node.m_nPos;
  // An index outside the table can only come from an archive.
  if (node.m_nFunc < 0 || node.m_nFunc >= kFunctionSlots) return Error(CE_INVALID_OPERATION, pos);
  const CCompiledNode* argument = node.m_pArg ? Compile(node.m_pArg.get(), pos) : Constant(0, pos);
  const auto pfn = m_program.GetFunctions()[static_cast<std::size_t>(node.m_nFunc)].pfn;
  if (pfn == &BuiltinRand) {
    CCompiledNode& rand = NewNode(&EvalRand, pos);
    rand.left = argument;
    return &rand;
  }
  CCompiledNode& call = NewNode(SelectUnary<CallOf>(ArgOf(argument)), pos);
  call.left = argument;
  call.function = pfn;
  return FoldIfConstant(call);
}
