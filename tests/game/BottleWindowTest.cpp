// A message in a bottle caught in the real fishing scene: the riddle of a secret fish not yet
// found rises in, and closing it saves and gives the fishing buttons back.
#include <gtest/gtest.h>

#include "game/Breeding/BottleWindow.h"
#include "game/Breeding/ClueManager.h"
#include "game/UI/MessageInBottleWindow.h"
#include "tests/game/FishingTestWorld.h"

namespace {

class BottleWindowTest : public fishtest::FishingFixture {
protected:
    BottleWindow* Bottle() { return engine::FindObjectOfType<BottleWindow>(true); }
    // Casts, waits for the bite and hooks it: with the bottle's chance at 1 it is a bottle.
    void CatchBottle() {
        Manager()->catchSelector.messageInBottleChance = 1;
        Cast();
        ASSERT_TRUE(WaitForBite());
        TapWater();
        ASSERT_TRUE(StepUntil([&] { return Bottle() && Bottle()->IsOpen(); }, 2));
        StepSeconds(1.1f);  // half a second's wait, then half a second rising in
    }
};

TEST_F(BottleWindowTest, ACaughtBottleShowsARiddleOfAFishNotYetFoundAndSavesWhenClosed) {
    // Two of the five found: the riddle is one of the other three.
    const auto& riddles = ClueManager::GetBottleMessages();
    player->UpdateFishCollectionState(riddles[0].first, Config::FishCollectionState::Owned);
    player->UpdateFishCollectionState(riddles[3].first, Config::FishCollectionState::Owned);
    OpenArrived("river");
    CatchBottle();
    BottleWindow& bottle = *Bottle();
    EXPECT_TRUE(bottle.IsOpen());
    EXPECT_TRUE(Manager()->IsInPostFishingSequence());
    const std::string shown = bottle.window->messageText->text();
    EXPECT_EQ(shown, bottle.Message());
    EXPECT_TRUE(shown == riddles[1].second || shown == riddles[2].second || shown == riddles[4].second) << shown;
    EXPECT_NEAR(bottle.window->transform()->localScale().x, 1, 1e-3);
    EXPECT_NEAR(bottle.blueFader->color().a, 0.98f, 1e-3);
    EXPECT_EQ(player->OwnedFish.size(), 1u) << "a bottle is no fish";
    Screenshot("bottle_riddle");

    SaveSystem::ClearLocalSaveData();
    ASSERT_EQ(SaveSystem::LoadLocalPlayer(), nullptr);
    const int clicks = Played("click1");
    bottle.window->closeButton->onClick.Invoke();
    bottle.window->closeButton->onClick.Invoke();  // a second tap while it shrinks does nothing more
    StepSeconds(0.5f);
    EXPECT_FALSE(bottle.IsOpen());
    EXPECT_FALSE(bottle.window->gameObject()->activeSelf());
    EXPECT_EQ(Played("click1"), clicks + 1);
    EXPECT_NE(SaveSystem::LoadLocalPlayer(), nullptr) << "closing saved the player";
    EXPECT_FALSE(Manager()->IsInPostFishingSequence());
    EXPECT_FALSE(Manager()->IsFishing());
}

TEST_F(BottleWindowTest, WithEveryRiddleSolvedTheBottleSaysSo) {
    for (const auto& [type, riddle] : ClueManager::GetBottleMessages())
        player->UpdateFishCollectionState(type, Config::FishCollectionState::Owned);
    OpenArrived("river");
    BottleWindow* bottle = BottleWindow::Open();
    ASSERT_NE(bottle, nullptr);
    StepSeconds(1.2f);
    EXPECT_EQ(bottle->window->messageText->text(), ClueManager::kAllDiscovered);
}

}  // namespace
