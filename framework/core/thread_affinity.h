#pragma once

#include <atomic>
#include <thread>

// The thread that alone may use an object's owner-only functions: the
// thread that made it, until another one takes it over.
class CThreadAffinity {
 public:
  CThreadAffinity() : m_owner(std::this_thread::get_id()) {}

  // The calling thread takes the object over.
  void MoveToCurrentThread() { m_owner.store(std::this_thread::get_id()); }
  [[nodiscard]] bool IsCurrent() const { return m_owner.load() == std::this_thread::get_id(); }

 private:
  std::atomic<std::thread::id> m_owner;
};

// Reports the broken rule and aborts: a call on the wrong thread is a fault
// of the program, found at the call rather than later as a race.
[[noreturn]] void ThreadAffinityFailed(const char* rule, const char* file, int line);

// The checks are compiled in when ORVANTIS_THREAD_CHECKS is on (Debug and
// sanitizer builds) and cost nothing otherwise.
#if ORVANTIS_THREAD_CHECKS
#define ORVANTIS_CHECK_THREAD(onRightThread, rule) \
  ((onRightThread) ? static_cast<void>(0) : ThreadAffinityFailed(rule, __FILE__, __LINE__))
#else
#define ORVANTIS_CHECK_THREAD(onRightThread, rule) static_cast<void>(0)
#endif

// The caller runs on the thread that owns the object of this affinity.
#define ORVANTIS_ASSERT_THREAD(affinity) \
  ORVANTIS_CHECK_THREAD((affinity).IsCurrent(), "on the owner's thread: " #affinity)
