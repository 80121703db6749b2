// The player's rank and progress from the owned fish variants, and the rank-up celebration over
// the tank scene: once per rise, with its rank achievements, blocking while it plays.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/Core/ProgressionServices.h"
#include "game/Progression/PlayerRank.h"
#include "tests/game/TankTestWorld.h"

namespace {

using engine::GameObject;

TEST(PlayerRank, BandsOfTheGeometricScale) {
    struct Case {
        int owned, rank;
    };
    // A total far above every band, so only the scale speaks.
    const Case cases[] = {{0, 1},   {1, 1},   {2, 2},   {3, 2},   {4, 3},   {5, 3},   {6, 4},   {10, 4},
                          {11, 5},  {18, 5},  {19, 6},  {32, 6},  {33, 7},  {58, 7},  {59, 8},  {104, 8},
                          {105, 9}, {187, 9}, {188, 10}, {334, 10}, {335, 11}, {998, 11}};
    for (const Case& c : cases) EXPECT_EQ(PlayerRank::GetPlayerRank(c.owned, 999), c.rank) << c.owned;
}

TEST(PlayerRank, TwelveOnlyForEveryVariantOwned) {
    EXPECT_EQ(PlayerRank::GetPlayerRank(150, 150), 12);
    EXPECT_EQ(PlayerRank::GetPlayerRank(149, 150), 9);  // bands above the total are never reached
    EXPECT_EQ(PlayerRank::GetPlayerRank(3, 3), 12);
    // Owned entries the art no longer has still count as the whole collection.
    EXPECT_EQ(PlayerRank::GetPlayerRank(152, 150), 12);
    // No fish art known yet: an empty collection is rank 1, not 12.
    EXPECT_EQ(PlayerRank::GetPlayerRank(0, 0), 1);
    EXPECT_FLOAT_EQ(PlayerRank::GetProgressToNextRank(0, 0), 0);
    EXPECT_FLOAT_EQ(PlayerRank::GetProgressToNextRank(150, 150), 1);
}

TEST(PlayerRank, ProgressThroughTheBand) {
    struct Case {
        int owned;
        float progress;
    };
    const Case cases[] = {{0, 0}, {1, 0.5f}, {6, 0}, {10, 0.8f}, {104, 0.97826f}, {599, 0.99625f}};
    for (const Case& c : cases) EXPECT_NEAR(PlayerRank::GetProgressToNextRank(c.owned, 999), c.progress, 1e-4f) << c.owned;
    EXPECT_LT(PlayerRank::GetProgressToNextRank(998, 999), 1.0f);
}

class RankUpTest : public tanktest::TankFixture {
protected:
    void Own(int count) {
        int i = 0;
        for (const std::string& type : Config::AllFishTypes()) {
            if (i++ >= count) break;
            player->FishCollectionStates.insert_or_assign(type, Config::FishCollectionData(Config::FishCollectionState::Owned, "river"));
        }
    }
    engine::GameObject* Screen() { return engine::GameObject::Find("RankUpScreen(Clone)"); }
};

TEST_F(RankUpTest, ARisePlaysOnceWithItsAchievementsAndBlocksWhileItPlays) {
    AssetManager::PreloadAllAssets();
    Own(5);
    Loaded();  // the tank stores rank 3
    RankUpManager* ranks = RankUpManager::Instance();
    ASSERT_NE(ranks, nullptr);
    EXPECT_EQ(ranks->lastKnownRank, 3);
    // The home screen's badge shows it.
    EXPECT_EQ(GameObject::Find("BtnCompletion")->GetComponent<engine::Image>()->sprite()->name(), "Rank3_0");
    ranks->CheckIfRankUp();  // no rise
    EXPECT_FALSE(ranks->IsAnimating());
    EXPECT_EQ(Screen(), nullptr);

    Own(40);  // rank 7, passing 5 and 7
    ranks->CheckIfRankUp();
    EXPECT_TRUE(ranks->IsAnimating());  // at once, inside the check
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(ranks->lastKnownRank, 7);
    EXPECT_TRUE(player->HasAchievement("RANK_3"));
    EXPECT_TRUE(player->HasAchievement("RANK_5"));
    EXPECT_TRUE(player->HasAchievement("RANK_7"));
    EXPECT_FALSE(player->HasAchievement("RANK_11"));
    auto badge = [&] {
        return Screen()->transform()->Find("RankImg")->gameObject()->GetComponent<engine::Image>()->sprite()->name();
    };
    EXPECT_EQ(badge(), "Rank3_0");
    StepSeconds(2.6f);
    EXPECT_EQ(badge(), "Rank7_0");
    Screenshot("rank_up");
    ranks->CheckIfRankUp();  // the same rank again: no second screen
    int screens = 0;
    for (engine::Transform* t : ranks->transform()->children()) screens += !t->gameObject()->IsPendingDestroy();
    EXPECT_EQ(screens, 1);
    StepSeconds(2.5f);
    EXPECT_TRUE(ranks->IsAnimating());
    StepSeconds(0.4f);
    EXPECT_FALSE(ranks->IsAnimating());
    Step();
    EXPECT_EQ(Screen(), nullptr);
}

// A second rise while the first still plays (two catches close together): the wait holds until
// the last celebration has gone, not when the first ends.
TEST_F(RankUpTest, OverlappingRisesBlockUntilTheLastHasGone) {
    AssetManager::PreloadAllAssets();
    Own(5);
    Loaded();  // rank 3
    RankUpManager* ranks = RankUpManager::Instance();
    ASSERT_NE(ranks, nullptr);
    Own(10);  // rank 4
    ranks->CheckIfRankUp();
    StepSeconds(2);
    Own(20);  // rank 6, while the first still shows
    ranks->CheckIfRankUp();
    StepSeconds(3.5f);  // the first is over
    auto shown = [&] {
        int screens = 0;
        for (engine::Transform* t : ranks->transform()->children()) screens += !t->gameObject()->IsPendingDestroy();
        return screens;
    };
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(ranks->IsAnimating());
    StepSeconds(2);
    EXPECT_FALSE(ranks->IsAnimating());
    EXPECT_EQ(shown(), 0);
}

TEST_F(RankUpTest, TheServiceOutlivesTheTankScene) {
    Loaded();
    RankUpManager* ranks = RankUpManager::Instance();
    ASSERT_NE(ranks, nullptr);
    ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
    Step();
    EXPECT_EQ(RankUpManager::Instance(), ranks);
    ASSERT_TRUE(harness->LoadScene(GameScenes::kTankScene));
    Step();
    EXPECT_EQ(RankUpManager::Instance(), ranks);  // the tank scene does not make a second one
}

}  // namespace
