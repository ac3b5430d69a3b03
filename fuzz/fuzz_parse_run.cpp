// Parses arbitrary text as a program in one of the four radices, runs it and
// formats the result; also reads the whole text as a number. The first byte
// picks the radix. Checks that a copy of the parsed program and the program
// stored and loaded again run to the same result and error (unless rand draws
// differ) and store the same bytes, that a run leaves no fault flag pending,
// and that a formatted result reads back as its value.
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/errors.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "framework/core/archive.h"

namespace {

[[noreturn]] void Fail(const char* what, int radix, double value, std::string_view text) {
  const std::string shown(text.substr(0, 200));
  std::fprintf(stderr, "%s: radix %d, value %.17g, text (%zu bytes) \"%s\"\n", what, radix, value, text.size(),
               shown.c_str());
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
    if (back != std::trunc(value)) Fail("radix text does not read back", radix, value, text);
  }
}

std::vector<std::byte> Store(CProgram& program) {
  std::vector<std::byte> bytes;
  CArchive ar(bytes);
  program.Serialize(ar);
  return bytes;
}

struct Outcome {
  double result;
  int error;
  int errorPos;
};

// Program text cannot produce a NaN, so every flag a run raises belongs to a
// fault, and a fault must not stay pending for later work on the thread.
Outcome RunOf(CProgram& program, int radix, std::string_view text) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const double result = program.Run();
  if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0) {
    Fail("fault flags left pending", radix, result, text);
  }
  return {result, program.GetError(), program.GetErrorPos()};
}

bool operator==(const Outcome& a, const Outcome& b) {
  return std::bit_cast<std::uint64_t>(a.result) == std::bit_cast<std::uint64_t>(b.result) && a.error == b.error &&
         a.errorPos == b.errorPos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int radix = data[0] & 3;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CProgram program;
  CParser parser;
  parser.Parse(program, text, radix, false);
  CProgram copy(program);
  const std::vector<std::byte> stored = Store(program);
  CProgram reloaded;
  try {
    CArchive ar{std::span<const std::byte>(stored)};
    reloaded.Serialize(ar);
  } catch (const CArchiveException& error) {
    Fail("stored program does not load", radix, static_cast<int>(error.m_cause), text);
  }
  if (Store(copy) != stored || Store(reloaded) != stored) Fail("copy or reload stores other bytes", radix, 0, text);

  const Outcome outcome = RunOf(program, radix, text);
  const Outcome ofCopy = RunOf(copy, radix, text);
  const Outcome ofReloaded = RunOf(reloaded, radix, text);
  if (text.find("rand") == std::string_view::npos && !(ofCopy == outcome && ofReloaded == outcome)) {
    Fail("copy or reload runs differently", radix, outcome.result, text);
  }
  // A run's result is always finite: anything else faulted at its node.
  if (!std::isfinite(outcome.result)) Fail("run gave a non-finite result", radix, outcome.result, text);
  CheckReadsBack(radix, outcome.result);

  CParser reader;
  reader.SetRadix(radix);
  try {
    static_cast<void>(reader.ParseNumber(text));
  } catch (const CSEException&) {
    // Octal or hexadecimal text without a digit.
  }
  return 0;
}
