// Number text in the four radices, independent of the process locale.
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "engine/errors.h"
#include "engine/fault.h"
#include "engine/parser.h"

namespace {

constexpr double kLargestRadixMagnitude = 4294967295.0;

locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
  return classic;
}

// The C library's decimal conversion, as atof does it, in the "C" locale.
double ReadDecimal(std::string_view text) {
  const std::string terminated(text);
  errno = 0;
  const double value = strtod_l(terminated.c_str(), nullptr, ClassicLocale());
  if (errno == ERANGE && std::isinf(value)) {
    ClearFaultFlags(STATUS_FLOAT_OVERFLOW);
    if (AreFloatTrapsEnabled()) RaiseFault(STATUS_FLOAT_OVERFLOW);
  }
  return value;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// What "%lo" and "%lx" read: blanks, an optional sign, for hexadecimal an
// optional "0x", then digits up to the first other character; the low 32
// bits count. No digit at all is the overflow fault.
std::uint32_t ReadUnsigned(std::string_view text, std::uint32_t base) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negate = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negate = text[i++] == '-';
  if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      DigitValue(text[i + 2]) < 16) {
    i += 2;
  }
  std::uint32_t value = 0;
  bool anyDigit = false;
  for (; i < text.size() && static_cast<std::uint32_t>(DigitValue(text[i])) < base; ++i) {
    value = value * base + static_cast<std::uint32_t>(DigitValue(text[i]));
    anyDigit = true;
  }
  if (!anyDigit) RaiseFault(STATUS_FLOAT_OVERFLOW);
  return negate ? 0u - value : value;
}

// Binary digits up to the first other character, in 32-bit arithmetic.
std::uint32_t ReadBinary(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c != '0' && c != '1') break;
    value = value * 2 + (c == '1' ? 1u : 0u);
  }
  return value;
}

void TidyExponent(std::string& text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return;
  std::size_t from = e + 1;
  if (from < text.size() && text[from] == '-') ++from;
  std::size_t to = from;
  while (to < text.size() && (text[to] == '+' || text[to] == '0')) ++to;
  text.erase(from, to - from);
}

std::string TwelveDigits(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
  return {buffer, result.ptr};
}

}  // namespace

double CParser::ParseNumber(std::string_view text) const {
  if (m_nRadix == RADIX_DEC) return ReadDecimal(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint32_t magnitude = 0;
  switch (m_nRadix) {
    case RADIX_BIN:
      magnitude = ReadBinary(text);
      break;
    case RADIX_OCT:
      magnitude = ReadUnsigned(text, 8);
      break;
    default:
      magnitude = ReadUnsigned(text, 16);
      break;
  }
  const auto value = static_cast<double>(magnitude);
  return negative ? -value : value;
}

bool CParser::FormatNumber(std::string& out, double value) {
  if (m_nRadix == RADIX_DEC) {
    out = TwelveDigits(value);
    TidyExponent(out);
    return true;
  }
  bool negative = std::isless(value, 0);
  const double magnitude = std::fabs(value);
  // Truncating NaN to an integer is an invalid operation.
  if (std::isnan(magnitude) && AreFloatTrapsEnabled()) RaiseFault(STATUS_FLOAT_INVALID_OPERATION);
  if (!std::islessequal(magnitude, kLargestRadixMagnitude)) {
    SetError(PE_UNREPRESENTABLE);
    return false;
  }
  const auto n = static_cast<std::uint32_t>(magnitude);
  if (n == 0) negative = false;
  const int base = m_nRadix == RADIX_BIN ? 2 : m_nRadix == RADIX_OCT ? 8 : 16;
  char buffer[40];
  char* end = buffer;
  if (negative) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof buffer, n, base).ptr;
  out.assign(buffer, end);
  return true;
}
