/*
 * Checks that a scroller's texture offset outlives its scene, and that a tab bar gives the
 * selected tab its own panel picture. ScrollerWithId leaves its offset in ScrollerPositionManager
 * under its id, and another scroller with the same id picks it up there, even under a new engine.
 * That store is static, so the tests that use it clear it first. The tab test is independent of it
 * and needs the real picture files.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Ui.h"
#include "game/UI/Components/Scroller.h"
#include "game/UI/Components/ScrollerPositionManager.h"
#include "game/UI/Components/TabManager.h"

using namespace engine;

namespace {

// Returns the image rather than the object, since a scroller works on the image's uvRect. Callers
// add the scroller to the same object and must set _img themselves.
RawImage* Water(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<RawImage>();
}

TEST(ScrollerPositionManagerTest, StoresByIdAndRefusesEmptyIds) {
    ScrollerPositionManager::ClearPositions();
    // An unknown id reads as (0, 0), just like a stored zero, so HasPosition is what tells the two
    // apart.
    EXPECT_EQ(ScrollerPositionManager::GetPosition("water"), Vector2(0, 0));
    EXPECT_FALSE(ScrollerPositionManager::HasPosition("water"));
    ScrollerPositionManager::StorePosition("water", {1.5f, 2});
    ScrollerPositionManager::StorePosition("water", {2.5f, 3});
    EXPECT_EQ(ScrollerPositionManager::GetPosition("water"), Vector2(2.5f, 3));
    LogCapture log;
    ScrollerPositionManager::StorePosition("", {1, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot store position: Scroller ID is null or empty!"));
    EXPECT_FALSE(ScrollerPositionManager::HasPosition(""));
}

TEST(ScrollerPositionManagerTest, AScrollerWithTheSameIdContinuesInTheNextScene) {
    ScrollerPositionManager::ClearPositions();
    TestHarness::Options o;
    // Ten frames of 0.1 s make one second, so a speed of 0.5 should move the picture by 0.5 and a
    // speed of 1 by 1.0. The tolerances of 0.06 and 0.11 leave room for one frame more or less,
    // which is 0.05 and 0.1.
    o.frameTime = 0.1f;
    {
        TestHarness harness(o);
        RawImage* img = Water("A");
        auto* s = img->gameObject()->AddComponent<ScrollerWithId>();
        s->_img = img;
        s->_x = 0.5f;
        s->scrollerId = "water";
        RawImage* still = Water("B");
        auto* none = still->gameObject()->AddComponent<ScrollerWithId>();
        none->_img = still;
        none->_x = 1;
        auto* plain = Water("C")->gameObject()->AddComponent<Scroller>();
        plain->_img = plain->GetComponent<RawImage>();
        plain->_y = 1;
        harness.StepFrames(10);
        EXPECT_NEAR(img->uvRect().x, 0.5f, 0.06f);
        EXPECT_EQ(still->uvRect().x, 0);  // no id: never moves
        EXPECT_NEAR(plain->_img->uvRect().y, 1.0f, 0.11f);
    }
    // Read after the block has destroyed the first harness with all its objects, so the value can
    // come only from the static store.
    const float left = ScrollerPositionManager::GetPosition("water").x;
    EXPECT_GT(left, 0.4f);
    TestHarness harness(o);
    RawImage* next = Water("Next");
    // The width of 2 differs from the usual 1 so that a scroller which resets the whole rectangle,
    // instead of moving only its offset, is noticed.
    next->SetUvRect(Rect{0, 0, 2, 1});
    auto* s = next->gameObject()->AddComponent<ScrollerWithId>();
    s->_img = next;
    s->scrollerId = "water";
    harness.StepFrames(1);
    // No speed is assigned to this scroller, and after one frame it must stand exactly where the
    // earlier one stopped.
    EXPECT_FLOAT_EQ(next->uvRect().x, left);
    EXPECT_FLOAT_EQ(next->uvRect().width, 2);
}

TEST(TabManagerTest, SelectedTabStandsOutAndOthersGoMidBlue) {
    TestHarness::Options o;
    o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
    TestHarness harness(o);
    GameObject* bar = GameObject::Create("Tabs");
    bar->AddComponent<RectTransform>();
    auto* tabs = bar->AddComponent<TabManager>();
    auto make = [&](const char* name) {
        GameObject* go = GameObject::Create(name, bar->transform());
        go->AddComponent<RectTransform>();
        return go->AddComponent<Image>();
    };
    Image* a = make("TabFish");
    Image* unique = make("TabUnique");
    Image* other = make("Page");
    auto mid = SpriteAssets::Load("Art/UI/Sliced/PanelBlueMid");
    // Without this check a picture that failed to load would let the comparisons below pass as
    // null against null.
    ASSERT_NE(mid, nullptr);
    // Three looks are told apart: TabUnique turns gold when selected, the other tabs turn blue,
    // and a tab that is not selected goes mid blue. Choosing another tab must also put the former
    // one back.
    tabs->SetActiveTab(unique);
    EXPECT_EQ(a->sprite(), mid);
    EXPECT_EQ(unique->sprite(), SpriteAssets::Load("Art/UI/Sliced/PanelGold"));
    tabs->SetActiveTab(other);
    EXPECT_EQ(unique->sprite(), mid);
    EXPECT_EQ(other->sprite(), SpriteAssets::Load("Art/UI/Sliced/PanelBlue"));
    tabs->defaultTab = a;
    tabs->SetDefaultTab();
    EXPECT_EQ(a->sprite(), SpriteAssets::Load("Art/UI/Sliced/PanelBlue"));
}

}  // namespace
