#include "deep_tree.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/builtins.h"
#include "engine/errors.h"
#include "engine/expression.h"

namespace {

struct OperatorRule {
  int kind;
  std::string_view text;
  int level;  // the parser's level, tightest 0; operands are -1
};

constexpr std::array<OperatorRule, 16> kOperators = {{
    {OP_ASSIGN, "=", 6},
    {OP_QUESTION, "?", 5},
    {OP_COLON, ":", 5},
    {OP_EQ, "==", 4},
    {OP_NE, "<>", 4},
    {OP_LT, "<", 4},
    {OP_GT, ">", 4},
    {OP_LE, "<=", 4},
    {OP_GE, ">=", 4},
    {OP_ADD, "+", 3},
    {OP_SUB, "-", 3},
    {OP_MUL, "*", 2},
    {OP_DIV, "/", 2},
    {OP_MOD, "%", 2},
    {OP_POW, "^", 1},
    {OP_FACT, "!", 0},
}};

const OperatorRule& RuleOf(int kind) { return kOperators[static_cast<std::size_t>(kind - OP_ASSIGN)]; }

int LevelOf(const CDeepNode& node) {
  return node.kind >= OP_ASSIGN && node.kind <= OP_FACT ? RuleOf(node.kind).level : -1;
}

constexpr std::array<std::string_view, 10> kNumbers = {"0", "1", "2", "3", "0.5", "10", "7", "170", "1e308", "2.5"};
constexpr std::array<std::string_view, 6> kNames = {"x", "y", "ab", "v1", "zz", "e"};

bool IsSign(const CDeepNode& node) { return (node.kind == OP_ADD || node.kind == OP_SUB) && !node.left; }

class CMaker {
 public:
  explicit CMaker(CChoices& choices) : m_choices(choices) {}

  // A tree of exactly the height, as the parser counts it.
  std::unique_ptr<CDeepNode> Node(int height) {
    if (height <= 1) return Leaf();
    auto node = std::make_unique<CDeepNode>();
    switch (m_choices.Below(8)) {
      case 0:
        node->kind = OP_FACT;
        node->left = Node(height - 1);
        break;
      case 1:
        node->kind = m_choices.Bit() ? OP_SUB : OP_ADD;
        node->right = Node(height - 1);
        break;
      case 2:
        node->kind = EX_FUNCTION;
        // rand draws differ between the two evaluations.
        do {
          node->func = m_choices.Below(kBuiltinCount);
        } while (node->func == kRandIndex);
        if (height > 2 || m_choices.Bit()) node->arg = Node(height - 1);
        break;
      case 3:
        Assignment(*node, height);
        break;
      case 4:
        Conditional(*node, height);
        break;
      default:
        node->kind = OP_ASSIGN + 3 + m_choices.Below(12);  // "==" to "^"
        Operands(*node, height);
        break;
    }
    return node;
  }

 private:
  std::unique_ptr<CDeepNode> Leaf() {
    auto leaf = std::make_unique<CDeepNode>();
    if (m_choices.Bit()) {
      leaf->kind = EX_NUMBER;
      leaf->name = kNumbers[static_cast<std::size_t>(m_choices.Below(kNumbers.size()))];
      leaf->value = std::stod(leaf->name);
    } else {
      leaf->kind = EX_VARIABLE;
      leaf->name = kNames[static_cast<std::size_t>(m_choices.Below(kNames.size()))];
    }
    return leaf;
  }

  int Small(int height) { return 1 + m_choices.Below(std::min(3, height - 1)); }

  // One operand carries the height, the other is small.
  void Operands(CDeepNode& node, int height) {
    const bool deepLeft = m_choices.Bit();
    node.left = Node(deepLeft ? height - 1 : Small(height));
    node.right = Node(deepLeft ? Small(height) : height - 1);
  }

  // Mostly a variable on the left, as evaluation wants.
  void Assignment(CDeepNode& node, int height) {
    node.kind = OP_ASSIGN;
    node.left = m_choices.Below(8) != 0 ? Leaf() : Node(Small(height));
    if (node.left->kind == EX_NUMBER) {
      node.left->kind = EX_VARIABLE;
      node.left->name.assign(1, 'x');
    }
    node.right = Node(height - 1);
  }

  // Mostly a "?" on the left of the ":".
  void Conditional(CDeepNode& node, int height) {
    node.kind = OP_COLON;
    if (m_choices.Below(8) == 0 || height < 3) {
      Operands(node, height);
      return;
    }
    auto question = std::make_unique<CDeepNode>();
    question->kind = OP_QUESTION;
    const bool deepQuestion = m_choices.Bit();
    Operands(*question, deepQuestion ? height - 1 : 2);
    node.left = std::move(question);
    node.right = Node(deepQuestion ? Small(height) : height - 1);
  }

  CChoices& m_choices;
};

class CPrinter {
 public:
  CPrinter(CChoices& choices, std::string& text) : m_choices(choices), m_text(text) {}

  // Wrapped in parentheses when the grammar needs them, and now and then
  // when it does not.
  void Child(CDeepNode& node, bool needed) {
    const int wraps = (needed ? 1 : 0) + (m_choices.Below(8) == 0 ? 1 : 0);
    for (int i = 0; i < wraps; ++i) {
      node.wrappers.push_back(Offset());
      m_text += '(';
    }
    Node(node);
    for (int i = 0; i < wraps; ++i) m_text += ')';
    node.completedAt = Offset();
  }

 private:
  int Offset() const { return static_cast<int>(m_text.size()); }

  void Blank() {
    if (m_choices.Below(8) == 0) m_text += ' ';
  }

  void Node(CDeepNode& node) {
    switch (node.kind) {
      case EX_NUMBER:
      case EX_VARIABLE:
        m_text += node.name;
        node.pos = Offset();
        return;
      case EX_FUNCTION:
        m_text += kBuiltinNames[static_cast<std::size_t>(node.func)];
        node.pos = Offset();
        m_text += '(';
        if (node.arg) Child(*node.arg, false);
        m_text += ')';
        return;
      default:
        Operator(node);
        return;
    }
  }

  // A left operand of a looser level needs parentheses, a right one of the
  // same level too (the levels chain to the left). After a sign, a number
  // would be read as a signed literal.
  void Operator(CDeepNode& node) {
    const OperatorRule& rule = RuleOf(node.kind);
    if (node.left) {
      Child(*node.left, LevelOf(*node.left) > rule.level);
      Blank();
    }
    m_text += rule.text;
    node.pos = Offset();
    if (!node.right) return;
    Blank();
    const bool afterSign = IsSign(node) && node.right->kind != EX_VARIABLE && node.right->kind != EX_FUNCTION;
    Child(*node.right, afterSign || LevelOf(*node.right) >= rule.level);
  }

  CChoices& m_choices;
  std::string& m_text;
};

// The height the parser gives a node, a missing operand counting as a leaf.
int HeightOver(int left, int right) { return 1 + std::max({left, right, 1}); }

class CParseWalk {
 public:
  explicit CParseWalk(const std::string& text) : m_text(text) {}

  // In the order the parser reads the text: each "(" as it opens, each node
  // as it completes. Returns the node's height, or 0 after an error.
  int Walk(const CDeepNode& node) {
    for (const int wrapper : node.wrappers) {
      if (!Open(wrapper)) return 0;
    }
    const int height = Content(node);
    m_nOpen -= static_cast<int>(node.wrappers.size());
    return height;
  }

  int error = 0;
  int errorPos = 0;

 private:
  bool Open(int at) {
    if (m_nOpen >= kMaxTreeDepth) return Fail(at);
    ++m_nOpen;
    return true;
  }

  bool Fail(int at) {
    error = PE_CANNOT_PARSE;
    errorPos = at;
    return false;
  }

  int Content(const CDeepNode& node) {
    switch (node.kind) {
      case EX_NUMBER:
      case EX_VARIABLE:
        return 1;
      case EX_FUNCTION: {
        if (!Open(node.pos)) return 0;
        const int argument = node.arg ? Walk(*node.arg) : 1;
        if (argument == 0) return 0;
        --m_nOpen;
        return Complete(HeightOver(argument, 1), EndOfCall(node));
      }
      case OP_FACT: {
        const int left = Walk(*node.left);
        return left == 0 ? 0 : Complete(HeightOver(left, 1), node.pos);
      }
      default: {
        const int left = node.left ? Walk(*node.left) : 1;
        if (left == 0) return 0;
        const int right = Walk(*node.right);
        return right == 0 ? 0 : Complete(HeightOver(left, right), SkipBlanks(node.right->completedAt));
      }
    }
  }

  int Complete(int height, int at) { return height > kMaxTreeDepth ? (Fail(at), 0) : height; }

  // Just after the ")" of the call, where its argument's reading ends.
  static int EndOfCall(const CDeepNode& node) { return node.arg ? node.arg->completedAt + 1 : node.pos + 2; }

  // The levels that read an operand go on over blanks before they return.
  int SkipBlanks(int at) const {
    while (static_cast<std::size_t>(at) < m_text.size() && m_text[static_cast<std::size_t>(at)] == ' ') ++at;
    return at;
  }

  const std::string& m_text;
  int m_nOpen = 0;
};

// Mostly shallow, often at the limit, sometimes anywhere up to it.
int ChooseHeight(CChoices& choices) {
  switch (choices.Below(4)) {
    case 0:
    case 1:
      return 1 + choices.Below(40);
    case 2:
      return kMaxTreeDepth - 3 + choices.Below(7);
    default:
      return 1 + (choices.Byte() << 8 | choices.Byte()) % (kMaxTreeDepth + 10);
  }
}

}  // namespace

CDeepProgram MakeDeepProgram(CChoices& choices) {
  CDeepProgram program;
  CMaker maker(choices);
  const int count = 1 + choices.Below(3);
  for (int i = 0; i < count; ++i) program.statements.push_back(maker.Node(ChooseHeight(choices)));
  CPrinter printer(choices, program.text);
  for (std::size_t i = 0; i < program.statements.size(); ++i) {
    if (i > 0) program.text += '\n';
    printer.Child(*program.statements[i], false);
  }
  return program;
}

CExpectedParse ExpectedParse(const CDeepProgram& program) {
  CExpectedParse expected;
  CParseWalk walk(program.text);
  for (const auto& statement : program.statements) {
    if (walk.Walk(*statement) == 0) {
      expected.error = walk.error;
      expected.errorPos = walk.errorPos;
      return expected;
    }
    ++expected.statements;
  }
  return expected;
}
