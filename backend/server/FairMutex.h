#pragma once
// A mutex that hands itself to its waiters in the order they came. A plain mutex lets a thread
// that just arrived take the lock ahead of one already woken for it, so under many concurrent
// callers a few of them wait tens of times longer than the rest.
//
// The waiter next in line is woken early, while the holder still works, and waits for its turn
// awake for a short while: a hand-over then costs no sleep and wake-up of the thread taking the
// lock, which under load would otherwise be most of the time the lock is held.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace backend {

class FairMutex {
 public:
  // Runs as the holder lets go, still holding, told whether anyone waits for the lock (the
  // writer uses it to end a group of writes when no more are coming). Set before any use.
  void OnRelease(std::function<void(bool othersWaiting)> hook) { onRelease_ = std::move(hook); }

  void lock() {
    std::unique_lock guard(state_);
    if (!held_) {
      held_ = true;
      return;
    }
    Waiter self;
    queue_.push_back(&self);
    if (queue_.size() == 1) self.next = true;
    self.turn.wait(guard, [&] { return self.granted.load(std::memory_order_relaxed) || self.next; });
    if (self.granted.load(std::memory_order_relaxed)) return;
    guard.unlock();
    auto until = std::chrono::steady_clock::now() + kAwake;
    for (int spin = 0; !self.granted.load(std::memory_order_acquire); ++spin) {
      if ((spin & 63) == 63) {
        if (std::chrono::steady_clock::now() > until) break;
        std::this_thread::yield();
      }
    }
    // Through `state_` even when granted: the one who granted may still be notifying `self`.
    guard.lock();
    self.turn.wait(guard, [&] { return self.granted.load(std::memory_order_relaxed); });
  }

  void unlock() {
    if (onRelease_) {
      bool waiting;
      {
        std::lock_guard guard(state_);
        waiting = !queue_.empty();
      }
      onRelease_(waiting);
    }
    std::lock_guard guard(state_);
    if (queue_.empty()) {
      held_ = false;
      return;
    }
    // Ownership passes straight to the first waiter; it is still held meanwhile. Notified under
    // `state_`, so the waiter cannot return (and its record vanish) before this call is done.
    Waiter* first = queue_.front();
    queue_.pop_front();
    first->granted.store(true, std::memory_order_release);
    first->turn.notify_one();
    if (!queue_.empty()) {
      Waiter* after = queue_.front();
      after->next = true;
      after->turn.notify_one();
    }
  }

 private:
  static constexpr auto kAwake = std::chrono::microseconds(200);

  struct Waiter {
    std::condition_variable turn;
    std::atomic<bool> granted{false};
    bool next = false;  // first in line: waits awake
  };
  std::function<void(bool)> onRelease_;
  std::mutex state_;
  std::deque<Waiter*> queue_;
  bool held_ = false;
};

}  // namespace backend
