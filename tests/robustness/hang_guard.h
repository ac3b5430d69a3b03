#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the process with a message when the guarded scope has not ended after
// the limit: a hang fails the run instead of blocking it.
class CHangGuard {
 public:
  CHangGuard(std::string what, std::chrono::seconds limit)
      : m_thread([this, what = std::move(what), limit] {
          std::unique_lock lock(m_mutex);
          if (!m_done.wait_for(lock, limit, [this] { return m_bDone; })) {
            std::fprintf(stderr, "HANG: %s did not end within %lld s\n", what.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
          }
        }) {}
  CHangGuard(const CHangGuard&) = delete;
  CHangGuard& operator=(const CHangGuard&) = delete;
  ~CHangGuard() {
    {
      const std::lock_guard lock(m_mutex);
      m_bDone = true;
    }
    m_done.notify_one();
    m_thread.join();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_bDone = false;
  std::thread m_thread;
};
