#pragma once

#include <atomic>

// Asks a long run, from another thread, to end between two statements: the
// run stops once any of its bits of the shared word is set. The word belongs
// to the one that sets it and outlives every run given the stop. Without a
// word of its own, the stop is never requested.
class CRunStop {
 public:
  constexpr CRunStop() = default;
  constexpr CRunStop(const std::atomic<unsigned>& word, unsigned mask) : m_pWord(&word), m_nMask(mask) {}

  // Relaxed: a run only needs to see a request soon, not in order.
  [[nodiscard]] bool IsRequested() const { return (m_pWord->load(std::memory_order_relaxed) & m_nMask) != 0; }

 private:
  static constexpr std::atomic<unsigned> kNever{0};

  const std::atomic<unsigned>* m_pWord = &kNever;
  unsigned m_nMask = 0;
};
