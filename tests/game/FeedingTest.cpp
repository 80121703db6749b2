// The feeder through the pointer: cost, cooldown, pellets, fed fish; refusals; a friend's tank;
// the pellets' drift and lifespan; the filter switch.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/Tanks/FilterToggle.h"
#include "game/Tanks/Food/FoodDrift.h"
#include "game/UI/HintManager.h"
#include "TankTestWorld.h"

using tanktest::HoursAgo;
using tanktest::TankFixture;

namespace {

class FeedingTest : public TankFixture {
protected:
    // Dereferences the instance unchecked, so call it only after Loaded() has brought up the
    // scene.
    FishFoodBehaviour& Feeder() { return *FishFoodBehaviour::Instance(); }
    float FeederAlpha() { return Feeder().GetComponent<engine::Image>()->color().a; }
};

TEST_F(FeedingTest, FeedingTakesItsCoinsDropsPelletsMarksTheTanksFishFedAndRests) {
    // Two equally hungry fish in tanks 0 and 1 show that a feeding reaches only the tank on
    // screen. The unfed one is expected at 1/6 of a heart after five hours, which fits a linear
    // fall over six hours: 1 - 5/6.
    const std::string here = AddFish("GoldfishRedStriped", 0, false, HoursAgo(5));
    const std::string there = AddFish("GoldfishRedStriped", 1, false, HoursAgo(5));
    // Exactly the price of one feeding, so the balance must end at 0; the next test starts one
    // coin short.
    player->Coins = 20;
    Loaded();
    TapUi("SpawnFood");
    EXPECT_EQ(player->Coins, 0);
    const auto pellets = Live("Food");
    ASSERT_EQ(pellets.size(), 10u);
    // Viewport corner (1, 1) is the top right of the view, so its y is the world height at which
    // pellets must appear.
    const float top = engine::Camera::main()->ViewportToWorldPoint({1, 1, 0}).y;
    for (engine::GameObject* p : pellets) {
        EXPECT_EQ(p->name(), "FishFood");
        EXPECT_LE(std::abs(p->transform()->position().x), 2.5f);
        EXPECT_NEAR(p->transform()->position().y, top, 0.05f);
        EXPECT_TRUE(p->GetComponent<engine::CircleCollider2D>()->isTrigger);
    }
    EXPECT_EQ(Played("food"), 1);
    EXPECT_NEAR(Tanks().GetFishWellbeing(here).HungerHearts, 1, 1e-4);
    EXPECT_NEAR(Tanks().GetFishWellbeing(there).HungerHearts, 1.0f / 6, 1e-3);
    EXPECT_FALSE(Feeder().canSpawn);
    EXPECT_FLOAT_EQ(FeederAlpha(), 0.4f);

    // Coins are refilled so that an unchanged balance can only come from the cooldown and not from
    // a lack of money.
    player->Coins = 100;
    TapUi("SpawnFood");  // resting: nothing at all
    EXPECT_EQ(player->Coins, 100);
    EXPECT_EQ(Played("food"), 1);
    // The two steps bracket the cooldown: still resting after 17.5 seconds, ready again by 18.1.
    StepSeconds(17.5f);
    EXPECT_FALSE(Feeder().canSpawn);
    StepSeconds(0.6f);
    EXPECT_TRUE(Feeder().canSpawn);
    EXPECT_FLOAT_EQ(FeederAlpha(), 1);
}

TEST_F(FeedingTest, TooFewCoinsShakesTheCounterDropsNothingAndStillRests) {
    AddFish("GoldfishRedStriped", 0, false, HoursAgo(5));
    player->Coins = 19;
    Loaded();
    TapUi("SpawnFood");
    EXPECT_EQ(player->Coins, 19);
    EXPECT_TRUE(Live("Food").empty());
    EXPECT_EQ(Played("error"), 1);  // the counter's shake
    // A refused tap starts the cooldown too, although nothing was paid or dropped.
    EXPECT_FALSE(Feeder().canSpawn);
}

// The lesson promises a free feeding: it comes before the first paid one, by the feeder as by the
// fish panel, and the feeder's tap then costs nothing.
TEST_F(FeedingTest, TheFirstFeederTapTeachesFeedingBeforeAnyIsPaidFor) {
    AddFish("GoldfishRedStriped", 0, false, HoursAgo(5));
    // True marks the lesson as still pending, and insert_or_assign replaces any value already
    // stored for that key.
    player->FirstTimeActions.insert_or_assign("FirstTimeFeeding1", true);
    player->Coins = 100;
    Loaded();
    TapUi("SpawnFood");
    ASSERT_TRUE(HintShown("FirstTimeFeeding1"));
    EXPECT_TRUE(Live("Food").empty());
    EXPECT_EQ(player->Coins, 100);
    // Closing the hint performs the feeding itself, with no second tap on the feeder, and clears
    // the pending flag. The free feeding starts the cooldown like a paid one.
    TapUi("BtnOk");
    EXPECT_FALSE(player->IsFirstTime("FirstTimeFeeding1"));
    EXPECT_EQ(Live("Food").size(), 10u);
    EXPECT_EQ(player->Coins, 100) << "the lesson's feeding is free";
    EXPECT_FALSE(Feeder().canSpawn);
}

TEST_F(FeedingTest, HidingTheFeederMakesItReadyAgain) {
    player->Coins = 40;
    Loaded();
    TapUi("SpawnFood");
    ASSERT_FALSE(Feeder().canSpawn);
    // No time is stepped between the tap and the checks, so readiness and full alpha can only come
    // from switching the object off and on, not from the cooldown running out.
    Feeder().gameObject()->SetActive(false);
    Feeder().gameObject()->SetActive(true);
    EXPECT_TRUE(Feeder().canSpawn);
    EXPECT_FLOAT_EQ(FeederAlpha(), 1);
}

TEST_F(FeedingTest, OnAFriendsTankFeedingIsFreeAndGoesToTheServerFunction) {
    const std::string mine = AddFish("GoldfishRedStriped", 0, false, HoursAgo(5));
    Loaded();
    Tanks().isVisitingFriend = true;
    Tanks().visitingFriendId = "F00D";
    Tanks().currentFriendTankNumber = 2;
    std::vector<std::pair<std::string, int>> calls;
    // Stands in for the server call and answers through the success callback before returning, so
    // the log line can be checked right after the tap. The "now" in that line comes from the
    // reply's TimeUpdated.
    FishFoodBehaviour::recordFriendFeeding() = [&](const std::string& id, int tank, auto ok, auto) {
        calls.emplace_back(id, tank);
        ok({{"recorded"}, R"({"Status":"ok","TankNumber":2,"TimeUpdated":"now"})"});
    };
    // With no coins a feeding in the player's own tank would be refused, so pellets here show that
    // the price is skipped.
    player->Coins = 0;
    engine::LogCapture log;
    TapUi("SpawnFood");
    EXPECT_EQ(Live("Food").size(), 10u);
    EXPECT_EQ(player->Coins, 0);
    // The player's own fish must not count as fed by a visit. The exact comparison needs
    // HoursAgo(5) to give the same value as when the fish was added.
    EXPECT_EQ(player->OwnedFish.at(mine).TimeLastFed, HoursAgo(5));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("F00D"), 2));
    EXPECT_TRUE(log.Contains("Fish feeding recorded: Tank 2 at now"));
}

TEST_F(FeedingTest, AFriendsFeedingTheBackendRefusesIsReportedAndThePelletsStay) {
    Loaded();
    Tanks().isVisitingFriend = true;
    Tanks().visitingFriendId = "STRANGER";
    engine::LogCapture log;
    TapUi("SpawnFood");  // no backend client in this world: the call fails
    // Pellets drop without waiting for the backend's answer, and a failure does not take them
    // back.
    EXPECT_EQ(Live("Food").size(), 10u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to record friend's fish feeding: "));
    EXPECT_EQ(Played("error"), 1);  // the message window
}

TEST_F(FeedingTest, PelletsSinkDriftAndLiveWholeSeconds) {
    player->Coins = 20;
    Loaded();
    TapUi("SpawnFood");
    // One frame runs before the drift values and the falling velocity are read.
    Step();
    for (engine::GameObject* p : Live("Food")) {
        auto* drift = p->GetComponent<FoodDrift>();
        EXPECT_FLOAT_EQ(drift->driftStrength, 0.1f);
        // Equality with its own floor means a whole number, so together with the bounds only 14,
        // 15, 16 or 17 pass.
        EXPECT_EQ(drift->lifespan, std::floor(drift->lifespan));
        EXPECT_GE(drift->lifespan, 14);
        EXPECT_LE(drift->lifespan, 17);
        EXPECT_LT(p->GetComponent<engine::Rigidbody2D>()->velocity.y, 0);
    }
    const float y0 = Live("Food").front()->transform()->position().y;
    StepSeconds(2);
    EXPECT_LT(Live("Food").front()->transform()->position().y, y0 - 0.2f);
    // Brings the total to just over 18 seconds, beyond the longest lifespan of 17, so no pellet
    // may remain. The earlier two-second step stays well below the shortest, 14.
    StepSeconds(16);
    EXPECT_TRUE(Live("Food").empty());
}

TEST_F(FeedingTest, TheFilterIsOffOnAFirstRunAndRemembersATap) {
    Loaded();
    auto* filter = engine::GameObject::Find("FilterToggle")->GetComponent<FilterToggle>();
    EXPECT_FALSE(filter->IsEnabled());
    EXPECT_FALSE(filter->particleEffect->isPlaying());
    TapUi("FilterToggle");
    EXPECT_TRUE(filter->IsEnabled());
    EXPECT_TRUE(filter->particleEffect->isPlaying());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FilterToggle"), 1);
    harness->LoadScene(GameScenes::kTankScene);
    Step();
    // Looked up again because loading the scene anew replaces its objects; the old pointer must
    // not be used. The new toggle starts enabled from the value 1 stored in PlayerPrefs by the
    // tap.
    filter = engine::GameObject::Find("FilterToggle")->GetComponent<FilterToggle>();
    EXPECT_TRUE(filter->IsEnabled());
}

}  // namespace
