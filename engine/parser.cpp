#include "engine/parser.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <span>

#include "engine/errors.h"
#include "engine/fault.h"
#include "engine/program.h"
#include "engine/stack_guard.h"
#include "framework/core/archive.h"

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CParser, CObject)

namespace {

struct OperatorText {
  std::string_view text;
  int kind;
};

// One row per level, tightest first; within a row, the match order.
struct Level {
  std::span<const OperatorText> operators;
  bool prefix;   // the left operand may be missing (signs)
  bool postfix;  // no right operand is read
};

constexpr OperatorText kFactorial[] = {{"!", OP_FACT}};
constexpr OperatorText kPower[] = {{"^", OP_POW}};
constexpr OperatorText kProduct[] = {{"*", OP_MUL}, {"/", OP_DIV}, {"%", OP_MOD}};
constexpr OperatorText kSum[] = {{"+", OP_ADD}, {"-", OP_SUB}};
constexpr OperatorText kComparison[] = {{"<=", OP_LE}, {"==", OP_EQ}, {"<>", OP_NE},
                                        {">=", OP_GE}, {"<", OP_LT},  {">", OP_GT}};
constexpr OperatorText kConditional[] = {{"?", OP_QUESTION}, {":", OP_COLON}};
constexpr OperatorText kAssignment[] = {{"=", OP_ASSIGN}};

constexpr Level kLevels[] = {
    {kFactorial, false, true},   {kPower, false, false},       {kProduct, false, false},    {kSum, true, false},
    {kComparison, false, false}, {kConditional, false, false}, {kAssignment, false, false},
};
constexpr int kLoosestLevel = 6;

const OperatorText* MatchOperator(int level, std::string_view rest) {
  for (const OperatorText& op : kLevels[level].operators) {
    if (rest.starts_with(op.text)) return &op;
  }
  return nullptr;
}

bool MatchesLooserLevel(int level, std::string_view rest) {
  for (int looser = level + 1; looser <= kLoosestLevel; ++looser) {
    if (MatchOperator(looser, rest) != nullptr) return true;
  }
  return false;
}

// Character classes of the "C" locale; bytes of 128 and above are none of them.
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsOperatorCharacter(char c) { return std::string_view("%!<=>*/^?:").find(c) != std::string_view::npos; }

}  // namespace

void CParser::Reset() {
  m_pszStart = nullptr;
  m_pszCur = nullptr;
  m_pszEnd = nullptr;
  m_pProgram = nullptr;
  m_nError = 0;
  m_nErrorPos = 0;
  m_nRadix = RADIX_DEC;
}

void CParser::SetError(int code) {
  if (m_nError != 0) return;
  m_nError = code;
  m_nErrorPos = static_cast<int>(m_pszCur - m_pszStart);
}

bool CParser::IsDigit(char c) const {
  switch (m_nRadix) {
    case RADIX_BIN:
      return c == '0' || c == '1';
    case RADIX_OCT:
      return c >= '0' && c <= '7';
    case RADIX_DEC:
      return IsDecimalDigit(c);
    default:
      return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }
}

char CParser::Peek(std::size_t ahead) const {
  return static_cast<std::size_t>(m_pszEnd - m_pszCur) > ahead ? m_pszCur[ahead] : '\0';
}

std::string_view CParser::Rest() const { return {m_pszCur, static_cast<std::size_t>(m_pszEnd - m_pszCur)}; }

void CParser::SkipWhiteSpace() {
  while (m_pszCur != m_pszEnd && IsSpace(*m_pszCur)) ++m_pszCur;
}

bool CParser::Parse(CProgram& program, std::string_view text, int radix, bool insertBeforeExisting) {
  Reset();
  if (text.data() == nullptr) return true;
  m_pProgram = &program;
  m_pszStart = text.data();
  m_pszEnd = m_pszStart + std::min(text.find('\0'), text.size());
  m_nOpenParentheses = 0;
  m_nRadix = radix;
  const bool insert = insertBeforeExisting && program.GetStatementCount() > 0;
  std::size_t insertAt = 0;

  try {
    m_pszCur = m_pszStart;
    while (m_pszCur != m_pszEnd) {
      if (*m_pszCur == ';') {
        const std::size_t lineEnd = Rest().find('\n');
        if (lineEnd == std::string_view::npos) break;
        m_pszCur += lineEnd + 1;
        continue;
      }
      Operand statement = ParseLevel(kLoosestLevel);
      if (statement.node) {
        if (insert) {
          program.InsertStatement(insertAt++, std::move(statement.node));
        } else {
          program.AddStatement(std::move(statement.node));
        }
      }
      if (m_nError != 0) break;
      if (Peek() == '\n') ++m_pszCur;
    }
  } catch (const CException&) {
    SetError(PE_CANNOT_PARSE);
  } catch (const std::bad_alloc&) {
    SetError(PE_CANNOT_PARSE);
  }
  return m_nError == 0;
}

// A missing operand counts as a leaf: the archive form writes it as one.
int CParser::HeightOver(const Operand& left, const Operand& right) {
  return 1 + std::max({left.height, right.height, 1});
}

CParser::Operand CParser::MakeNode(int kind, Operand left, Operand right, int pos) {
  const int height = HeightOver(left, right);
  if (height > kMaxTreeDepth) {
    SetError(PE_CANNOT_PARSE);
    return {};
  }
  return {std::make_unique<CExpression>(kind, std::move(left.node), std::move(right.node), pos), height};
}

// <level L> = <level L-1> {<operator of L> <level L-1>}, where level -1 is an
// operand; the prefix level may lack its left operand, the postfix level
// has no right one.
CParser::Operand CParser::ParseLevel(int level) {
  if (m_nError != 0) return {};
  Operand left = level == 0 ? ScanOperand() : ParseLevel(level - 1);
  if (m_nError != 0) return {};
  const Level& rules = kLevels[level];
  for (;;) {
    const char c = Peek();
    if (m_pszCur == m_pszEnd || c == '\n' || c == ')') return left;
    if (c == ' ' || c == '\t' || c == '\r') {
      ++m_pszCur;
      continue;
    }
    const OperatorText* op = MatchOperator(level, Rest());
    if (op == nullptr) {
      if (MatchesLooserLevel(level, Rest())) return left;
      SetError(PE_MISSING_OPERATION);
      return {};
    }
    if (!left.node && !rules.prefix) {
      SetError(PE_MISSING_LEFT);
      return {};
    }
    m_pszCur += op->text.size();
    const int pos = Offset();
    Operand right;
    if (!rules.postfix) {
      right = level == 0 ? ScanOperand() : ParseLevel(level - 1);
      if (m_nError != 0) return {};
      if (!right.node) {
        SetError(PE_MISSING_RIGHT);
        return {};
      }
    }
    left = MakeNode(op->kind, std::move(left), std::move(right), pos);
    if (m_nError != 0) return {};
  }
}

void CParser::Append(char c) {
  if (m_nTokenLength < kMaxToken) m_szToken[m_nTokenLength++] = c;
}

// <operand> = <number> | <name> | <name> "(" [<statement>] ")" | "(" <statement> ")"
CParser::Operand CParser::ScanOperand() {
  if (m_nError != 0) return {};
  SkipWhiteSpace();
  m_nTokenLength = 0;
  m_bTokenIsName = false;
  m_bExponent = m_nRadix != RADIX_DEC;
  try {
    for (;; ++m_pszCur) {
      if (std::optional<Operand> end = ScanCharacter(Peek())) return std::move(*end);
    }
  } catch (const CSEException& fault) {
    SetError(fault.GetFault() == STATUS_FLOAT_OVERFLOW ? PE_NUMBER_TOO_BIG : PE_CANNOT_PARSE);
    return {};
  }
}

// The operand's next character: nothing when it joins the token, else the
// operand it ends (empty after an error).
std::optional<CParser::Operand> CParser::ScanCharacter(char c) {
  if (m_pszCur == m_pszEnd || c == '\t' || c == '\n' || c == ' ' || c == '\r' || c == ')') return EndOperand(false);
  if (IsOperatorCharacter(c)) return EndOperand(true);
  if (c == '+' || c == '-') return ScanSign(c);
  if (c == '(') return ScanOpenParenthesis();
  const bool number = m_nTokenLength > 0 && !m_bTokenIsName;
  if (IsDigit(c)) {
    Append(c);
  } else if (c == '.') {
    if (m_nTokenLength > 0 && m_bTokenIsName) return Fail(PE_INVALID_NAME);
    Append(c);
  } else if ((c == 'e' || c == 'E') && number && !m_bExponent) {
    Append(c);
    m_bExponent = true;
  } else if (IsLetter(c)) {
    return ScanLetter(c);
  } else {
    return Fail(PE_BAD_CHARACTER);
  }
  return std::nullopt;
}

// A sign is an exponent's, ends the operand, or starts a signed number.
std::optional<CParser::Operand> CParser::ScanSign(char c) {
  const bool number = m_nTokenLength > 0 && !m_bTokenIsName;
  const char last = number ? m_szToken[m_nTokenLength - 1] : '\0';
  if (number && (last == 'e' || last == 'E') && !IsDigit('e')) {
    Append(c);
    return std::nullopt;
  }
  if (m_nTokenLength > 0) return EndOperand(true);
  if (IsDecimalDigit(Peek(1))) {
    Append(c);
    return std::nullopt;
  }
  return Operand{};  // a prefix sign: the additive level reads it
}

CParser::Operand CParser::ScanOpenParenthesis() {
  if (m_nTokenLength == 0) return ScanParenthesized();
  if (!m_bTokenIsName) return Fail(PE_UNEXPECTED_LPAREN);
  if (m_nTokenLength == 1) return Fail(PE_BAD_FUNCTION_NAME);
  return ScanCall();
}

std::optional<CParser::Operand> CParser::ScanLetter(char c) {
  if (m_nTokenLength > 0 && !m_bTokenIsName) {
    // A token that starts as digits of the radix turns into a name
    // (hexadecimal "abg"), unless it starts with a decimal digit.
    const std::size_t first = (m_szToken[0] == '+' || m_szToken[0] == '-') ? 1 : 0;
    if (IsDecimalDigit(m_szToken[first])) return Fail(PE_INVALID_NAME);
  }
  m_bTokenIsName = true;
  Append(c);
  return std::nullopt;
}

CParser::Operand CParser::Fail(int code) {
  SetError(code);
  return {};
}

CParser::Operand CParser::EndOperand(bool endedByOperator) {
  if (m_nTokenLength > 0 && !m_bTokenIsName) {
    const double value = ParseNumber({m_szToken.data(), m_nTokenLength});
    if (!std::isfinite(value)) RaiseFault(STATUS_FLOAT_OVERFLOW);
    return {std::make_unique<CExpression>(value, Offset()), 1};
  }
  if (m_nTokenLength > 0)
    return {std::make_unique<CExpression>(std::string_view(m_szToken.data(), m_nTokenLength), Offset()), 1};
  if (endedByOperator) {
    SetError(PE_MISSING_LEFT);
  } else if (Peek() == ')' && m_pszCur != m_pszEnd && m_nOpenParentheses == 0) {
    SetError(PE_UNEXPECTED_RPAREN);
  }
  return {};
}

// Every nesting of the grammar passes here: parentheses and calls.
CParser::Operand CParser::ScanParenthesized() {
  if (m_nOpenParentheses >= kMaxTreeDepth || IsStackShort()) {
    SetError(PE_CANNOT_PARSE);
    return {};
  }
  ++m_pszCur;
  ++m_nOpenParentheses;
  Operand inner = ParseLevel(kLoosestLevel);
  if (m_nError != 0) return {};
  SkipWhiteSpace();
  if (Peek() != ')' || m_pszCur == m_pszEnd) {
    SetError(PE_EXPECTED_RPAREN);
    return {};
  }
  ++m_pszCur;
  --m_nOpenParentheses;
  return inner;
}

CParser::Operand CParser::ScanCall() {
  const int index = m_pProgram->FindFunction({m_szToken.data(), m_nTokenLength});
  if (index < 0) {
    SetError(PE_UNKNOWN_FUNCTION);
    return {};
  }
  const int pos = Offset();
  Operand argument = ScanOperand();
  if (m_nError != 0) return {};
  const int height = HeightOver(argument, {});
  if (height > kMaxTreeDepth) {
    SetError(PE_CANNOT_PARSE);
    return {};
  }
  return {std::make_unique<CExpression>(index, std::move(argument.node), pos), height};
}
