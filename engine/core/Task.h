#pragma once
// Task<T>: the result of work that finishes later, either on a worker thread (RunOnWorker) or as
// an async method: any function returning Task<T> may co_await other tasks, and it resumes on
// the main thread (through the main-thread queue). Failures carry a message instead of throwing.

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {

template <class T>
class Task;
class Coroutine;

namespace detail {

struct TaskStateBase {
    enum class Status { Running, Completed, Faulted };
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    Status status = Status::Running;
    std::string error;
    std::vector<std::function<void()>> continuations;  // posted to the main thread on finish

    bool IsDone() const {
        std::lock_guard lock(mutex);
        return status != Status::Running;
    }
    // Runs `work` on the main thread once the task has finished (posted, never inline).
    void OnDone(std::function<void()> work);
    void Fail(std::string message);
    // Blocks until done; on the main thread it keeps draining the main-thread queue meanwhile.
    void Wait() const;
    // The same for at most `limit`; true when done.
    bool WaitFor(std::chrono::milliseconds limit) const;

protected:
    void Finish(std::unique_lock<std::mutex>& lock);  // called with the lock held, releases it
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
    void Complete(T v) {
        std::unique_lock lock(mutex);
        if (status != Status::Running) return;
        value.emplace(std::move(v));
        status = Status::Completed;
        Finish(lock);
    }
};

template <>
struct TaskState<void> : TaskStateBase {
    void Complete() {
        std::unique_lock lock(mutex);
        if (status != Status::Running) return;
        status = Status::Completed;
        Finish(lock);
    }
};

// Owns a suspended coroutine until it is resumed; destroying an unresumed token destroys the frame
// (so work dropped at shutdown does not leak its coroutine).
class ResumeToken {
public:
    explicit ResumeToken(std::coroutine_handle<> h) : impl_(std::make_shared<Impl>(h)) {}
    void operator()() const {
        auto h = std::exchange(impl_->handle, nullptr);
        if (h) h.resume();
    }

private:
    struct Impl {
        explicit Impl(std::coroutine_handle<> h) : handle(h) {}
        ~Impl() {
            if (handle) handle.destroy();
        }
        Impl(const Impl&) = delete;
        Impl& operator=(const Impl&) = delete;
        std::coroutine_handle<> handle;
    };
    std::shared_ptr<Impl> impl_;
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        try {
            throw;
        } catch (const std::exception& e) {
            state->Fail(e.what());
        } catch (...) {
            state->Fail("unknown exception");
        }
    }
    ~TaskPromiseBase() {
        // A frame destroyed before finishing (dropped at shutdown) fails its task.
        if (!state->IsDone()) state->Fail("cancelled");
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->Complete(T(std::forward<U>(v)));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->Complete(); }
};

// Lets a Coroutine wait for a task by polling it each frame (defined in Coroutine.h).
void SuspendCoroutineUntil(std::coroutine_handle<> h, bool (*poll)(void*), void* ctx);

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const { return !state_ || state_->IsDone(); }
    bool IsCompleted() const { return state_ && status() == detail::TaskStateBase::Status::Completed; }
    bool IsFaulted() const { return state_ && status() == detail::TaskStateBase::Status::Faulted; }
    std::string Error() const {
        if (!state_) return "no task";
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    // The value of a completed task (a default value otherwise).
    template <class U = T>
        requires(!std::is_void_v<U>)
    U Result() const {
        if (!state_) return U{};
        std::lock_guard lock(state_->mutex);
        return state_->value ? *state_->value : U{};
    }
    void Wait() const {
        if (state_) state_->Wait();
    }
    // Waits at most `limit` (tests: every wait has one); true when done.
    bool WaitFor(std::chrono::milliseconds limit) const { return !state_ || state_->WaitFor(limit); }
    // Calls `work(task)` on the main thread once done.
    void ContinueWith(std::function<void(const Task<T>&)> work) const {
        if (!state_) return;
        Task copy = *this;
        state_->OnDone([copy, work = std::move(work)] { work(copy); });
    }

    // Awaitable from async methods (resumes on the main thread) and from Coroutines (polled per frame).
    bool await_ready() const { return IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        if constexpr (requires { typename P::IsSequencePromise; }) {
            detail::SuspendCoroutineUntil(
                h, [](void* ctx) { return static_cast<detail::TaskStateBase*>(ctx)->IsDone(); }, state_.get());
        } else {
            state_->OnDone(detail::ResumeToken(h));
        }
    }
    auto await_resume() const {
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return Result();
        }
    }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->Complete(std::move(value));
        return Task(s);
    }
    static Task Failed(std::string message) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->Fail(std::move(message));
        return Task(s);
    }

private:
    detail::TaskStateBase::Status status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

inline Task<void> CompletedTask() {
    auto s = std::make_shared<detail::TaskState<void>>();
    s->Complete();
    return Task<void>(s);
}

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> detail::TaskPromise<void>::get_return_object() { return Task<void>(state); }

// Completes a task from callback-style code. When every copy is gone without a result, the task
// fails with "abandoned" so nothing waits forever.
template <class T>
class TaskSource {
public:
    TaskSource() : producer_(std::make_shared<Producer>()) {}
    Task<T> task() const { return Task<T>(producer_->state); }
    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U value) const {
        producer_->state->Complete(std::move(value));
    }
    void SetResult() const
        requires std::is_void_v<T>
    {
        producer_->state->Complete();
    }
    void SetError(std::string message) const { producer_->state->Fail(std::move(message)); }

private:
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() {
            if (!state->IsDone()) state->Fail("abandoned");
        }
    };
    std::shared_ptr<Producer> producer_;
};

namespace detail {
void EnqueueWorkerJob(std::function<void()> job);
}

// Runs `fn` on a worker thread of a small pool. Exceptions become a failed task.
template <class F>
auto RunOnWorker(F fn) -> Task<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    auto state = std::make_shared<detail::TaskState<R>>();
    detail::EnqueueWorkerJob([state, fn = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                state->Complete();
            } else {
                state->Complete(fn());
            }
        } catch (const std::exception& e) {
            state->Fail(e.what());
        } catch (...) {
            state->Fail("unknown exception");
        }
    });
    return Task<R>(state);
}

// A task that completes after `seconds` of real (unscaled) time, checked once per frame.
Task<void> Delay(float seconds);

}  // namespace engine
