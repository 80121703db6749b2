// Process-wide resets run when the last engine ends, and nothing they post reaches the next one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestHarness.h"

using namespace engine;

namespace {

class EngineEndTest : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::OnEngineEnd("test-a", nullptr);
        Engine::OnEngineEnd("test-b", nullptr);
    }
    std::vector<std::string> ran;
};

TEST_F(EngineEndTest, ResetsRunOnceWhenTheLastEngineEndsInRegistrationOrder) {
    Engine::OnEngineEnd("test-a", [this] { ran.push_back("a"); });
    Engine::OnEngineEnd("test-b", [this] { ran.push_back("b"); });
    Engine::OnEngineEnd("test-a", [this] { ran.push_back("a2"); });  // replaces, keeps its place
    auto outer = std::make_unique<TestHarness>();
    {
        TestHarness inner;
    }
    EXPECT_TRUE(ran.empty()) << "an engine is still alive";
    outer.reset();
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "b"}));
}

TEST_F(EngineEndTest, WorkAResetPostsIsDroppedNotRunByTheNextEngine) {
    int late = 0;
    Engine::OnEngineEnd("test-a", [&late] { MainThread::Post([&late] { ++late; }); });
    {
        TestHarness first;
    }
    EXPECT_EQ(MainThread::Pending(), 0u);
    Engine::OnEngineEnd("test-a", nullptr);
    TestHarness second;
    second.StepFrames(2);
    EXPECT_EQ(late, 0);
}

}  // namespace
