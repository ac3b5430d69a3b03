#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "plot_window/frame/post_box.h"
#include "plot_window/frame/send_replies.h"

// The plot window's posting and waiting without Qt, with std::thread, so
// that the race detector sees every lock.
namespace {

// What a receiver's thread gets: a queue it waits on.
template <typename T>
class CInbox {
 public:
  void Push(T value) {
    {
      const std::lock_guard lock(m_lock);
      m_values.push_back(std::move(value));
    }
    m_ready.notify_one();
  }
  T Pop() {
    std::unique_lock lock(m_lock);
    m_ready.wait(lock, [this] { return !m_values.empty(); });
    T value = std::move(m_values.front());
    m_values.pop_front();
    return value;
  }
  std::vector<T> TakeAll() {
    const std::lock_guard lock(m_lock);
    std::vector<T> values(std::make_move_iterator(m_values.begin()), std::make_move_iterator(m_values.end()));
    m_values.clear();
    return values;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::deque<T> m_values;
};

template <typename T>
typename CPostBox<T>::Deliver DeliverTo(CInbox<std::unique_ptr<T>>& inbox) {
  return [&inbox](std::unique_ptr<T> event) { inbox.Push(std::move(event)); };
}

// One thread posts numbered events while the receiver attaches late and
// detaches early: it gets exactly the events whose post said true, in
// order, those from before its attach included.
TEST(PostBoxThreads, DeliversWhatWasAcceptedInOrder) {
  constexpr int kPosts = 20000;
  CPostBox<int> box;
  CInbox<std::unique_ptr<int>> inbox;
  std::atomic<int> nPosted = 0;
  std::atomic<bool> bDetached = false;
  int nAccepted = 0;
  std::thread poster([&] {
    for (int i = 0; i < kPosts; ++i) {
      // The last quarter surely comes after the detach.
      if (i == kPosts * 3 / 4) {
        while (!bDetached.load()) std::this_thread::yield();
      }
      if (box.Post(std::make_unique<int>(i))) ++nAccepted;
      nPosted.store(i + 1);
    }
  });
  while (nPosted.load() < kPosts / 4) std::this_thread::yield();
  box.Attach(DeliverTo(inbox));
  while (nPosted.load() < kPosts / 2) std::this_thread::yield();
  box.Detach();
  bDetached.store(true);
  poster.join();

  const std::vector<std::unique_ptr<int>> got = inbox.TakeAll();
  ASSERT_EQ(static_cast<int>(got.size()), nAccepted);
  EXPECT_GE(nAccepted, kPosts / 2);
  EXPECT_LE(nAccepted, kPosts * 3 / 4);
  for (int i = 0; i < nAccepted; ++i) ASSERT_EQ(*got[static_cast<std::size_t>(i)], i);
  EXPECT_FALSE(box.Post(std::make_unique<int>(kPosts)));
}

struct CWake {};

// The calculator's side of a send: the waiter attaches, looks, and sleeps
// until a wake-up, as CPlotThreadHandle::WaitUntil does with its loop.
bool SendAndWait(CPostBox<unsigned>& frame, CPostBox<CWake>& waiter, CSendReplies& replies) {
  const unsigned id = replies.NextSend();
  if (!frame.Post(std::make_unique<unsigned>(id))) return false;
  CInbox<std::unique_ptr<CWake>> wakes;
  waiter.Attach(DeliverTo(wakes));
  // A wake-up posted before the attach found no receiver: look first.
  while (!replies.IsAnswered(id)) wakes.Pop();
  waiter.Detach();
  return true;
}

// The plot thread's side: replies to each send, then finishes; every
// reply and the finish wake the waiter up.
void ServeSends(CInbox<std::unique_ptr<unsigned>>& inbox, CPostBox<CWake>& waiter, CSendReplies& replies, int nSends) {
  for (int i = 0; i < nSends; ++i) {
    replies.Reply(*inbox.Pop());
    waiter.Post(std::make_unique<CWake>());
  }
  replies.MarkFinished();
  waiter.Post(std::make_unique<CWake>());
}

// Every send returns once answered, none hangs for a lost wake-up, and a
// send to a finished plot thread does not wait.
TEST(SendRepliesThreads, EverySendIsAnsweredAndWokenUp) {
  constexpr int kSends = 5000;
  CPostBox<unsigned> frame;
  CPostBox<CWake> waiter;
  CSendReplies replies;
  CInbox<std::unique_ptr<unsigned>> frameInbox;
  std::thread plot([&] {
    frame.Attach(DeliverTo(frameInbox));
    ServeSends(frameInbox, waiter, replies, kSends);
  });
  for (int i = 0; i < kSends; ++i) ASSERT_TRUE(SendAndWait(frame, waiter, replies));
  plot.join();
  EXPECT_TRUE(replies.IsFinished());
  EXPECT_TRUE(replies.IsAnswered(replies.NextSend()));
}

// A wait that begins after the plot thread has finished returns at once.
TEST(SendRepliesThreads, AFinishBeforeTheWaitIsSeen) {
  CSendReplies replies;
  CPostBox<CWake> waiter;
  const unsigned id = replies.NextSend();
  std::thread plot([&] {
    replies.MarkFinished();
    waiter.Post(std::make_unique<CWake>());
  });
  plot.join();
  CInbox<std::unique_ptr<CWake>> wakes;
  waiter.Attach(DeliverTo(wakes));
  EXPECT_TRUE(replies.IsAnswered(id));
  EXPECT_EQ(wakes.TakeAll().size(), 1U);
  waiter.Detach();
}

}  // namespace
