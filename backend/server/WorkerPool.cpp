/*
 * Post queues work and wakes at most one sleeping thread through that thread's own condition
 * variable, while Run takes work in posting order. One mutex covers the queue, the idle stack and
 * the stop flag. It is released while work runs, so work may itself call Post.
 */
#include "backend/server/WorkerPool.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace backend {

WorkerPool::WorkerPool(size_t threads) {
  threads_.reserve(std::max<size_t>(threads, 1));
  for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() { Join(); }

void WorkerPool::Post(std::function<void()> work) {
  Idle* wake = nullptr;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    if (!idle_.empty()) {
      wake = idle_.back();
      idle_.pop_back();
      // Popped and marked under one lock, so a second Post picks another sleeper.
      wake->woken = true;
    }
  }
  if (wake) wake->wake.notify_one();
}

void WorkerPool::Join() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
    for (Idle* idle : idle_) {
      idle->woken = true;
      idle->wake.notify_one();
    }
    idle_.clear();
  }
  for (auto& t : threads_) t.join();
  threads_.clear();
}

void WorkerPool::Run() {
  Idle self;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!queue_.empty()) {
      auto work = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      try {
        work();
      } catch (const std::exception& e) {
        // A call's own failure (short of memory) must not end the thread, and the server with it.
        std::fprintf(stderr, "worker: %s\n", e.what());
      }
      work = nullptr;  // what it holds goes before the lock is taken again
      lock.lock();
      continue;
    }
    // Reached only with an empty queue, so stopping drops no posted work.
    if (stopping_) return;
    self.woken = false;
    // The lock is held from the empty check until the wait, so no Post slips between.
    idle_.push_back(&self);
    self.wake.wait(lock, [&] { return self.woken; });
  }
}

}  // namespace backend
