#pragma once
// A mutex that hands itself to its waiters in the order they came. A plain mutex lets a thread
// that just arrived take the lock ahead of one already woken for it, so under many concurrent
// callers a few of them wait tens of times longer than the rest.
#include <condition_variable>
#include <deque>
#include <mutex>

namespace backend {

class FairMutex {
 public:
  void lock() {
    std::unique_lock guard(state_);
    if (!held_) {
      held_ = true;
      return;
    }
    Waiter self;
    queue_.push_back(&self);
    self.turn.wait(guard, [&] { return self.granted; });
  }

  void unlock() {
    std::lock_guard guard(state_);
    if (queue_.empty()) {
      held_ = false;
      return;
    }
    // Ownership passes straight to the first waiter; it is still held meanwhile. Notified under
    // `state_`, so the waiter cannot return (and its record vanish) before this call is done.
    Waiter* next = queue_.front();
    queue_.pop_front();
    next->granted = true;
    next->turn.notify_one();
  }

 private:
  struct Waiter {
    std::condition_variable turn;
    bool granted = false;
  };
  std::mutex state_;
  std::deque<Waiter*> queue_;
  bool held_ = false;
};

}  // namespace backend
