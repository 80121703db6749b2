#pragma once
// The main-thread queue: any thread posts work, the frame loop runs it at the start of the next
// frame, in post order. Backend answers, worker completions and delays come back through it.

#include <functional>

namespace engine {

class MainThread {
public:
    // Thread-safe. Work posted while the queue drains runs in the next frame.
    static void Post(std::function<void()> work);
    // Runs everything posted so far (the engine calls this once per frame). Main thread only.
    static void Drain();
    // Discards pending work without running it (shutdown); repeats until nothing is left.
    static void DropAll();
    static size_t Pending();
    // The thread that first drained the queue or called MarkCurrent; tests and the engine mark it.
    static bool IsMainThread();
    static void MarkCurrent();
};

}  // namespace engine
