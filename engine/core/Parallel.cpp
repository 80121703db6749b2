/*
 * Hands out indices from one shared atomic counter, so a thread that finishes early simply takes
 * the next piece.
 */
#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

void ParallelFor(size_t count, const std::function<void(size_t)>& piece, unsigned threads) {
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // The caller does a share too: 8 threads and 3 pieces give 2 helpers, and 0 pieces give 0.
    const size_t helpers = std::min<size_t>(threads, count) - (count > 0 ? 1 : 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) piece(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

}  // namespace engine
