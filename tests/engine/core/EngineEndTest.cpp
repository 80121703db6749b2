// Process-wide resets run when the last engine ends, and nothing they post reaches the next one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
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

// A slot made on first use goes back to its first value at the engines' end, and one first made by
// another reset while the resets run is safe to make (and is reset with them).
TEST_F(EngineEndTest, AnEngineStaticGoesBackToItsFirstValueWhenTheLastEngineEnds) {
    auto counted = []() -> int& {
        static EngineStatic<int> count(7);
        return *count;
    };
    auto names = []() -> std::vector<std::string>& {
        static EngineStatic<std::vector<std::string>> list;
        return *list;
    };
    {
        TestHarness harness;
        counted() = 42;
        Engine::OnEngineEnd("test-a", [&names] { names().push_back("made late"); });
    }
    EXPECT_EQ(counted(), 7);
    EXPECT_TRUE(names().empty());
    names().push_back("kept until the next end");
    Engine::OnEngineEnd("test-a", nullptr);
    {
        TestHarness harness;
        EXPECT_EQ(names().size(), 1u);
    }
    EXPECT_TRUE(names().empty());
}

}  // namespace
