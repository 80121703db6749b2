#pragma once
// Runs the timed sequences of one engine: start order, waits, ends with the host.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {
class Component;
}

namespace engine::detail {

struct SequenceState {
    uint64_t id = 0;
    Ref<Component> host;
    std::vector<Coroutine::Handle> stack;     // root first, the running step last
    std::vector<Coroutine::Handle> finished;  // nested parts that ended, freed after the step
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    bool (*poll)(void*) = nullptr;
    void* pollContext = nullptr;
    int64_t suspendFrame = 0;
    bool done = false;
    bool stop = false;
    bool running = false;
};

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    uint64_t Start(Component* host, Coroutine routine);
    void Stop(uint64_t id);
    void StopAllFor(const Component* host);
    bool IsRunning(uint64_t id) const;
    // Resumes every sequence whose wait is over, in start order.
    void Tick();
    void Clear();
    size_t RunningCount() const { return byId_.size(); }

private:
    void Resume(SequenceState& s);
    void Finish(SequenceState& s);

    std::vector<std::unique_ptr<SequenceState>> sequences_;
    std::unordered_map<uint64_t, SequenceState*> byId_;
    uint64_t nextId_ = 1;
};

}  // namespace engine::detail
