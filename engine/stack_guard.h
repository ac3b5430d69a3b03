#pragma once

#include <cstddef>

// Recursion on the depth of a program (parsing, compiling, running, storing
// and loading trees) checks how much of the calling thread's stack is left,
// so that a program too deep for the thread is refused with an error on any
// thread and in any build, instead of overflowing the stack.

// What a nesting step must leave for the calls below it: one more step of
// the deepest recursion, library calls and the unwinding of an exception.
inline constexpr std::size_t kStackReserve = std::size_t{128} << 10;

// The bytes between the caller's frame and the end of the thread's stack.
[[nodiscard]] std::size_t StackLeft();

[[nodiscard]] inline bool IsStackShort() { return StackLeft() < kStackReserve; }
