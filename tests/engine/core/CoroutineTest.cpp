/*
 * Runs coroutines on a headless engine and checks when they resume, in what order, and what ends
 * them. The sequences write to a shared journal as they go, the tests step the harness by frames
 * or seconds, and then they compare the journal with the expected order. Because starting a
 * coroutine runs it up to its first wait, entries numbered 0 appear before any frame is stepped.
 */
#include <gtest/gtest.h>

#include "engine/support/Recorder.h"
#include "engine/core/TestHarness.h"

using namespace engine;
using namespace enginetest;
using Strings = std::vector<std::string>;

namespace {

class Host : public Component {};

// The name is taken by value because the coroutine goes on using it after the call that created it
// has returned.
Coroutine Steps(std::string name, float wait, bool real) {
    Journal().push_back(name + ":0");
    if (real)
        co_await WaitForSecondsRealtime(wait);
    else
        co_await WaitForSeconds(wait);
    Journal().push_back(name + ":1");
}

// Each entry is written before the wait, so the last one appears a frame before the sequence
// itself finishes.
Coroutine Ticker(std::string name, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        Journal().push_back(name + ":" + std::to_string(i));
        co_await NextFrame();
    }
}

class CoroutineTest : public ::testing::Test {
protected:
    // The journal outlives a single test, so entries from the previous one are cleared here.
    void SetUp() override { Journal().clear(); }
    // The harness must stay declared above the host: members are initialised in this order, and
    // the host's object is created in the harness's engine.
    TestHarness h;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(CoroutineTest, FirstStepRunsAtOnceAndScaledWaitsEndOnTime) {
    auto handle = host->StartCoroutine(Steps("s", 0.5f, false));
    EXPECT_EQ(Journal(), (Strings{"s:0"}));
    EXPECT_TRUE(handle.IsRunning());
    h.StepSeconds(0.45f);
    EXPECT_EQ(Journal().size(), 1u);
    // 0.45 + 0.1 = 0.55 seconds, just past the 0.5 second wait.
    h.StepSeconds(0.1f);
    EXPECT_EQ(Journal(), (Strings{"s:0", "s:1"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineTest, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
    host->StartCoroutine(Steps("scaled", 0.2f, false));
    host->StartCoroutine(Steps("real", 0.2f, true));
    Time::SetTimeScale(0);
    h.StepSeconds(1.0f);
    EXPECT_EQ(Journal(), (Strings{"scaled:0", "real:0", "real:1"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(1);
    // No scaled time passed during the stopped second, so the full 0.2 is still to run and 0.25
    // covers it.
    h.StepSeconds(0.25f);
    EXPECT_EQ(Journal().back(), "scaled:1");
}

TEST_F(CoroutineTest, SequencesResumeInStartOrderEveryFrame) {
    for (const char* n : {"a", "b", "c"}) host->StartCoroutine(Ticker(n, 3));
    h.StepFrames(2);
    EXPECT_EQ(Journal(), (Strings{"a:0", "b:0", "c:0", "a:1", "b:1", "c:1", "a:2", "b:2", "c:2"}));
}

TEST_F(CoroutineTest, SequencesEndWithTheirHostDisabledOrDestroyedOrByHandle) {
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    auto* third = GameObject::Create("third")->AddComponent<Host>();
    auto byDestroy = host->StartCoroutine(Ticker("d", 100));
    auto byDisable = other->StartCoroutine(Ticker("o", 100));
    auto byHandle = third->StartCoroutine(Ticker("t", 100));
    auto sibling = third->StartCoroutine(Ticker("s", 100));
    // One frame takes each ticker to entry 1, which is why the surviving sibling goes on with 2, 3
    // and 4 after the journal is cleared.
    h.StepFrames(1);
    Destroy(host->gameObject());
    other->gameObject()->SetActive(false);
    third->StopCoroutine(byHandle);
    Journal().clear();
    h.StepFrames(3);
    EXPECT_EQ(Journal(), (Strings{"s:2", "s:3", "s:4"}));
    EXPECT_FALSE(byDestroy.IsRunning());
    EXPECT_FALSE(byDisable.IsRunning());
    EXPECT_FALSE(byHandle.IsRunning());
    EXPECT_TRUE(sibling.IsRunning());
    // An inactive host refuses new sequences.
    LogCapture logs;
    Log::SetQuiet(true);
    EXPECT_FALSE(other->StartCoroutine(Ticker("late", 1)));
    Log::SetQuiet(false);
    // Still the three sibling entries: the refused sequence didn't even run its first step.
    EXPECT_EQ(Journal().size(), 3u);
}

TEST_F(CoroutineTest, ConditionsNestedSequencesAndSelfStopWork) {
    bool flag = false;
    auto inner = []() -> Coroutine {
        Journal().push_back("inner:0");
        co_await NextFrame();
        Journal().push_back("inner:1");
    };
    // The captures live in the lambda object, not in the coroutine, so outer has to stay alive
    // until the sequence is stopped below.
    auto outer = [&]() -> Coroutine {
        co_await WaitUntil([&] { return flag; });
        Journal().push_back("flag seen");
        co_await inner();
        Journal().push_back("outer done");
        co_await WaitWhile([] { return true; });  // forever, until stopped
    };
    auto handle = host->StartCoroutine(outer());
    h.StepFrames(2);
    EXPECT_TRUE(Journal().empty());
    flag = true;
    h.StepFrames(1);
    // Seeing the flag and starting the nested sequence take a single frame. Likewise, the frame
    // that finishes inner also resumes outer.
    EXPECT_EQ(Journal(), (Strings{"flag seen", "inner:0"}));
    h.StepFrames(1);
    EXPECT_EQ(Journal(), (Strings{"flag seen", "inner:0", "inner:1", "outer done"}));
    host->StopAllCoroutines();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(h.engine().scheduler().RunningCount(), 0u);
}

TEST_F(CoroutineTest, ExceptionEndsOnlyThatSequence) {
    auto bad = []() -> Coroutine {
        co_await NextFrame();
        throw std::runtime_error("step failed");
    };
    host->StartCoroutine(bad());
    host->StartCoroutine(Ticker("ok", 3));
    LogCapture logs;
    // The error is expected, so logging is made quiet; the capture still receives it.
    Log::SetQuiet(true);
    h.StepFrames(2);
    Log::SetQuiet(false);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "step failed"));
    // The failing sequence was started first and throws in the first frame, yet the ticker behind
    // it misses no frame.
    EXPECT_EQ(Journal(), (Strings{"ok:0", "ok:1", "ok:2"}));
}

}  // namespace
