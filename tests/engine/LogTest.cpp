/*
 * Checks that a LogCapture collects lines from the main thread and a worker while quiet mode is
 * on, and that reseeding Random repeats its values.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Log, CaptureSeesLinesFromEveryThreadWithTheirLevels) {
    LogCapture capture;
    Log::SetQuiet(true);
    Log::Info("ZOK: hello");
    // Joined at once, so the line is logged before the capture is read.
    std::thread([] { Log::Error("from worker"); }).join();
    Log::SetQuiet(false);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "ZOK: hello"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "from worker"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "from worker"));
}

TEST(Random, ReseedingReplaysTheSameSequence) {
    Random::Seed(42);
    int a = Random::Range(0, 1000);
    float b = Random::Range(0.0f, 1.0f);
    Random::Seed(42);
    // Draws must be repeated in the same order, int then float.
    EXPECT_EQ(a, Random::Range(0, 1000));
    EXPECT_EQ(b, Random::Range(0.0f, 1.0f));
    EXPECT_EQ(Random::Range(5, 5), 5);
}
