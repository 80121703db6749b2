#pragma once
// A mutex that hands itself to its waiters in the order they came. A plain mutex lets a thread
// that just arrived take the lock ahead of one already woken for it, so under many concurrent
// callers a few of them wait tens of times longer than the rest.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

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
    self.turn.wait(guard, [&] { return self.granted; });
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
  std::function<void(bool)> onRelease_;
  std::mutex state_;
  std::deque<Waiter*> queue_;
  bool held_ = false;
};

}  // namespace backend
