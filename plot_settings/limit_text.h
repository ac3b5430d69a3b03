#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number at the start of a limit field: blanks, an optional sign,
// digits with an optional decimal point (at least one digit), then an
// optional exponent ("e" or "E", an optional sign, digits). Nothing else
// is a number: "inf", "nan", "nancy" and "0x10" are names, or for "0x10"
// the number 0 followed by text. The text after the number is left over.
// A number beyond the double range reads as an infinity, one below it as
// zero, both with the number's sign. The process locale plays no part.
[[nodiscard]] std::optional<double> ParseLeadingNumber(std::string_view text);
// A limit as printf's "%.15g" writes it, in the "C" locale.
[[nodiscard]] std::string FormatLimit(double value);
