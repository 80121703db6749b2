/*
 * Finishes tasks, runs what waits for them and owns the worker threads. The first Complete or Fail
 * settles a task; Finish then wakes blocked waiters and posts the continuations to the main
 * thread. Waiting on the main thread keeps that queue moving, since the awaited task may itself
 * depend on a posted job.
 */
#include "engine/core/Task.h"

#include <algorithm>
#include <deque>
#include <thread>

namespace engine::detail {

void TaskStateBase::OnDone(std::function<void()> work) {
    std::unique_lock lock(mutex);
    // Tested and queued under one lock, so the task cannot finish in between and leave the work
    // behind.
    if (status == Status::Running) {
        continuations.push_back(std::move(work));
        return;
    }
    lock.unlock();
    MainThread::Post(std::move(work));
}

void TaskStateBase::Fail(std::string message) {
    std::unique_lock lock(mutex);
    // The first outcome wins; a failure after a result changes nothing.
    if (status != Status::Running) return;
    error = std::move(message);
    status = Status::Faulted;
    Finish(lock);
}

void TaskStateBase::Finish(std::unique_lock<std::mutex>& lock) {
    auto work = std::move(continuations);
    continuations.clear();
    lock.unlock();
    done.notify_all();
    for (auto& w : work) MainThread::Post(std::move(w));
}

void TaskStateBase::Wait() const {
    std::unique_lock lock(mutex);
    if (!MainThread::IsMainThread()) {
        done.wait(lock, [&] { return status != Status::Running; });
        return;
    }
    while (status == Status::Running) {
        // Released while draining, because a drained job may finish this very task and needs the
        // mutex for it.
        lock.unlock();
        MainThread::Drain();
        lock.lock();
        if (status != Status::Running) break;
        // A newly posted job does not signal `done`, so the wait is cut to 1 ms before the queue
        // is drained again.
        done.wait_for(lock, std::chrono::milliseconds(1));
    }
}

bool TaskStateBase::WaitFor(std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(mutex);
    if (!MainThread::IsMainThread()) return done.wait_until(lock, end, [&] { return status != Status::Running; });
    // The limit is tested between drains only, so a long posted job can overrun it.
    while (status == Status::Running && std::chrono::steady_clock::now() < end) {
        lock.unlock();
        MainThread::Drain();
        lock.lock();
        if (status != Status::Running) break;
        done.wait_for(lock, std::chrono::milliseconds(1));
    }
    return status != Status::Running;
}

namespace {
class WorkerPool {
public:
    WorkerPool() {
        // hardware_concurrency may return 0, which gives 2 threads; 16 gives 4. The threads start
        // in the body, once the members that Run reads are initialised.
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Enqueue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, and everything queued has run
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock so other workers can take jobs meanwhile. An exception
            // escaping here would end the program; RunOnWorker catches them inside its job.
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

WorkerPool& Pool() {
    // Created by the first job and destroyed at program exit, where the destructor waits for the
    // queued jobs.
    static WorkerPool pool;
    return pool;
}
}  // namespace

void EnqueueWorkerJob(std::function<void()> job) { Pool().Enqueue(std::move(job)); }

}  // namespace engine::detail
