#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number at the start of a limit field, read as strtod reads it
// (blanks, sign, digits, point, exponent) in the "C" locale; nothing when
// the text does not start with a number.
[[nodiscard]] std::optional<double> ParseLeadingNumber(std::string_view text);
// A limit as printf's "%.15g" writes it, in the "C" locale.
[[nodiscard]] std::string FormatLimit(double value);
