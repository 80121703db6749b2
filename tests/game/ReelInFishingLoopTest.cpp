// The fishing loop with the reel-in game the game registers: a hooked fish is reeled in on the
// scene's own track, and the round's results follow until the player may cast again.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Fishing/ReelGame.h"
#include "game/Fishing/ReelResults.h"
#include "game/UI/FishInfoWindowManager.h"
#include "tests/game/FishingTestWorld.h"

namespace {

class ReelInFishingLoopTest : public fishtest::FishingFixture {
protected:
    void SetUp() override {
        FishingFixture::SetUp();
        FishingMinigame::RegisterWithFishingLoop();
    }
};

TEST_F(ReelInFishingLoopTest, AHookedFishIsReeledInAndKeptThenTheRodIsFreeAgain) {
    OpenArrived("lake");
    FishingMinigame* game = FishingMinigame::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(engine::FindObjectOfType<StandInReelInGame>(), nullptr);
    game->SetChestSpawnProbability(0);
    game->PlayerBarSizeMultiplier = 5;  // the whole track: this fish cannot get away
    const size_t fish = player->OwnedFish.size();
    const int coins = player->Coins;
    Cast();
    ASSERT_TRUE(WaitForBite());
    TapWater();
    ASSERT_TRUE(StepUntil([&] { return game->GameInProgress(); }, 3));
    EXPECT_FALSE(Manager()->IsFishing());
    StepSeconds(1);
    Screenshot("reel_in_fishing_scene");
    FishInfoWindowManager* window = FishInfoWindowManager::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return window->IsFishInfoWindowActive(); }, 10));
    EXPECT_FALSE(game->GameInProgress());
    EXPECT_EQ(player->OwnedFish.size(), fish + 1);
    EXPECT_EQ(player->Coins, coins + 50);  // never outside: a perfect catch
    Tap(window->keepButton.Get());
    Step();
    EXPECT_FALSE(window->IsFishInfoWindowActive());
    EXPECT_FALSE(CatchResults::Instance()->IsShowing());
    // Free to cast again.
    StepSeconds(0.5f);
    Cast();
}

}  // namespace
