/*
 * Checks the helpers that look at scene objects: the lowest and highest sorting order among a
 * parent's children, and whether an object appears in the right half of the screen. Both are first
 * called with nothing to work on, neither renderers nor a camera, and then again once the scene
 * has been built up.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

TEST(UtilitySceneTest, SortOrderRangeAmongDirectChildren) {
    engine::TestHarness harness;
    engine::GameObject* parent = engine::GameObject::Create("Decorations");
    engine::LogCapture log;
    // Without any renderer both ends are 0, and each call logs once, which makes the count of 2.
    EXPECT_EQ(Utility::GetMinSortOrder(*parent->transform()), 0);
    EXPECT_EQ(Utility::GetMaxSortOrder(*parent->transform()), 0);
    EXPECT_EQ(log.Count("No Renderer found among the children."), 2u);

    struct Child {
        const char* name;
        std::optional<int> order;  // no renderer when empty
        bool active;
    };
    // Child "b" has no renderer and is skipped, while the inactive "c" still counts and supplies
    // the minimum of -3.
    const Child children[] = {{"a", 4, true}, {"b", std::nullopt, true}, {"c", -3, false}, {"d", 9, true}};
    for (const auto& c : children) {
        engine::GameObject* child = engine::GameObject::Create(c.name, parent->transform());
        if (c.order) child->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(*c.order);
        child->SetActive(c.active);
    }
    // A grandchild does not count.
    engine::GameObject* deep = engine::GameObject::Create("deep", parent->transform()->GetChild(0));
    // An order of 100 would become the maximum if the search went deeper than one level.
    deep->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(100);

    EXPECT_EQ(Utility::GetMinSortOrder(*parent->transform()), -3);
    EXPECT_EQ(Utility::GetMaxSortOrder(*parent->transform()), 9);
}

TEST(UtilitySceneTest, RightHalfOfTheScreen) {
    engine::TestHarness harness;
    engine::Screen::SetSize(1280, 720);
    engine::GameObject* fish = engine::GameObject::Create("Fish");
    EXPECT_FALSE(Utility::IsInRightHalf(*fish));  // no camera
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    cameraObject->transform()->SetPosition({0, 0, -10});
    struct Case {
        float x;
        bool right;
    };
    // The camera sits at x 0, so that position lands on the middle of the screen, and the exact
    // middle does not count as right.
    for (const Case& c : {Case{0.5f, true}, Case{-0.5f, false}, Case{0, false}, Case{8, true}}) {
        fish->transform()->SetPosition({c.x, 1, 0});
        EXPECT_EQ(Utility::IsInRightHalf(*fish), c.right) << c.x;
    }
}

}  // namespace
