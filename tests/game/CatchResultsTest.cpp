// What follows a reel-in round in the game's own fishing scene: the catch recorded, coins by grade,
// perfect-catch and collection achievements, chests opened one by one to their rewards, the wait
// for a rank-up, keep or sell in the caught-fish window and the save; a lost round gives nothing.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteAssets.h"
#include "game/Breeding/BottleWindow.h"
#include "game/Core/ProgressionServices.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/ReelGame.h"
#include "game/Fishing/ReelLayout.h"
#include "game/Fishing/ReelResults.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Progression/RewardBehaviour.h"
#include "game/UI/FishInfoWindowManager.h"
#include "tests/game/TankTestWorld.h"

namespace {

using engine::GameObject;
using Kind = RewardBehaviour::Kind;

// Fixture for what happens after a reel-in round: SetUp opens the lake's fishing scene, and a test
// then hands a fish, a score and a chest count to the scene's CatchResults, usually through Won.
// Frames run only when a test steps them, so each wait is a bounded StepUntil or StepSeconds. The
// outcome is read from the player data, the windows, the save and the done flag, which the
// completion callback sets when the whole sequence is over.
class CatchResultsTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        OpenScene();
    }
    // The lake's fishing scene on a window of the current size, after the tank's load.
    void OpenScene() {
        // The order matters: the player has to be loaded before a location can be set on it, and
        // the sprites and the location are in place before the scene starts.
        Loaded();
        AssetManager::PreloadAllAssets();
        player->currentLocationName = "lake";
        ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
        Step();
        // Fetched anew on each call, because a test that boots another window size opens a new
        // scene and the earlier pointer belongs to the old one.
        results = CatchResults::Instance();  // the scene's own
        ASSERT_NE(results, nullptr);
        Step();
        // No celebration unless a test asks for one.
        RankUpManager::Ensure()->lastKnownRank = 12;
    }
    // Matches the full sprite name, frame suffix included, and gives null for an unknown one, so
    // callers check the result before using it.
    static FishingMinigame::SpritePtr Sprite(const std::string& name) {
        for (const auto& s : AssetManager::GetAllFishSprites())
            if (s->name() == name) return s;
        return nullptr;
    }
    // Clears the flag first so one test can play several catches in a row. The fatal assertion
    // leaves only this helper: on a missing sprite the test itself carries on, with done still
    // false. The score comes before the chest count here, the reverse of ShowWon.
    void Won(const std::string& sprite, float score, int chests = 0) {
        done = false;
        auto fish = Sprite(sprite);
        ASSERT_NE(fish, nullptr) << sprite;
        results->ShowWon(fish, chests, score, [this] { done = true; });
    }
    FishInfoWindowManager& Window() { return *FishInfoWindowManager::Instance(); }
    // Counts time in frames at 60 per second, so 3 seconds allow up to 180 steps. The condition is
    // checked before each step and costs no frame if it already holds; the final check catches one
    // that became true on the last step.
    bool StepUntil(const std::function<bool()>& ready, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !ready(); ++i) Step();
        return ready();
    }
    void TapChest() { Tap(results->rewardBehaviour->rewardImage.Get()); }
    // Compares the tank with an earlier FishIds snapshot and returns the first id that was not in
    // it. The snapshot must be taken before the catch, and with several new fish the result is
    // just the first in iteration order.
    std::string NewFishId(const std::set<std::string>& before) {
        for (const auto& [uid, fish] : player->OwnedFish)
            if (!before.contains(uid)) return uid;
        return "";
    }
    std::set<std::string> FishIds() {
        std::set<std::string> ids;
        for (const auto& [uid, fish] : player->OwnedFish) ids.insert(uid);
        return ids;
    }
    // Runs a frame before reading, so a save left for the next update is included. Reads the
    // stored player rather than the live one, which is what proves that a change was persisted.
    std::shared_ptr<PlayerData> Saved() {
        Step();
        return SaveSystem::LoadLocalPlayer();
    }

    // Points into the current scene; OpenScene renews it.
    CatchResults* results = nullptr;
    // Set by the callback passed to the results or the chests. It starts false, which tests that
    // call ShowWon or ShowLost directly rely on.
    bool done = false;
};

TEST(CatchGrades, ThresholdsAreInclusiveAndPerfectCatchesNameTheirSpecies) {
    struct Case {
        float score;
        const char* word;
        int coins;
    };
    // Each threshold is paired with a value just under it: 0.9 is still Perfect for 50 coins,
    // while 0.8999 drops to Great for 10.
    for (const Case& c : {Case{1, "Perfect", 50}, Case{0.9f, "Perfect", 50}, Case{0.8999f, "Great", 10}, Case{0.5f, "Great", 10},
                          Case{0.4999f, "Fair", 5}, Case{0.1f, "Fair", 5}, Case{0.0999f, "Bad", 1}, Case{0, "Bad", 1}}) {
        // Compares the characters; a plain equality check on C strings would compare pointers.
        EXPECT_STREQ(CatchResults::GradeFor(c.score).word, c.word) << c.score;
        EXPECT_EQ(CatchResults::GradeFor(c.score).coins, c.coins) << c.score;
    }
    // The achievement is looked up by species, not by variant, so the argument carries no colour
    // or pattern.
    EXPECT_EQ(CatchResults::PerfectCatchAchievement("Jelly"), "STING_OF_PERFECTION");
    EXPECT_EQ(CatchResults::PerfectCatchAchievement("Angel"), "HEAVENLY_CATCH");
    EXPECT_EQ(CatchResults::PerfectCatchAchievement("Clownfish"), "");
    EXPECT_EQ(CatchResults::PerfectCatchAchievement("UniqueArowana"), "");
}

TEST(ChestRewards, TheFrameScalesSmallPicturesUpAndTallOnesDown) {
    struct Case {
        float w, h, scale;
    };
    // 16x16 and 32x16 share a scale of 2, so for small pictures the height decides: 16 high times
    // 2 and 4 high times 8 both fill 32. The 64 high picture at 0.75 comes to 48, so tall ones are
    // reduced without being squeezed to 32.
    for (const Case& c : {Case{16, 16, 2}, Case{32, 16, 2}, Case{32, 32, 1}, Case{40, 64, 0.75f}, Case{8, 4, 8}})
        EXPECT_FLOAT_EQ(RewardBehaviour::BorderScaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST_F(CatchResultsTest, EachGradePaysItsCoinsAndAKeptFishIsInTheTankTheCollectionAndTheSave) {
    struct Case {
        float score;
        int coins;
        const char* word;
    };
    // Running total over all four catches: 50, 60, 65 and 66 above the starting coins.
    int expected = player->Coins;
    int caught = 0;
    for (const Case& c : {Case{0.95f, 50, "TxtPerfect_0"}, Case{0.5f, 10, "TxtGreat_0"}, Case{0.1f, 5, "TxtFair_0"},
                          Case{0.05f, 1, "TxtBad_0"}}) {
        SCOPED_TRACE(c.score);
        // Taken before the catch, because the fish joins the tank as soon as the results are
        // shown, well before the player chooses to keep it.
        const auto before = FishIds();
        Won("GoldfishRedStriped_0", c.score);
        Step();
        EXPECT_TRUE(results->finalScorePopUp->activeSelf());
        EXPECT_EQ(results->gradeImage->sprite()->name(), c.word);
        EXPECT_EQ(results->coinsText->text(), std::to_string(c.coins));
        expected += c.coins;
        EXPECT_EQ(player->Coins, expected);
        // Exact float comparison works here because both sides come from the same literal with no
        // arithmetic between them.
        if (c.score == 0.95f) {
            StepSeconds(0.8f);  // grown in, held
            Screenshot("catch_results_popup");
        }
        const std::string uid = NewFishId(before);
        ASSERT_FALSE(uid.empty());
        ++caught;
        // The window opens only after the grade popup has had its time. The sequence is not
        // complete at that point: done must wait for the keep or sell choice.
        ASSERT_TRUE(StepUntil([&] { return Window().IsFishInfoWindowActive(); }, 3));
        EXPECT_FALSE(done);
        if (c.score == 0.95f) Screenshot("catch_results_window");
        Tap(Window().keepButton);
        ASSERT_TRUE(done);
        EXPECT_FALSE(Window().IsFishInfoWindowActive());
        // The stored type is the sprite name without its "_0" frame suffix.
        EXPECT_EQ(player->OwnedFish.get(uid)->Type, "GoldfishRedStriped");
        auto saved = Saved();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->coins, expected);
        bool savedFish = false;
        // A save without a fish list counts as an empty one, so the check fails cleanly instead of
        // reading a missing value.
        for (const auto& entry : saved->fishDataList.value_or(std::vector<PlayerData::FishKeyValuePair>{})) savedFish |= entry.Key == uid;
        EXPECT_TRUE(savedFish);
    }
    EXPECT_EQ(player->GetFishCollectionState("GoldfishRedStriped"), Config::FishCollectionState::Owned);
    EXPECT_EQ(player->FishCollectionStates.get("GoldfishRedStriped")->LastSeenLocation, "lake");
    // Repeats of one variant each count here, giving 4 after the loop, although the collection
    // holds a single entry for them.
    EXPECT_EQ(*player->AchievementProgress.get("CATCH_5_FISH"), caught);
    EXPECT_TRUE(player->HasAchievement("GOING_FOR_GOLD"));  // the perfect one
}

TEST_F(CatchResultsTest, SellingTheCatchPaysItsPriceAndTakesItAway) {
    const int coins = player->Coins;
    const auto before = FishIds();
    Won("KoiBlueSidestriped_0", 0.6f);
    // Read without stepping a frame first, so the catch has to be recorded within the ShowWon call
    // itself.
    const std::string uid = NewFishId(before);
    ASSERT_TRUE(StepUntil([&] { return Window().IsFishInfoWindowActive(); }, 3));
    Tap(Window().sellButton);
    ASSERT_TRUE(done);
    EXPECT_FALSE(player->OwnedFish.contains(uid));
    // A score of 0.6 is Great and pays 10, and the sale adds the base price of the species row
    // "Koi", not of the variant.
    EXPECT_EQ(player->Coins, coins + 10 + Config::FishAttributesDict().get("Koi")->basePrice);
    EXPECT_EQ(Saved()->coins, player->Coins);
    // Caught all the same: the collection and the count keep it.
    EXPECT_EQ(player->GetFishCollectionState("KoiBlueSidestriped"), Config::FishCollectionState::Owned);
    EXPECT_EQ(*player->AchievementProgress.get("CATCH_5_FISH"), 1);
}

TEST_F(CatchResultsTest, ALostRoundThroughTheGameChangesNothing) {
    FishingMinigame* game = FishingMinigame::Instance();
    // No chests, so nothing but the fish and the bar decides how the round ends.
    game->SetChestSpawnProbability(0);
    game->PlayerBarSizeMultiplier = 0.1f;  // narrower than the fish: it is never inside
    // The test's own handler takes the game's lost event and passes it to the scene's results, so
    // that done can be watched.
    game->onLost = [this](int chests) { results->ShowLost(chests, [this] { done = true; }); };
    const int coins = player->Coins;
    const auto fish = FishIds();
    // A copy, not a reference; otherwise the later comparison would set the collection against
    // itself.
    const auto collection = player->FishCollectionStates;
    FishingMinigame::Round round;
    round.fish = Sprite("GoldfishRedStriped_0");
    round.location = "lake";
    game->StartMiniGame(round);
    ASSERT_TRUE(StepUntil([&] { return done; }, 6));
    EXPECT_EQ(Played("LoseSound"), 1);
    EXPECT_EQ(player->Coins, coins);
    EXPECT_EQ(FishIds(), fish);
    EXPECT_EQ(player->FishCollectionStates, collection);
    // Null rather than zero: a lost round does not even create the counter.
    EXPECT_EQ(player->AchievementProgress.get("CATCH_5_FISH"), nullptr);
    EXPECT_EQ(SaveSystem::LoadLocalPlayer(), nullptr);  // nothing saved
}

TEST_F(CatchResultsTest, AWonRoundThroughTheGameRecordsTheCatch) {
    FishingMinigame* game = FishingMinigame::Instance();
    game->SetChestSpawnProbability(0);
    // With the fish inside the bar throughout, the score ends in the Perfect range, which the 50
    // coins and the Jelly achievement below depend on.
    game->PlayerBarSizeMultiplier = 5;  // the whole track: the fish never leaves it
    game->onWon = [this](const FishingMinigame::SpritePtr& fish, int chests, float score) {
        results->ShowWon(fish, chests, score, [this] { done = true; });
    };
    const int coins = player->Coins;
    FishingMinigame::Round round;
    round.fish = Sprite("JellyPinkLightbody_0");
    ASSERT_NE(round.fish, nullptr);
    round.location = "lake";
    game->StartMiniGame(round);
    // The limit covers both the round being played out and the results popup that comes before the
    // window.
    ASSERT_TRUE(StepUntil([&] { return Window().IsFishInfoWindowActive(); }, 9));
    EXPECT_EQ(player->Coins, coins + 50);
    EXPECT_TRUE(player->HasAchievement("STING_OF_PERFECTION"));
    Tap(Window().keepButton);
    EXPECT_TRUE(done);
}

TEST_F(CatchResultsTest, TheFirstKeptCatchsLessonLeadsTheWayOutToTheTank) {
    // True marks the lesson as still to be shown; confirming it clears the flag.
    player->FirstTimeActions.insert_or_assign("FirstTimeFishCaught", true);
    FishingManager* manager = FishingManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Both buttons are hidden beforehand so that finding them active at the end shows the lesson
    // brought them back.
    manager->tankBtn->gameObject()->SetActive(false);
    manager->backBtn->gameObject()->SetActive(false);
    Won("GoldfishRedStriped_0", 1);
    ASSERT_TRUE(StepUntil([&] { return Window().IsFishInfoWindowActive(); }, 3));
    Tap(Window().keepButton);
    GameObject* lesson = GameObject::Find("FirstTimeFishCaught");
    ASSERT_NE(lesson, nullptr);
    TapUi("FirstTimeFishCaught/BtnOk");
    EXPECT_FALSE(player->IsFirstTime("FirstTimeFishCaught"));
    EXPECT_TRUE(manager->tankBtn->gameObject()->activeSelf());
    EXPECT_TRUE(manager->backBtn->gameObject()->activeSelf());
    // The back button is visible but cannot be pressed, which leaves the tank button as the way
    // out.
    EXPECT_FALSE(manager->backBtn->interactable());
}

TEST_F(CatchResultsTest, ABottleShowsItsRiddleAndPaysNothing) {
    const int coins = player->Coins;
    const auto fish = FishIds();
    // A full score with a picture that is not a fish: a fish would earn 50 coins here, so
    // unchanged coins show that the bottle skips grading altogether.
    results->ShowWon(engine::SpriteAssets::Load("Art/Fishing/MessageInBottle"), 0, 1, [this] { done = true; });
    // The argument includes inactive objects, so the window is found whether or not it is showing.
    BottleWindow* bottle = engine::FindObjectOfType<BottleWindow>(true);
    ASSERT_NE(bottle, nullptr);
    EXPECT_TRUE(bottle->IsOpen());
    StepSeconds(1);
    // Time alone does not finish the sequence; the bottle has to be closed.
    EXPECT_FALSE(done);
    bottle->CloseMessageInBottleWindow();
    ASSERT_TRUE(StepUntil([&] { return done; }, 2));
    EXPECT_EQ(player->Coins, coins);
    EXPECT_EQ(FishIds(), fish);
    EXPECT_EQ(player->AchievementProgress.get("CATCH_5_FISH"), nullptr);
    EXPECT_FALSE(results->finalScorePopUp->activeSelf());
}

TEST_F(CatchResultsTest, TheRisingCatchGoesWhenItHasFaded) {
    Won("GoldfishRedStriped_0", 1);
    Step();
    GameObject* rising = GameObject::Find("RisingCatch");
    ASSERT_NE(rising, nullptr);
    // The height is copied out because the object moves on and is later destroyed.
    const float y = rising->transform()->position().y;
    StepSeconds(1);
    EXPECT_GT(rising->transform()->position().y, y + 0.9f);
    // About 2.1 seconds after the first look, the object must be gone from the scene, not merely
    // transparent.
    StepSeconds(1.1f);
    EXPECT_EQ(GameObject::Find("RisingCatch"), nullptr);
}

TEST_F(CatchResultsTest, TheCaughtFishWindowWaitsForTheRankUp) {
    // Five owned variants: rank 3; the catch makes six, rank 4.
    int i = 0;
    for (const std::string& type : Config::AllFishTypes()) {
        // Goldfish are skipped so that the catch below is a new variant and really raises the
        // count from five to six.
        if (type.rfind("Goldfish", 0) == 0 || i >= 5) continue;
        player->FishCollectionStates.insert_or_assign(type, Config::FishCollectionData(Config::FishCollectionState::Owned, "river"));
        ++i;
    }
    // Replaces the 12 that OpenScene sets to keep celebrations away; with that value left in place
    // the step from 3 to 4 would not be a rise.
    RankUpManager::Ensure()->StoreLastKnownRank();
    ASSERT_EQ(RankUpManager::Instance()->lastKnownRank, 3);
    Won("GoldfishRedStriped_0", 1);
    // Lands inside the celebration. The window is still closed at 6.4 seconds and has to open by
    // about 8.4, whereas without a rank-up the other tests see it within 3.
    StepSeconds(2.4f);
    EXPECT_TRUE(RankUpManager::Instance()->IsAnimating());
    StepSeconds(4);
    EXPECT_FALSE(Window().IsFishInfoWindowActive());  // still celebrating
    ASSERT_TRUE(StepUntil([&] { return Window().IsFishInfoWindowActive(); }, 2));
    EXPECT_FALSE(RankUpManager::Instance()->IsAnimating());
    EXPECT_EQ(RankUpManager::Instance()->lastKnownRank, 4);
}

TEST_F(CatchResultsTest, ChestsOpenOneByOneWithTwoTapsEachBeforeTheWindow) {
    Won("GoldfishRedStriped_0", 1, 2);
    ASSERT_TRUE(StepUntil([&] { return results->rewardBehaviour->IsOpen(); }, 3));
    const int coins = player->Coins;
    EXPECT_EQ(results->rewardBehaviour->rewardText->text(), "Tap to open");
    // Two chests take four taps: taps 0 and 2 open a chest, taps 1 and 3 move on, so chestOpen is
    // true after the even ones.
    for (int tap = 0; tap < 4; ++tap) {
        SCOPED_TRACE(tap);
        EXPECT_TRUE(results->rewardBehaviour->IsOpen());
        TapChest();
        if (tap == 0) Screenshot("chest_opening");
        EXPECT_EQ(results->rewardBehaviour->chestOpen, tap % 2 == 0);
        EXPECT_FALSE(Window().IsFishInfoWindowActive());
    }
    // The fourth tap closes the chest screen, and only then may the caught-fish window appear.
    EXPECT_FALSE(results->rewardBehaviour->IsOpen());
    (void)coins;
    ASSERT_TRUE(StepUntil([&] { return Window().IsFishInfoWindowActive(); }, 1));
}

// A closed chest says to tap it; an open one says how to go on, and a tap anywhere on the window
// goes on (not only on the picture), at every window shape.
TEST_F(CatchResultsTest, TheChestWindowSaysHowToOpenAndHowToGoOn) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(shape);
        // SetUp has already opened the scene for the first shape; the others need a fresh boot and
        // a fresh scene.
        if (w != 1280) {
            Boot(w, h);
            OpenScene();
        }
        // Bound inside the loop, after any reopening, since each scene has its own reward window.
        RewardBehaviour& rewards = *results->rewardBehaviour;
        Won("GoldfishRedStriped_0", 1, 1);
        ASSERT_TRUE(StepUntil([&] { return rewards.IsOpen(); }, 3));
        ASSERT_TRUE(rewards.captionPanel && rewards.continuePrompt);
        EXPECT_TRUE(rewards.captionPanel->activeInHierarchy());
        EXPECT_EQ(rewards.rewardText->text(), "Tap to open");
        EXPECT_FALSE(rewards.continuePrompt->activeInHierarchy());
        Screenshot("chest_closed_" + shape);
        TapChest();
        ASSERT_TRUE(rewards.chestOpen);
        EXPECT_NE(rewards.rewardText->text(), "Tap to open");
        EXPECT_TRUE(rewards.continuePrompt->activeInHierarchy());
        EXPECT_EQ(rewards.continuePrompt->GetComponentInChildren<engine::Text>()->text(), "Tap to continue");
        Screenshot("chest_opened_" + shape);
        // Under the title, away from the picture.
        const engine::Rect panel = rewards.RewardScreen->transform()->Find("Panel")->GetComponent<engine::RectTransform>()->worldRect();
        // A tenth of the way across and three quarters of the way along the panel's height: a
        // panel 400 wide starting at x 100 is tapped at x 140. Working from the panel's own
        // rectangle keeps the point valid at every shape.
        TapAt({panel.x + panel.width * 0.1f, panel.y + panel.height * 0.75f});
        EXPECT_FALSE(rewards.IsOpen());
    }
}

TEST_F(CatchResultsTest, ChestsGrantEveryKindOfRewardAndCoinsWhenAKindIsUsedUp) {
    for (const auto& [name, price] : Config::BackgroundPricesDict()) {
        (void)price;
        // Marks every priced background as not unlocked, so that chests have backgrounds left to
        // give.
        player->Backgrounds.insert_or_assign(name, Config::BackgroundData(false, false));
    }
    // Fixes the draws, so the same sixty rewards come up on each run. The counts checked after the
    // loop depend on this seed and on how many random values each chest uses.
    engine::Random::Seed(77);
    RewardBehaviour& rewards = *results->rewardBehaviour;
    std::map<Kind, int> kinds;
    bool finished = false;
    rewards.OpenChests(60, [&] { finished = true; });
    Step();
    for (int chest = 0; chest < 60; ++chest) {
        // Taken per chest so that a coin reward can be measured as the difference.
        const int coins = player->Coins;
        // The first click opens the chest and grants the reward, the second one after the switch
        // moves on, and the last chest's second click fires the callback.
        rewards.ChestClicked();
        ++kinds[rewards.lastKind];
        switch (rewards.lastKind) {
            case Kind::RodPart: EXPECT_TRUE(player->FishingGear.contains(rewards.lastReward)); break;
            case Kind::Background: EXPECT_TRUE(player->Backgrounds.get(rewards.lastReward)->IsUnlocked); break;
            case Kind::Decoration: {
                const auto& unlocked = player->shopDecorationsUnlocked;
                EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), rewards.lastReward), unlocked.end());
                const std::string base = RewardBehaviour::GetBaseDecorationType(rewards.lastReward);
                // Winning a decoration also brings the skins of its pearl version, where the base
                // type has one.
                if (const auto* pearls = Config::DecorationAttributesDict().get(base + "Pearls"))
                    for (const auto& [skin, p] : pearls->SkinPrices) {
                        (void)p;
                        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), base + "Pearls" + skin), unlocked.end());
                    }
                break;
            }
            case Kind::Head: EXPECT_TRUE(player->UnlockedHeads.contains(rewards.lastReward)); break;
            case Kind::Top: EXPECT_TRUE(player->UnlockedTops.contains(rewards.lastReward)); break;
            case Kind::Coins: {
                const int amount = player->Coins - coins;
                // Coin rewards are whole steps of 25, from 25 up to 300.
                EXPECT_EQ(amount % 25, 0);
                EXPECT_GE(amount, 25);
                EXPECT_LE(amount, 300);
                break;
            }
            case Kind::None: ADD_FAILURE() << "a chest gave nothing"; break;
        }
        rewards.ChestClicked();
    }
    EXPECT_TRUE(finished);
    for (Kind k : {Kind::RodPart, Kind::Background, Kind::Decoration, Kind::Coins}) EXPECT_GT(kinds[k], 0) << static_cast<int>(k);
    // Heads and tops are counted together, so the seed need not produce both.
    EXPECT_GT(kinds[Kind::Head] + kinds[Kind::Top], 0);
    // The prerequisites of the grips come first.
    for (const auto& [part, needs] : Config::RodComponentPrerequisites()) {
        // Only parts the player owns are checked: none may have been granted before everything it
        // requires.
        if (!player->FishingGear.contains(part)) continue;
        for (const std::string& need : needs) EXPECT_TRUE(player->FishingGear.contains(need)) << part;
    }

    // Everything of every kind owned: every chest gives coins.
    for (const auto& [name, part] : Config::RodComponentDict()) {
        (void)part;
        // From here each kind is used up in turn; a single item left locked in any of them could
        // still be drawn in place of coins.
        player->UnlockFishingGear(name);
    }
    for (auto& [name, bg] : player->Backgrounds) bg.IsUnlocked = true;
    while (auto dec = player->GetRandomUnlockedDecoration()) player->UnlockDecoration(*dec);
    for (const auto& [name, item] : Config::HeadCustomizationDict()) player->UnlockHead(name);
    for (const auto& [name, item] : Config::TopCustomizationDict()) player->UnlockTop(name);
    // Opened without a completion callback, which OpenChests has to accept.
    rewards.OpenChests(10, {});
    for (int chest = 0; chest < 10; ++chest) {
        rewards.ChestClicked();
        EXPECT_EQ(rewards.lastKind, Kind::Coins);
        rewards.ChestClicked();
    }
}

TEST_F(CatchResultsTest, TheWholeRareCollectionCompletesItsAchievement) {
    std::vector<std::string> rare;
    for (const auto& [key, row] : Config::FishAttributesDict())
        if (key.find("Unique") != std::string::npos) rare.push_back(key);
    // With a single rare fish the catch alone would complete the set, and the entries filled in
    // beforehand would prove nothing.
    ASSERT_GT(rare.size(), 1u);
    std::string last;
    for (const std::string& key : rare) {
        // Holds back the first rare fish that has a sprite, since that one must be caught for
        // real. Once it is chosen, all the others are marked as owned, with or without a sprite.
        if (Sprite(key + "_0") && last.empty()) {
            last = key;
            continue;
        }
        player->FishCollectionStates.insert_or_assign(key, Config::FishCollectionData(Config::FishCollectionState::Owned, "river"));
    }
    ASSERT_FALSE(last.empty());
    // Records the catch directly, without the popup or the window, so the achievement has to be
    // granted by the recording step itself.
    results->CatchFish(Sprite(last + "_0"));
    EXPECT_TRUE(player->HasAchievement("RARE_COLLECTOR"));
}

}  // namespace
