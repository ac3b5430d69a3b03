#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct FUNCENTRY {
  const char* pszName = nullptr;  // null for an empty slot
  double (*pfn)(double) = nullptr;
};

inline constexpr int kFunctionSlots = 32;

// The built-in functions' names in table order. A stored program keeps a
// function as its index here, so this list only grows at its end: never
// reorder, remove or insert. builtins.cpp pairs each name with its function.
inline constexpr auto kBuiltinNames = std::to_array<std::string_view>({
    "sin", "cos", "tan",  "sqrt", "asin", "acos", "atan", "sqr", "log",   "log10",
    "exp", "abs", "rand", "pi",   "sinh", "tanh", "cosh", "int", "fract",
});
inline constexpr int kBuiltinCount = static_cast<int>(kBuiltinNames.size());
static_assert(kBuiltinCount <= kFunctionSlots);

// The index of a built-in function; a name not in the table does not compile.
consteval int BuiltinIndex(std::string_view name) {
  for (std::size_t i = 0; i < kBuiltinNames.size(); ++i) {
    if (kBuiltinNames[i] == name) return static_cast<int>(i);
  }
  throw "not a built-in function";
}

inline constexpr int kSinIndex = BuiltinIndex("sin");
inline constexpr int kCosIndex = BuiltinIndex("cos");
inline constexpr int kSqrtIndex = BuiltinIndex("sqrt");
inline constexpr int kLogIndex = BuiltinIndex("log");
inline constexpr int kExpIndex = BuiltinIndex("exp");
inline constexpr int kAbsIndex = BuiltinIndex("abs");
inline constexpr int kRandIndex = BuiltinIndex("rand");

using FunctionTable = std::array<FUNCENTRY, kFunctionSlots>;

// Built-ins in slots 0 to 18; the empty slots return 0.
[[nodiscard]] const FunctionTable& BuiltinFunctionTable();

// rand(x) draws from the calling thread's generator, which starts at 1 in
// every thread and is never seeded.
[[nodiscard]] std::uint32_t DrawRandomInteger();
[[nodiscard]] double ScaleRandom(double x, double draw);
[[nodiscard]] double BuiltinRand(double x);

// The "!" operator; raises the overflow or invalid-operation fault.
[[nodiscard]] double Factorial(double x);
