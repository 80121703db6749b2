/*
 * Collects callbacks from several threads in a locked queue and runs or discards them in batches,
 * with the lock released while callbacks run or are destroyed.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;
std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> work) {
    // An empty function would throw when Drain called it.
    if (!work) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Taking the whole batch lets running work call Post without deadlock; what it posts lands
        // in the emptied queue.
        batch.swap(g_queue);
    }
    for (auto& work : batch) {
        // A std::exception ends only its own item; the rest of the batch still runs.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in main-thread work: ") + e.what());
        }
    }
}

void MainThread::DropAll() {
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(g_mutex);
            if (g_queue.empty()) return;
            batch.swap(g_queue);
        }
        batch.clear();  // destructors may post more; the loop catches those
    }
}

size_t MainThread::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_mainThread; }
void MainThread::MarkCurrent() { g_mainThread = std::this_thread::get_id(); }

}  // namespace engine
