#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/exception.h"

// Calculation errors, kept by a program after a run.
enum CalcError : int {
  CE_NONE = 0,
  CE_INVALID_OPERAND = 101,
  CE_INVALID_ASSIGN = 102,
  CE_INVALID_OPERATION = 103,
  CE_QUESTION_WITHOUT_COLON = 104,
  CE_COLON_WITHOUT_QUESTION = 105,
  CE_DIVIDE_BY_ZERO = 106,
  CE_BAD_ARGUMENT = 107,
  CE_OVERFLOW = 108,
  CE_GENERAL = 109,
};

// Parse errors, kept by a parser after a parse or a number conversion.
enum ParseError : int {
  PE_NONE = 0,
  PE_INVALID_NAME = 201,
  PE_UNKNOWN_FUNCTION = 202,
  PE_MISSING_LEFT = 203,
  PE_UNEXPECTED_LPAREN = 204,
  PE_UNEXPECTED_RPAREN = 205,
  PE_EXPECTED_RPAREN = 206,
  PE_BAD_CHARACTER = 207,
  PE_BAD_FUNCTION_NAME = 208,
  PE_MISSING_RIGHT = 209,
  PE_NUMBER_TOO_BIG = 210,
  PE_CANNOT_PARSE = 211,
  PE_MISSING_OPERATION = 212,
  PE_UNREPRESENTABLE = 213,
  PE_UNEXPECTED_RIGHT = 214,  // reserved: nothing records it
};

// Floating-point fault codes carried by CSEException.
enum FaultCode : std::uint32_t {
  STATUS_FLOAT_DIVIDE_BY_ZERO = 0xC000008E,
  STATUS_FLOAT_INVALID_OPERATION = 0xC0000090,
  STATUS_FLOAT_OVERFLOW = 0xC0000091,
};

// String-table numbers of the error texts and of the frames they are shown in.
inline constexpr int kCalcErrorStringBase = 14900;
inline constexpr int kParseErrorStringBase = 15800;
inline constexpr int IDS_CALC_ERROR_FORMAT = 15015;
inline constexpr int IDS_PARSE_ERROR_FORMAT = 16015;

// The text of an engine string (15000-15015, 16000-16015); empty when unknown.
[[nodiscard]] std::string_view GetEngineString(int stringId);
// The text of an error code (101-109, 201-214, 0 for "No error").
[[nodiscard]] std::string_view GetErrorText(int code);
// The error text shown through its frame ("%1"), as the windows show it.
[[nodiscard]] std::string FormatErrorMessage(int code);

class CCodeException : public CException {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CCodeException)

 public:
  explicit CCodeException(int code) : m_nCode(code) {}

  int m_nCode;
};

// A floating-point fault; m_nCode holds the FaultCode.
class CSEException : public CCodeException {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CSEException)

 public:
  explicit CSEException(std::uint32_t fault) : CCodeException(static_cast<int>(fault)) {}

  [[nodiscard]] std::uint32_t GetFault() const { return static_cast<std::uint32_t>(m_nCode); }
};

// The calculation error a fault becomes at the node that raised it.
[[nodiscard]] int CalcErrorForFault(std::uint32_t fault);
