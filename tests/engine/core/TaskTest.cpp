/*
 * Checks coroutine tasks: work on a worker thread, tasks completed by hand through a TaskSource,
 * timed delays and the queue of main-thread work. A result may arrive from another thread, but a
 * method suspended on it continues when a frame is stepped, so the tests step the harness between
 * completing a task and checking its effects. An exception thrown inside a task is kept as its
 * Error text.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"

using namespace engine;

namespace {

Task<int> AddAfterWorker(int a, std::thread::id* resumedOn) {
    // With a = 1 the task returns 41 + 1 = 42. The thread is noted after this await to show where
    // the method continued.
    int x = co_await RunOnWorker([] { return 41; });
    *resumedOn = std::this_thread::get_id();
    co_return x + a;
}

Task<void> FailsAfterAwait(Task<void> inner, bool* reached) {
    co_await inner;
    *reached = true;
    throw std::runtime_error("save failed");
}

TEST(Task, WorkerResultsAndFailuresComeBack) {
    TestHarness h;
    auto ok = RunOnWorker([] { return std::string("done"); });
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    auto bad = RunOnWorker([]() -> int { throw std::runtime_error("disk full"); });
    ASSERT_TRUE(ok.WaitFor(std::chrono::seconds(10)));
    ASSERT_TRUE(bad.WaitFor(std::chrono::seconds(10)));
    EXPECT_TRUE(ok.IsCompleted());
    EXPECT_EQ(ok.Result(), "done");
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_EQ(bad.Error(), "disk full");
    // A faulted task still answers Result, with the default value of its type.
    EXPECT_EQ(bad.Result(), 0);
}

TEST(Task, AsyncMethodsResumeOnTheMainThreadInALaterFrame) {
    TestHarness h;
    std::thread::id resumedOn;
    Task<int> t = AddAfterWorker(1, &resumedOn);  // may finish at once if the worker is quick
    // Bounded, so a result that never arrives fails the check below instead of hanging the test.
    for (int i = 0; i < 200 && !t.IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h.StepFrames(1);
    }
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());

    bool reached = false;
    TaskSource<void> source;
    Task<void> failing = FailsAfterAwait(source.task(), &reached);
    source.SetResult();
    EXPECT_FALSE(reached);  // never inline in the completing call
    h.StepFrames(1);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_EQ(failing.Error(), "save failed");
}

TEST(Task, DelayWaitsRealTimeAndAbandonedSourcesFail) {
    TestHarness h;
    // Game time stands still at scale 0, so only real time can finish the delay: 0.9 s is short of
    // 1 s, and 0.9 + 0.2 = 1.1 s is past it.
    Time::SetTimeScale(0);
    Task<void> d = Delay(1.0f);
    h.StepSeconds(0.9f);
    EXPECT_FALSE(d.IsDone());
    h.StepSeconds(0.2f);
    EXPECT_TRUE(d.IsCompleted());
    Task<int> orphan;
    {
        // Leaving this block destroys the source without a result, which must fail the task rather
        // than leave it pending for good.
        TaskSource<int> s;
        orphan = s.task();
    }
    EXPECT_TRUE(orphan.IsFaulted());
    EXPECT_EQ(orphan.Error(), "abandoned");
}

TEST(Task, MainThreadQueueRunsPostsFromAnyThreadInOrderNextFrame) {
    TestHarness h;
    std::vector<int> seen;
    std::thread([&] {
        for (int i = 0; i < 3; ++i) MainThread::Post([&seen, i] { seen.push_back(i); });
    }).join();
    // The inner post is made while the queue is being run, so it waits for the following frame and
    // 99 is missing from the first check.
    MainThread::Post([&] { MainThread::Post([&] { seen.push_back(99); }); });
    EXPECT_TRUE(seen.empty());
    h.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    h.StepFrames(1);
    EXPECT_EQ(seen.back(), 99);
}

TEST(Task, SequencesAwaitTasksAndPendingWorkIsFreedAtShutdown) {
    int got = 0;
    // Declared outside the block so that it outlives the engine and can be completed after
    // shutdown.
    TaskSource<void> never;
    {
        TestHarness h;
        struct Host : Component {};
        auto* host = GameObject::Create("h")->AddComponent<Host>();
        TaskSource<int> source;
        // The task and the pointer are passed as parameters because the coroutine frame keeps its
        // own copies of those. Captures would die with the temporary lambda.
        host->StartCoroutine([](Task<int> t, int* out) -> Coroutine { *out = co_await t; }(source.task(), &got));
        // An async method stuck on a task nobody completes, and one waiting in the queue.
        [](Task<void> t) -> Task<void> { co_await t; }(never.task());
        h.StepFrames(1);
        source.SetResult(5);
        h.StepFrames(1);
        EXPECT_EQ(got, 5);
    }
    // The sanitizer build checks that the suspended frames were not leaked.
    never.SetResult();
    // No further frame will run, so anything still queued has to be dropped here.
    MainThread::DropAll();
}

}  // namespace

TEST(Task, ABoundedWaitGivesUpOnATaskThatDoesNotFinish) {
    TestHarness h;
    TaskSource<int> source;
    Task<int> task = source.task();
    EXPECT_FALSE(task.WaitFor(std::chrono::milliseconds(20)));
    // The copied source shares its state with the original, so completing the copy completes the
    // task. The earlier timeout left that task pending, not failed.
    std::thread([source] { source.SetResult(7); }).join();
    ASSERT_TRUE(task.WaitFor(std::chrono::seconds(10)));
    EXPECT_EQ(task.Result(), 7);
}
