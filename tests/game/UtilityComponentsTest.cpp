/*
 * Checks that behaviours can be attached to a game object by name, but just for names in a closed
 * list and just after a class has been registered for them. Registration and lookup both go
 * through static Utility functions, so the order matters: the unregistered case runs first, then
 * registration, attachment and the rejected names. The last part compares the closed list with the
 * fish and decoration tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

// Two separate empty types, so that the cast and GetComponent can tell which class a name
// produced.
class FakeShoaling : public engine::Component {};
class FakeCrab : public engine::Component {};

TEST(UtilityComponentsTest, OnlyTheTableNamesAttachAndOnlyOnceRegistered) {
    engine::TestHarness harness;
    engine::GameObject* fish = engine::GameObject::Create("Fish");
    ASSERT_NE(fish, nullptr);

    engine::LogCapture log;
    // Not registered yet: nothing is attached.
    EXPECT_EQ(Utility::AddScriptDynamically(*fish, "CrabMove"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Script 'CrabMove' not found. Ensure it is in the correct namespace."));

    ASSERT_TRUE(Utility::RegisterBehaviour<FakeShoaling>("ShoalingBehaviour"));
    ASSERT_TRUE(Utility::RegisterBehaviour<FakeCrab>("CrabMove"));
    // A name outside the table can never be given a class.
    EXPECT_FALSE(Utility::RegisterBehaviour<FakeCrab>("PlayerBar"));

    size_t before = fish->components().size();
    engine::Component* added = Utility::AddScriptDynamically(*fish, "ShoalingBehaviour");
    ASSERT_NE(added, nullptr);
    EXPECT_NE(dynamic_cast<FakeShoaling*>(added), nullptr);
    EXPECT_EQ(fish->GetComponent<FakeShoaling>(), added);
    EXPECT_NE(Utility::AddScriptDynamically(*fish, "CrabMove"), nullptr);
    EXPECT_EQ(fish->components().size(), before + 2);

    // Cleared so that the errors matched in the loop come from these names. The lower-case entry
    // shows that matching respects case, and the path-like one that a name is not reduced to its
    // last part.
    log.Clear();
    for (const char* name : {"PlayerBar", "shoalingbehaviour", "", "../ShoalingBehaviour"}) {
        EXPECT_EQ(Utility::AddScriptDynamically(*fish, name), nullptr) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Script '" + std::string(name) + "' not found.")) << name;
    }
    EXPECT_EQ(fish->components().size(), before + 2);

    // Every behaviour the tables name is in the closed list.
    const auto& names = Utility::BehaviourClassNames();
    auto listed = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    for (const auto& [key, row] : Config::FishAttributesDict()) {
        for (const auto& n : row.behaviorScriptNames) EXPECT_TRUE(listed(n)) << n;
    }
    for (const auto& [key, row] : Config::DecorationAttributesDict()) {
        for (const auto& n : row.behaviorScriptNames) EXPECT_TRUE(listed(n)) << n;
    }
    EXPECT_EQ(names.size(), 6u);
    // Null replaces both factories, because a CrabMove left registered would break the first check
    // if the test ran again in the same process.
    Utility::RegisterBehaviour("ShoalingBehaviour", nullptr);
    Utility::RegisterBehaviour("CrabMove", nullptr);
}

}  // namespace
