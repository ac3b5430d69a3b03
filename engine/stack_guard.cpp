#include "engine/stack_guard.h"

#include <pthread.h>

#include <cstdint>
#include <limits>

namespace {

// The lowest address the thread's stack may grow to (stacks grow down),
// above its guard page; 0 when the system cannot say.
std::uintptr_t FindStackEnd() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* low = nullptr;
  std::size_t size = 0;
  const int found = pthread_attr_getstack(&attributes, &low, &size);
  pthread_attr_destroy(&attributes);
  return found == 0 ? reinterpret_cast<std::uintptr_t>(low) : 0;
}

thread_local const std::uintptr_t t_stackEnd = FindStackEnd();

}  // namespace

// The frame address, not a local's: under AddressSanitizer locals may live
// on a heap-allocated fake stack.
std::size_t StackLeft() {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (t_stackEnd == 0) return std::numeric_limits<std::size_t>::max();
  return here > t_stackEnd ? here - t_stackEnd : 0;
}
