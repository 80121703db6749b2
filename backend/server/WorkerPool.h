#pragma once
// Threads that run the service's calls. The most recently idle thread takes the next call, so a
// light load stays on a few warm threads while the rest sleep; all of them serve when calls block
// (a password check, a write waiting for its group to commit).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

class WorkerPool {
 public:
  explicit WorkerPool(size_t threads);
  // Finishes the calls already posted, then joins.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Post(std::function<void()> work);
  // As the destructor: runs what was posted, then joins. Posting afterwards is an error.
  void Join();

 private:
  struct Idle {
    std::condition_variable wake;
    bool woken = false;
  };
  void Run();

  std::mutex mutex_;  // guards what follows
  std::deque<std::function<void()>> queue_;
  std::vector<Idle*> idle_;  // a stack: the last to go idle is the first woken
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace backend
