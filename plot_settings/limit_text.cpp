#include "plot_settings/limit_text.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of a text, as positions into it.
struct CNumberSpan {
  std::size_t start = 0;     // the sign, or the first digit or point
  std::size_t end = 0;       // one past the last character of the number
  long long nMagnitude = 0;  // digits of the first significant one before the point, exponent included
  bool bNegative = false;
  bool bFound = false;
};

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// An exponent counts only with a digit; "1e" is the number 1 and the text "e".
std::size_t ScanExponent(std::string_view text, std::size_t i, long long& exponent) {
  if (i >= text.size() || (text[i] != 'e' && text[i] != 'E')) return i;
  std::size_t digits = i + 1;
  const bool negative = digits < text.size() && text[digits] == '-';
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  if (digits >= text.size() || !IsDigit(text[digits])) return i;
  constexpr long long kSaturated = 1'000'000'000;
  long long value = 0;
  for (; digits < text.size() && IsDigit(text[digits]); ++digits) {
    if (value < kSaturated) value = value * 10 + (text[digits] - '0');
  }
  exponent = negative ? -value : value;
  return digits;
}

// Where the first significant digit stands relative to the point: 1 for
// "5", 3 for "123.4", -1 for "0.05"; 0 for a number without one.
long long PointPlace(std::string_view integer, std::string_view fraction) {
  const std::size_t firstInteger = integer.find_first_not_of('0');
  if (firstInteger != std::string_view::npos) return static_cast<long long>(integer.size() - firstInteger);
  const std::size_t firstFraction = fraction.find_first_not_of('0');
  if (firstFraction != std::string_view::npos) return -static_cast<long long>(firstFraction);
  return 0;
}

CNumberSpan ScanNumber(std::string_view text) {
  CNumberSpan span;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  span.start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) span.bNegative = text[i++] == '-';
  const std::size_t integerStart = i;
  i = SkipDigits(text, i);
  const std::string_view integer = text.substr(integerStart, i - integerStart);
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = i + 1;
    i = SkipDigits(text, fractionStart);
    fraction = text.substr(fractionStart, i - fractionStart);
  }
  if (integer.empty() && fraction.empty()) return span;
  long long exponent = 0;
  span.end = ScanExponent(text, i, exponent);
  span.nMagnitude = PointPlace(integer, fraction) + exponent;
  span.bFound = true;
  return span;
}

}  // namespace

std::optional<double> ParseLeadingNumber(std::string_view text) {
  const CNumberSpan span = ScanNumber(text);
  if (!span.bFound) return std::nullopt;
  // from_chars takes no "+" and no blanks; the sign is applied here.
  const std::size_t digits = text[span.start] == '+' || text[span.start] == '-' ? span.start + 1 : span.start;
  double value = 0;
  const std::from_chars_result read =
      std::from_chars(text.data() + digits, text.data() + span.end, value, std::chars_format::general);
  if (read.ec == std::errc::result_out_of_range) {
    value = span.nMagnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return span.bNegative ? -value : value;
}

std::string FormatLimit(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return {buffer, result.ptr};
}
