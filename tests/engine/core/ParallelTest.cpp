/*
 * Runs ParallelFor with counts from 0 to 1000 and several thread settings, and checks that each
 * index ran exactly once, using atomic counters because pieces may run at the same time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/Parallel.h"

namespace {

TEST(ParallelForTest, EveryPieceRunsOnceWhateverTheCountAndThreads) {
    for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(1000)})
        for (unsigned threads : {0u, 1u, 3u, 64u}) {
            std::vector<std::atomic<int>> runs(count);
            engine::ParallelFor(
                count, [&](size_t i) { ++runs[i]; }, threads);
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[i].load(), 1) << count << " pieces, " << threads << " threads";
        }
}

}  // namespace
