// The service's worker threads: every call posted runs once, as many run at once as there are
// threads (a call may block), and joining finishes what was posted.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/server/WorkerPool.h"

namespace backend::testing {
namespace {

TEST(WorkerPoolTest, CallsPostedFromManyThreadsRunOnceAndJoinFinishesThem) {
  std::atomic<int> runs{0};
  {
    WorkerPool pool(4);
    std::vector<std::thread> posters;
    for (int t = 0; t < 8; ++t) {
      posters.emplace_back([&] {
        for (int i = 0; i < 500; ++i) pool.Post([&] { ++runs; });
      });
    }
    for (auto& t : posters) t.join();
    pool.Join();
    EXPECT_EQ(runs, 4000);
  }
  EXPECT_EQ(runs, 4000);
}

TEST(WorkerPoolTest, AsManyCallsBlockAtOnceAsThereAreThreads) {
  constexpr int kThreads = 6;
  WorkerPool pool(kThreads);
  std::mutex m;
  std::condition_variable cv;
  int inside = 0;
  bool allMet = false;
  for (int i = 0; i < kThreads; ++i) {
    pool.Post([&] {
      std::unique_lock lock(m);
      if (++inside == kThreads) allMet = true;
      cv.notify_all();
      // Each waits for all the others: only possible when all run at once.
      cv.wait_for(lock, std::chrono::seconds(10), [&] { return allMet; });
    });
  }
  pool.Join();
  EXPECT_TRUE(allMet);
}

}  // namespace
}  // namespace backend::testing
