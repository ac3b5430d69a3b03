#include "plot_settings/limit_text.h"

#include <locale.h>

#include <charconv>
#include <cstdlib>

namespace {

locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
  return classic;
}

}  // namespace

std::optional<double> ParseLeadingNumber(std::string_view text) {
  const std::string terminated(text);
  char* end = nullptr;
  const double value = strtod_l(terminated.c_str(), &end, ClassicLocale());
  if (end == terminated.c_str()) return std::nullopt;
  return value;
}

std::string FormatLimit(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return {buffer, result.ptr};
}
