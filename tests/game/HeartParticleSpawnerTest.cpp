/*
 * Runs the heart spawner on a headless harness with a fixed 0.05 s frame, using a small registered
 * template as the heart. One test follows a stream through start, stop and delete, the other a
 * single heart until it leaves the area. Both read the spawner's own list of hearts, so a heart
 * counts as gone once it is off that list.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Templates.h"
#include "engine/ui/Ui.h"
#include "game/UI/Components/HeartParticleSpawner.h"

using namespace engine;

namespace {

TEST(HeartParticleSpawnerTest, OneStreamAtATimeAndHeartsOutliveTheStopUntilDeleted) {
    TestHarness::Options o;
    o.frameTime = 0.05f;
    TestHarness harness(o);
    Templates::Register("Prefabs/TestHeart", [] {
        GameObject* go = GameObject::Create("Heart");
        go->AddComponent<RectTransform>()->SetSizeDelta({8, 8});
        return go;
    });
    GameObject* area = GameObject::Create("Area");
    auto* rect = area->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 200});
    auto* spawner = area->AddComponent<HeartParticleSpawner>();
    spawner->heartPrefab = Prefab{"Prefabs/TestHeart"};
    spawner->spawnArea = rect;

    spawner->StartSpawning();
    // The second start must not open a second stream. The heart counts below would show it.
    spawner->StartSpawning();
    EXPECT_TRUE(spawner->IsSpawningActive());
    ASSERT_EQ(spawner->spawnedHearts.size(), 1u);  // the first comes at once
    Vector2 start = spawner->spawnedHearts[0]->GetComponent<RectTransform>()->anchoredPosition();
    // The area is 200 high, so its bottom edge is at -100 and the heart starts 50 below that.
    // Across, it may start anywhere within half the width of 100, from -50 to 50.
    EXPECT_FLOAT_EQ(start.y, -150);
    EXPECT_GE(start.x, -50);
    EXPECT_LE(start.x, 50);
    harness.StepSeconds(0.5f);
    const size_t flying = spawner->spawnedHearts.size();
    // The heart spawned at once plus five more in 0.5 s makes six, with one either way for frame
    // rounding. Two streams would give about twelve.
    EXPECT_GE(flying, 5u);
    EXPECT_LE(flying, 7u);  // one stream: one heart each 0.1 s

    spawner->StopSpawning();
    EXPECT_FALSE(spawner->IsSpawningActive());
    harness.StepSeconds(0.5f);
    EXPECT_EQ(spawner->spawnedHearts.size(), flying);  // still rising, none added
    // The count has not changed, so index 0 is still the heart measured at the start. Its x must
    // stay the same because hearts rise straight up.
    Vector2 later = spawner->spawnedHearts[0]->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_EQ(later.x, start.x);
    EXPECT_GT(later.y, start.y + 50);

    spawner->DeleteAllHearts();
    harness.StepFrames(2);
    EXPECT_TRUE(spawner->spawnedHearts.empty());
    // The list being empty is not enough: the heart objects must be gone from under the area too.
    EXPECT_EQ(area->transform()->childCount(), 0);
}

TEST(HeartParticleSpawnerTest, HeartsVanishAboveTheArea) {
    TestHarness::Options o;
    o.frameTime = 0.05f;
    TestHarness harness(o);
    Templates::Register("Prefabs/TestHeart", [] {
        GameObject* go = GameObject::Create("Heart");
        go->AddComponent<RectTransform>();
        return go;
    });
    GameObject* area = GameObject::Create("Area");
    auto* rect = area->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 100});
    auto* spawner = area->AddComponent<HeartParticleSpawner>();
    spawner->heartPrefab = Prefab{"Prefabs/TestHeart"};
    spawner->spawnArea = rect;
    spawner->moveSpeed = 400;
    // Spawned directly, without starting a stream, so the count follows this one heart.
    spawner->SpawnHeart();
    harness.StepSeconds(0.4f);  // 160 units: still inside the 200-unit travel
    EXPECT_EQ(spawner->spawnedHearts.size(), 1u);
    // 0.6 s at 400 units a second is 240 units, past the 200 of travel, so the heart has removed
    // itself from the list.
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(spawner->spawnedHearts.empty());
}

}  // namespace
