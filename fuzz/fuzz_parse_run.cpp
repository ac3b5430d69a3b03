// Parses arbitrary text as a program in one of the four radices, runs it and
// formats the result; also reads the whole text as a number. The first byte
// picks the radix. Checks that a formatted result reads back as its value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/parser.h"
#include "engine/program.h"

namespace {

[[noreturn]] void Fail(const char* what, int radix, double value, const std::string& text) {
  std::fprintf(stderr, "%s: radix %d, value %.17g, text \"%s\"\n", what, radix, value, text.c_str());
  std::abort();
}

// Decimal text has 12 significant digits; the other radices show the
// magnitude truncated toward zero, with a sign.
void CheckReadsBack(int radix, double value) {
  CParser parser;
  parser.SetRadix(radix);
  std::string text;
  if (!parser.FormatNumber(text, value)) {
    if (radix == RADIX_DEC || std::fabs(value) <= 4294967295.0) Fail("FormatNumber refused", radix, value, text);
    return;
  }
  const double back = parser.ParseNumber(text);
  if (radix == RADIX_DEC) {
    const double tolerance = std::fabs(value) * 1e-11 + std::numeric_limits<double>::denorm_min();
    if (std::fabs(back - value) > tolerance) Fail("decimal text does not read back", radix, value, text);
  } else {
    const double truncated = std::trunc(value);
    if (back != (truncated == 0 ? 0.0 : truncated)) Fail("radix text does not read back", radix, value, text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int radix = data[0] & 3;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CProgram program;
  CParser parser;
  parser.Parse(program, text, radix, false);
  const double result = program.Run();
  // A run's result is always finite: anything else faulted at its node.
  if (!std::isfinite(result)) Fail("run gave a non-finite result", radix, result, std::string(text));
  CheckReadsBack(radix, result);

  CParser reader;
  reader.SetRadix(radix);
  try {
    static_cast<void>(reader.ParseNumber(text));
  } catch (const CSEException&) {
    // Octal or hexadecimal text without a digit.
  }
  return 0;
}
