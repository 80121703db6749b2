#pragma once
// Timed sequences: a function returning Coroutine is a sequence of steps separated by waits.
// Start it on a component (StartCoroutine): the first step runs at once, later steps run from
// the frame loop after Update, sequences in the order they were started. Waits:
//   co_await WaitForSeconds(s);          scaled time (stops at timeScale 0)
//   co_await WaitForSecondsRealtime(s);  real time
//   co_await NextFrame();                the next frame
//   co_await WaitUntil(pred) / WaitWhile(pred);  checked at once, then once per frame
//   co_await someTask;                   a Task<T> (its value is the result)
//   co_await OtherRoutine();             a nested sequence, run to its end
// A sequence ends when its host is disabled or destroyed, through its handle, or when it returns.
// Pass what a sequence needs as parameters (they live in its frame); a lambda's captures live in
// the lambda object, which is usually gone by the second step.

#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

class Component;

namespace detail {
struct SequenceState;
}

class Coroutine {
public:
    struct promise_type {
        using IsSequencePromise = void;
        detail::SequenceState* sequence = nullptr;
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~Coroutine() { Reset(); }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, nullptr); }

    // Awaiting a Coroutine inside another runs it as a nested part of the same sequence.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    explicit Coroutine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    Handle h_;
};

// Refers to a started sequence. Empty when StartCoroutine refused.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(uint64_t id) : id_(id) {}
    explicit operator bool() const { return id_ != 0; }
    bool IsRunning() const;
    uint64_t id() const { return id_; }
    void Reset() { id_ = 0; }
    bool operator==(const CoroutineHandle&) const = default;

private:
    uint64_t id_ = 0;
};

namespace detail {
enum class WaitKind : uint8_t { NextFrame, ScaledUntil, RealUntil, Poll };
void SuspendSequence(Coroutine::Handle h, WaitKind kind, double until, bool (*poll)(void*), void* ctx);
double ScaledNow();
double RealNow();
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SuspendSequence(h, detail::WaitKind::ScaledUntil, detail::ScaledNow() + seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SuspendSequence(h, detail::WaitKind::RealUntil, detail::RealNow() + seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SuspendSequence(h, detail::WaitKind::NextFrame, 0, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

template <class Pred>
struct WaitUntil {
    Pred pred;
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    bool await_ready() { return static_cast<bool>(pred()); }
    void await_suspend(Coroutine::Handle h) {
        detail::SuspendSequence(
            h, detail::WaitKind::Poll, 0, [](void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->pred()); },
            this);
    }
    void await_resume() const noexcept {}
};

template <class Pred>
struct WaitWhile {
    Pred pred;
    explicit WaitWhile(Pred p) : pred(std::move(p)) {}
    bool await_ready() { return !static_cast<bool>(pred()); }
    void await_suspend(Coroutine::Handle h) {
        detail::SuspendSequence(
            h, detail::WaitKind::Poll, 0, [](void* self) { return !static_cast<bool>(static_cast<WaitWhile*>(self)->pred()); },
            this);
    }
    void await_resume() const noexcept {}
};

namespace detail {
// The frame loop's sequence runner; one per engine.
class CoroutineScheduler;
}  // namespace detail

}  // namespace engine
