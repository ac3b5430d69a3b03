/*
 * Turns calculation and parse error codes into display text, and floating-point faults into
 * calculation codes. One constant table holds the texts. String numbers are reduced to codes and
 * looked up there, and a message is built by putting the looked-up text into a frame. Nothing here
 * changes after start-up, so the lookups can be called in any order.
 */
#include "engine/errors.h"

#include <array>
#include <string>
#include <utility>

#include "engine/translatable.h"

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CCodeException, CException)
ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CSEException, CCodeException)

namespace {

constexpr std::string_view kErrorFrame = "%1";

// The lookup searches by code, so order and the gaps between 0, 101-109 and 201-214 don't matter.
// If a code appeared twice, the first entry would win.
constexpr auto kErrorTexts = std::to_array<std::pair<int, std::string_view>>({
    {CE_NONE, ORVANTIS_TRANSLATE_NOOP("CEngineError", "No error")},
    {CE_INVALID_OPERAND, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Invalid operand")},
    {CE_INVALID_ASSIGN, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Invalid assign")},
    {CE_INVALID_OPERATION, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Invalid operation")},
    {CE_QUESTION_WITHOUT_COLON, ORVANTIS_TRANSLATE_NOOP("CEngineError", "'?' without ':'")},
    {CE_COLON_WITHOUT_QUESTION, ORVANTIS_TRANSLATE_NOOP("CEngineError", "':' without '?'")},
    {CE_DIVIDE_BY_ZERO, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Divide by zero")},
    {CE_BAD_ARGUMENT, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Bad function argument")},
    {CE_OVERFLOW, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Overflow")},
    {CE_GENERAL, ORVANTIS_TRANSLATE_NOOP("CEngineError", "General calculation error")},
    {PE_INVALID_NAME, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Invalid variable name")},
    {PE_UNKNOWN_FUNCTION, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Unknown function")},
    {PE_MISSING_LEFT, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Unexpected: operation (missing left operand)")},
    {PE_UNEXPECTED_LPAREN, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Unexpected: (")},
    {PE_UNEXPECTED_RPAREN, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Unexpected: )")},
    {PE_EXPECTED_RPAREN, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Expected: )")},
    {PE_BAD_CHARACTER, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Unrecognized character")},
    {PE_BAD_FUNCTION_NAME, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Bad function name")},
    {PE_MISSING_RIGHT, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Missing right operand")},
    {PE_NUMBER_TOO_BIG, ORVANTIS_TRANSLATE_NOOP("CEngineError", "The number is too big")},
    {PE_CANNOT_PARSE, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Cannot parse this")},
    {PE_MISSING_OPERATION, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Missing operation")},
    {PE_UNREPRESENTABLE, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Unrepresentable number")},
    {PE_UNEXPECTED_RIGHT, ORVANTIS_TRANSLATE_NOOP("CEngineError", "Unexpected: right operand")},
});

}  // namespace

// The view points at constant text, so it stays valid after the call. Code 0 gives "No error",
// while an unlisted code gives an empty view.
std::string_view GetErrorText(int code) {
  for (const auto& [entry, text] : kErrorTexts) {
    if (entry == code) return text;
  }
  return {};
}

std::string_view GetEngineString(int stringId) {
  if (stringId == IDS_CALC_ERROR_FORMAT || stringId == IDS_PARSE_ERROR_FORMAT) return kErrorFrame;
  // 15000 and 16000 both stand for code 0, which subtracting the base would turn into the unlisted
  // 100 or 200.
  if (stringId == kCalcErrorStringBase + 100 || stringId == kParseErrorStringBase + 200) return GetErrorText(0);
  if (stringId > kCalcErrorStringBase + 100 && stringId < IDS_CALC_ERROR_FORMAT) {
    // For example, 15006 - 14900 = 106, "Divide by zero". 15010 to 15014 give 110 to 114, past the
    // last calculation code, and so stay empty.
    const int code = stringId - kCalcErrorStringBase;
    return code <= CE_GENERAL ? GetErrorText(code) : std::string_view{};
  }
  if (stringId > kParseErrorStringBase + 200 && stringId < IDS_PARSE_ERROR_FORMAT) {
    return GetErrorText(stringId - kParseErrorStringBase);
  }
  return {};
}

std::string FormatErrorMessage(int code) {
  const std::string_view frame =
      GetEngineString(code >= PE_INVALID_NAME ? IDS_PARSE_ERROR_FORMAT : IDS_CALC_ERROR_FORMAT);
  std::string message(frame);
  // Only the first "%1" is replaced. An unlisted code leaves an empty message, as the frame holds
  // nothing else.
  if (const auto at = message.find("%1"); at != std::string::npos) message.replace(at, 2, GetErrorText(code));
  return message;
}

// A raw fault has no entry in the text table, so it must pass through here before its text is
// looked up. Unlisted faults become CE_GENERAL, so the result is never CE_NONE.
int CalcErrorForFault(std::uint32_t fault) {
  switch (fault) {
    case STATUS_FLOAT_DIVIDE_BY_ZERO:
      return CE_DIVIDE_BY_ZERO;
    case STATUS_FLOAT_INVALID_OPERATION:
      return CE_BAD_ARGUMENT;
    case STATUS_FLOAT_OVERFLOW:
      return CE_OVERFLOW;
    default:
      return CE_GENERAL;
  }
}
