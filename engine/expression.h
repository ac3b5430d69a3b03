#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/object.h"

enum ExpressionKind : int {
  EX_NONE = 0,
  OP_ASSIGN = 1,
  OP_QUESTION = 2,
  OP_COLON = 3,
  OP_EQ = 4,
  OP_NE = 5,
  OP_LT = 6,
  OP_GT = 7,
  OP_LE = 8,
  OP_GE = 9,
  OP_ADD = 10,
  OP_SUB = 11,
  OP_MUL = 12,
  OP_DIV = 13,
  OP_MOD = 14,
  OP_POW = 15,
  OP_FACT = 16,
  EX_NUMBER = 17,
  EX_FUNCTION = 18,
  EX_VARIABLE = 19,
};

// Tree walks recurse, so trees are kept this shallow: the parser reports
// deeper nesting as "Cannot parse this" and the loader rejects it with an
// archive error. Each walk also checks the stack left (stack_guard.h), so a
// thread whose stack is too small for such a tree refuses it the same way.
inline constexpr int kMaxTreeDepth = 1000;

// A stack on which every tree of that depth fits in every build: about
// 1.3 MiB in an optimised build, 20 MiB with AddressSanitizer and no
// optimisation. Only the pages a walk touches are ever used.
inline constexpr std::size_t kEngineThreadStackSize = std::size_t{64} << 20;

inline constexpr std::size_t kMaxVariableName = 7;

// One node of a statement tree: an operator with up to two owned operands, a
// number, a variable reference or a call of a one-argument function.
class CExpression : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CExpression)

 public:
  CExpression() = default;
  CExpression(double value, int pos);
  CExpression(std::string_view name, int pos);
  CExpression(int func, std::unique_ptr<CExpression> arg, int pos);
  CExpression(int kind, std::unique_ptr<CExpression> left, std::unique_ptr<CExpression> right, int pos);
  CExpression(const CExpression& other);
  CExpression& operator=(const CExpression&) = delete;
  ~CExpression() override;

  void Serialize(CArchive& ar) override;

  [[nodiscard]] std::string_view GetName() const { return {m_szName.data()}; }

  int m_nKind = EX_NONE;
  std::unique_ptr<CExpression> m_pLeft;               // operator kinds
  std::unique_ptr<CExpression> m_pRight;              // operator kinds
  double m_dValue = 0;                                // EX_NUMBER
  int m_nFunc = 0;                                    // EX_FUNCTION: index into the program's function table
  std::unique_ptr<CExpression> m_pArg;                // EX_FUNCTION, null for empty parentheses
  std::array<char, kMaxVariableName + 1> m_szName{};  // EX_VARIABLE
  int m_nPos = 0;                                     // offset just after the operator or operand, or of a call's "("
};

// "x^2" is computed as x*x, the correctly rounded square, which pow may miss
// by one unit in the last place. Only a literal 2 counts, so that every
// evaluator of a tree makes the same choice.
[[nodiscard]] inline bool IsSquare(const CExpression& node) {
  return node.m_nKind == OP_POW && node.m_pRight && node.m_pRight->m_nKind == EX_NUMBER && node.m_pRight->m_dValue == 2;
}
