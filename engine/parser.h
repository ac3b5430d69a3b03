#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/expression.h"
#include "framework/core/object.h"

class CProgram;

enum Radix : int {
  RADIX_BIN = 0,
  RADIX_OCT = 1,
  RADIX_DEC = 2,
  RADIX_HEX = 3,  // any other code behaves as hexadecimal
};

// Parses program text into statement trees of a program, and converts
// numbers to and from text in a radix. Short-lived: keeps the first error.
// Number text never depends on the process locale.
class CParser : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CParser)

 public:
  CParser() = default;

  void Reset();
  void SetRadix(int radix) { m_nRadix = radix; }

  // Text ends at its end or at a NUL. Positions are byte offsets into it.
  bool Parse(CProgram& program, std::string_view text, int radix, bool insertBeforeExisting);

  [[nodiscard]] int GetError() const { return m_nError; }
  [[nodiscard]] int GetErrorPos() const { return m_nErrorPos; }
  void SetError(int code);

  [[nodiscard]] bool IsDigit(char c) const;
  // Raises the overflow fault (CSEException) for octal or hexadecimal text
  // without a digit, and, while traps are enabled, for a decimal overflow.
  [[nodiscard]] double ParseNumber(std::string_view text) const;
  bool FormatNumber(std::string& out, double value);

 private:
  struct Operand {
    std::unique_ptr<CExpression> node;
    int height = 0;
  };

  Operand ParseLevel(int level);
  Operand ScanOperand();
  std::optional<Operand> ScanCharacter(char c);
  std::optional<Operand> ScanSign(char c);
  Operand ScanOpenParenthesis();
  std::optional<Operand> ScanLetter(char c);
  Operand Fail(int code);
  Operand ScanParenthesized();
  Operand ScanCall();
  Operand EndOperand(bool endedByOperator);
  static int HeightOver(const Operand& left, const Operand& right);
  Operand MakeNode(int kind, Operand left, Operand right, int pos);
  void Append(char c);

  [[nodiscard]] char Peek(std::size_t ahead = 0) const;
  [[nodiscard]] std::string_view Rest() const;
  [[nodiscard]] int Offset() const { return static_cast<int>(m_pszCur - m_pszStart); }
  void SkipWhiteSpace();

  const char* m_pszStart = nullptr;
  const char* m_pszCur = nullptr;
  const char* m_pszEnd = nullptr;
  // Parentheses open around the scan position: 0 at the top level.
  int m_nOpenParentheses = 0;
  CProgram* m_pProgram = nullptr;
  int m_nError = 0;
  int m_nErrorPos = 0;
  int m_nRadix = RADIX_DEC;

  // The operand being read: its first 33 characters.
  static constexpr std::size_t kMaxToken = 33;
  std::array<char, kMaxToken + 1> m_szToken{};
  std::size_t m_nTokenLength = 0;
  bool m_bTokenIsName = false;
  bool m_bExponent = false;
};
