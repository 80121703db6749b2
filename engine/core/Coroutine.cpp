#include "engine/core/Coroutine.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    detail::SequenceState* seq = h.promise().sequence;
    if (!seq) return std::noop_coroutine();
    if (seq->stop || seq->stack.size() <= 1) {
        seq->done = true;
        return std::noop_coroutine();
    }
    seq->finished.push_back(seq->stack.back());
    seq->stack.pop_back();
    return seq->stack.back();
}

void Coroutine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Exception in timed sequence: " + what);
    if (sequence) sequence->stop = true;
}

std::coroutine_handle<> Coroutine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    detail::SequenceState* seq = parent.promise().sequence;
    child.promise().sequence = seq;
    seq->stack.push_back(child);
    return child;
}

bool CoroutineHandle::IsRunning() const {
    Engine* e = Engine::Current();
    return id_ != 0 && e && e->scheduler().IsRunning(id_);
}

namespace detail {

void SuspendSequence(Coroutine::Handle h, WaitKind kind, double until, bool (*poll)(void*), void* ctx) {
    SequenceState* seq = h.promise().sequence;
    if (!seq) return;
    seq->kind = kind;
    seq->until = until;
    seq->poll = poll;
    seq->pollContext = ctx;
    seq->suspendFrame = Time::frameCount();
}

void SuspendCoroutineUntil(std::coroutine_handle<> h, bool (*poll)(void*), void* ctx) {
    SuspendSequence(Coroutine::Handle::from_address(h.address()), WaitKind::Poll, 0, poll, ctx);
}

double ScaledNow() { return Time::timeAsDouble(); }
double RealNow() { return Time::realtimeSinceStartupAsDouble(); }

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

uint64_t CoroutineScheduler::Start(Component* host, Coroutine routine) {
    if (!host || !routine.valid()) return 0;
    if (!host->isActiveAndEnabled() || host->IsPendingDestroy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + host->name() +
                     "' is inactive or its component disabled");
        return 0;
    }
    auto seq = std::make_unique<SequenceState>();
    seq->id = nextId_++;
    seq->host = host;
    Coroutine::Handle h = routine.Release();
    h.promise().sequence = seq.get();
    seq->stack.push_back(h);
    SequenceState& s = *seq;
    sequences_.push_back(std::move(seq));
    byId_[s.id] = &s;
    ++host->coroutines_;
    Resume(s);
    return s.id;
}

void CoroutineScheduler::Resume(SequenceState& s) {
    s.running = true;
    s.stack.back().resume();
    s.running = false;
    for (auto h : s.finished) h.destroy();
    s.finished.clear();
    if (s.done || s.stop) Finish(s);
}

void CoroutineScheduler::Finish(SequenceState& s) {
    if (s.running) {
        s.stop = true;  // ends once the running step suspends
        return;
    }
    if (byId_.erase(s.id) == 0) return;
    s.done = true;
    // Leaf first, so nested parts go before the frames that await them.
    while (!s.stack.empty()) {
        auto h = s.stack.back();
        s.stack.pop_back();
        h.destroy();
    }
    for (auto h : s.finished) h.destroy();
    s.finished.clear();
    if (Component* host = s.host.Get()) --host->coroutines_;
}

void CoroutineScheduler::Stop(uint64_t id) {
    auto it = byId_.find(id);
    if (it != byId_.end()) Finish(*it->second);
}

void CoroutineScheduler::StopAllFor(const Component* host) {
    if (!host || host->coroutines_ == 0) return;
    Handle h = host->handle();
    for (auto& s : sequences_)
        if (!s->done && s->host.handle() == h) Finish(*s);
}

bool CoroutineScheduler::IsRunning(uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->done && !it->second->stop;
}

void CoroutineScheduler::Tick() {
    const int64_t frame = Time::frameCount();
    const double scaled = Time::timeAsDouble();
    const double real = Time::realtimeSinceStartupAsDouble();
    constexpr double kSlack = 1e-6;  // frame times summed in floating point land a hair short
    bool anyDone = false;
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceState& s = *sequences_[i];
        if (s.done) {
            anyDone = true;
            continue;
        }
        Component* host = s.host.Get();
        if (!host || !host->isActiveAndEnabled() || host->IsPendingDestroy()) {
            Finish(s);
            anyDone = true;
            continue;
        }
        if (s.suspendFrame >= frame) continue;
        bool ready = false;
        switch (s.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledUntil: ready = scaled + kSlack >= s.until; break;
            case WaitKind::RealUntil: ready = real + kSlack >= s.until; break;
            case WaitKind::Poll: ready = s.poll(s.pollContext); break;
        }
        if (ready) Resume(s);
        if (s.done) anyDone = true;
    }
    if (anyDone)
        std::erase_if(sequences_, [](const std::unique_ptr<SequenceState>& s) { return s->done; });
}

void CoroutineScheduler::Clear() {
    // Destroying frames can stop or start others; loop until nothing is left.
    while (!sequences_.empty()) {
        auto batch = std::move(sequences_);
        sequences_.clear();
        for (auto& s : batch) Finish(*s);
    }
    byId_.clear();
}

}  // namespace detail
}  // namespace engine
