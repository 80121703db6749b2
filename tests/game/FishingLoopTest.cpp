// The fishing loop through the real scene and pointer: casting only once the boat is in, the bite
// and the hook tap in time or too late, missed bites looping with the float on one rest point,
// cancelling by a new press, full tanks, the hooked hints and the game's time scale, the catch
// choice, and the round's end back to the tank with the coins and the save.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Save/PlayerData.h"
#include "game/UI/HintManager.h"
#include "tests/game/FishingTestWorld.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Time;
using engine::TouchPhase;
using engine::Vector3;

class FishingLoopTest : public fishtest::FishingFixture {
protected:
    // Fills every owned tank to `perTank` fish.
    void FillTanks(int perTank) {
        player->OwnedFish.clear();
        for (const auto& [number, tank] : player->OwnedTanks) {
            (void)tank;
            for (int i = 0; i < perTank; ++i) AddFish("GuppyBluePlain", number);
        }
    }
    void TapHintOk(const std::string& key) {
        GameObject* hint = HintPanel(key);
        ASSERT_NE(hint, nullptr) << key;
        ASSERT_TRUE(hint->activeInHierarchy()) << key;
        Tap(hint->transform()->Find("BtnOk")->gameObject());
    }
    GameObject* HintPanel(const std::string& key) {
        HintManager* hints = HintManager::Instance();
        if (!hints) return nullptr;
        engine::Transform* root = hints->transform()->Find("Hints");
        engine::Transform* panel = root ? root->Find(key) : nullptr;
        return panel ? panel->gameObject() : nullptr;
    }
    // Hooks the next bite and lets the hand-over run.
    void HookNextBite() {
        ASSERT_TRUE(WaitForBite());
        Press();
        Release();
        ASSERT_TRUE(Manager()->IsFishHooked());
    }
    size_t OwnedCount() const { return player->OwnedFish.size(); }
};

// The road a player takes: the tank's fishing button, the location screen, the next spot, "FISH
// HERE", and the fishing scene opens at that spot.
TEST_F(FishingLoopTest, TanksFishingButtonLeadsToTheSceneAtTheChosenSpot) {
    player->PurchaseLocation("lake");
    player->currentLocationName = "river";
    TapUi("Btn Fishing");
    ASSERT_TRUE(StepUntil([&] { return harness->engine().activeSceneName() == "LocationSelect"; }, 3));
    StepSeconds(1);
    TapUi("BtnNext");
    StepSeconds(0.5f);
    TapUi("BtnSelect");
    ASSERT_TRUE(StepUntil([&] { return harness->engine().activeSceneName() == GameScenes::kFishingScene; }, 5));
    Step();
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(player->currentLocationName, "lake");
    EXPECT_EQ(GameObject::Find("Background")->GetComponent<engine::SpriteRenderer>()->sprite()->name(), "lake_0");
    ASSERT_TRUE(StepUntil([&] { return Manager()->IsBoatAnimFinished(); }, 3));
    Cast();
}

TEST_F(FishingLoopTest, FishButtonCastsOnlyOnceTheBoatHasArrived) {
    Open("river");
    StepSeconds(1.5f);
    TapWater();
    EXPECT_FALSE(Manager()->IsFishing());
    EXPECT_EQ(Played("castline"), 0);
    ASSERT_TRUE(StepUntil([&] { return Manager()->IsBoatAnimFinished(); }, 1));
    TapWater();
    EXPECT_TRUE(Manager()->IsFishing());
    EXPECT_EQ(Played("castline"), 1);
    // The line is out: no second cast, and the way out is shut until the round ends.
    for (const char* name : {"FishBtn", "BtnTank", "BtnBack"}) EXPECT_FALSE(ButtonNamed(name)->interactable()) << name;
    TapWater();
    EXPECT_EQ(Played("castline"), 1);
}

TEST_F(FishingLoopTest, EquippedTackleSetsTheBiteWaitAndTheCatchFactors) {
    struct Case {
        const char* tackle;
        float maxWait, unique, jelly, angel;
    };
    for (const Case& c : {Case{"Basic Tackle", 10, 1, 1, 1}, Case{"Enticing Tackle", 5, 1, 1, 1},
                          Case{"Specialty Tackle", 10, 1.5f, 1, 1}, Case{"Jelly Tackle", 10, 1, 2, 1},
                          Case{"Angelfish Tackle", 10, 1, 1, 2}}) {
        SCOPED_TRACE(c.tackle);
        player->SetRodConfiguration("Makeshift Grip", "Makeshift Blank", c.tackle);
        Open("ocean");
        EXPECT_EQ(Manager()->MaxBiteWaitTime(), c.maxWait);
        EXPECT_EQ(Manager()->UniqueFishMultiplier(), c.unique);
        EXPECT_EQ(Manager()->JellyCatchMultiplier(), c.jelly);
        EXPECT_EQ(Manager()->AngelfishCatchMultiplier(), c.angel);
    }
    // With the Enticing Tackle each bite comes 1 to 5 s after the 1 s settle: from the cast, and
    // after each missed bite (1 s to react, 0.1 s, 0.5 s, then the settle).
    player->SetRodConfiguration("Makeshift Grip", "Makeshift Blank", "Enticing Tackle");
    Open("ocean");
    ASSERT_TRUE(StepUntil([&] { return Manager()->IsBoatAnimFinished(); }, 3));
    Cast();
    float from = Time::time(), lead = 1;
    for (int bite = 0; bite < 6; ++bite) {
        SCOPED_TRACE(bite);
        ASSERT_TRUE(WaitForBite(8));
        const float wait = Time::time() - from - lead;
        EXPECT_GE(wait, 1 - 0.05f);
        EXPECT_LE(wait, 5 + 0.05f);
        from = Time::time();
        lead = 1 + 0.1f + 0.5f + 1;
        ASSERT_TRUE(StepUntil([&] { return !Biting(); }, 1.2f));
    }
}

TEST_F(FishingLoopTest, TapWithinTheReactionTimeHooksALaterOneMisses) {
    struct Case {
        float afterBite;
        bool hooked;
    };
    for (const Case c : {Case{0, true}, Case{0.5f, true}, Case{0.9f, true}, Case{1.05f, false}, Case{1.4f, false}}) {
        SCOPED_TRACE(c.afterBite);
        OpenArrived("river");
        Cast();
        ASSERT_TRUE(WaitForBite());
        const int lost = Played("LoseSound"), hooked = Played("hooked"), casts = Played("castline");
        if (c.afterBite > 0) StepSeconds(c.afterBite);
        Press();
        Release();
        StepSeconds(0.2f);
        EXPECT_EQ(Manager()->IsFishHooked(), c.hooked);
        if (c.hooked) {
            EXPECT_EQ(Played("hooked"), hooked + 1);
            EXPECT_TRUE(ReelIn()->GameInProgress());
            EXPECT_FALSE(Manager()->IsFishing());
            EXPECT_EQ(GameObject::Find("Tackle(Clone)"), nullptr);
        } else {
            // The miss goes straight into a new wait: the line stays out, no new cast.
            EXPECT_TRUE(StepUntil([&] { return Played("LoseSound") > lost; }, 1));
            EXPECT_TRUE(Manager()->IsFishing());
            EXPECT_FALSE(ReelIn()->GameInProgress());
            ASSERT_TRUE(WaitForBite());
            EXPECT_EQ(Played("castline"), casts);
        }
    }
}

TEST_F(FishingLoopTest, TenMissedBitesKeepTheFloatOnTheCastPoint) {
    OpenArrived("coast");
    Cast();
    const Vector3 cast = Pos("CastPoint");
    for (int miss = 0; miss < 10; ++miss) {
        SCOPED_TRACE(miss);
        ASSERT_TRUE(WaitForBite());
        EXPECT_EQ(Manager()->originalTacklePosition.x, cast.x);
        EXPECT_EQ(Manager()->originalTacklePosition.y, cast.y);
        const Vector3 end = Pos("LineAttachPoint2");
        EXPECT_NEAR(end.x, cast.x, 1e-5f);
        EXPECT_LE(std::fabs(end.y - cast.y), 0.1f + 1e-5f);
        ASSERT_TRUE(StepUntil([&] { return !Biting(); }, 1.2f));
    }
    EXPECT_EQ(Played("castline"), 1);
    EXPECT_GE(Played("LoseSound"), 9);
    EXPECT_TRUE(Manager()->IsFishing());
}

TEST_F(FishingLoopTest, NewPressDuringTheWaitCancelsARestingFingerHooksAtTheBite) {
    OpenArrived("lake", 3);
    Cast();
    StepSeconds(1.5f);  // inside the wait
    Press();
    EXPECT_EQ(Played("LoseSound"), 1);
    EXPECT_EQ(GameObject::Find("Rod"), nullptr);
    EXPECT_TRUE(ButtonNamed("BtnTank")->interactable());
    Release();  // released over the fish button, within the 0.1 s the line still counts as out
    EXPECT_FALSE(Manager()->IsFishing() && Played("castline") > 1);
    StepSeconds(0.2f);
    EXPECT_FALSE(Manager()->IsFishing());
    EXPECT_EQ(Played("castline"), 1);

    // A finger put down before the wait and held through it never cancels; it hooks the bite.
    Cast();
    StepSeconds(0.3f);
    Input::InjectTouch(7, TouchPhase::Began, Centre());
    Step();
    const int lost = Played("LoseSound");
    // Hooked in the very frame of the bite.
    ASSERT_TRUE(StepUntil([&] { return Played("bitealert") == 1; }, 5));
    EXPECT_TRUE(Manager()->IsFishHooked());
    EXPECT_EQ(Played("LoseSound"), lost);
    Input::InjectTouch(7, TouchPhase::Ended, Centre());
    Step();
}

TEST_F(FishingLoopTest, FullTanksOnlyShowTheMessageAndKeepAWayToTheTank) {
    struct Case {
        int perTank;
        bool casts;
    };
    for (const Case c : {Case{19, true}, Case{20, false}}) {
        SCOPED_TRACE(c.perTank);
        player->OwnedTanks.insert_or_assign(1, Config::TankData("Ship", "Second"));
        FillTanks(20);
        for (int i = 0; i < 20 - c.perTank; ++i) player->OwnedFish.erase(player->OwnedFish.begin()->first);
        // A beginner, whose tank and back buttons are hidden until the first catch is kept.
        player->FirstTimeActions.insert_or_assign(FirstTimeActionKeys::FirstTimeFishCaught, true);
        const int errors = Played("error");
        OpenArrived("river");
        EXPECT_FALSE(ButtonNamed("BtnTank"));
        TapWater();
        EXPECT_EQ(Manager()->IsFishing(), c.casts);
        auto* message = GameObject::Find("TanksFullMsg")->GetComponent<engine::CanvasGroup>();
        EXPECT_EQ(message->alpha(), c.casts ? 0 : 1);
        EXPECT_EQ(Played("error") - errors, c.casts ? 0 : 1);
        if (!c.casts) {
            Screenshot("fishing_tanks_full");
            EXPECT_TRUE(ButtonNamed("BtnTank") && ButtonNamed("BtnTank")->interactable());
            Tap(GameObject::Find("TanksFullMsg")->transform()->Find("Panel/BtnOk")->gameObject());
            EXPECT_EQ(message->alpha(), 0);
        }
    }
}

TEST_F(FishingLoopTest, FirstHookFreezesTheGameUntilBothHintsAreClosed) {
    player->FirstTimeActions.insert_or_assign(FirstTimeActionKeys::FirstTimeFishHooked, true);
    player->FirstTimeActions.insert_or_assign(FirstTimeActionKeys::FirstTimeClickHint, true);
    OpenArrived("river");
    Cast();
    HookNextBite();
    EXPECT_EQ(Time::timeScale(), 0);
    StepSeconds(2);
    EXPECT_FALSE(ReelIn()->GameInProgress());  // the hand-over waits on game time
    Screenshot("fishing_hint_hooked");
    TapHintOk(FirstTimeActionKeys::FirstTimeFishHooked);
    EXPECT_EQ(Time::timeScale(), 0);
    TapHintOk(FirstTimeActionKeys::FirstTimeClickHint);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(player->IsFirstTime(FirstTimeActionKeys::FirstTimeFishHooked));
    EXPECT_TRUE(StepUntil([&] { return ReelIn()->GameInProgress(); }, 0.5f));
}

TEST_F(FishingLoopTest, AMissingHintPanelNeverFreezesTheGame) {
    player->FirstTimeActions.insert_or_assign(FirstTimeActionKeys::FirstTimeFishHooked, true);
    GameObject* panel = HintPanel(FirstTimeActionKeys::FirstTimeFishHooked);
    ASSERT_NE(panel, nullptr);
    engine::DestroyImmediate(panel);
    OpenArrived("river");
    Cast();
    HookNextBite();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(StepUntil([&] { return ReelIn()->GameInProgress(); }, 0.5f));
    EXPECT_TRUE(StepUntil([&] { return !ReelIn()->GameInProgress(); }, 3));
}

// 10,000 draws through the scene's own choice (the real fish sprites, the generator reseeded):
// each species' share within 1.5 points of its weight's, a bottle in about 1 of 200.
TEST_F(FishingLoopTest, CatchChoiceFollowsTheWeightsOfTheLocationAndTheTackle) {
    struct Case {
        const char* location;
        const char* tackle;
        std::map<std::string, double> weights;  // by species; rare fish together as "Unique"
    };
    const Case cases[] = {
        {"river", "Basic Tackle", {{"Goldfish", 1}, {"Guppy", 1}, {"Carp", 1}, {"Unique", 0.04}}},
        {"coast", "Jelly Tackle",
         {{"Shrimp", 1}, {"Jelly", 2}, {"Clownfish", 1}, {"Discus", 1}, {"Herring", 1}, {"Octopus", 1}, {"Unique", 0.03}}},
        {"ocean", "Angelfish Tackle",
         {{"Jelly", 1}, {"Clownfish", 1}, {"Discus", 1}, {"Angel", 2}, {"Octopus", 1}, {"Unique", 0.07}}},
        {"jungle", "Specialty Tackle", {{"Discus", 1}, {"Angel", 1}, {"Koi", 0.1}, {"Arapaima", 0.1}, {"Unique", 0.09}}},
    };
    constexpr int kDraws = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        player->SetRodConfiguration("Makeshift Grip", "Makeshift Blank", c.tackle);
        OpenArrived(c.location);
        engine::Random::Seed(20);
        std::map<std::string, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            auto sprite = Manager()->SelectFishWithProbability();
            ASSERT_NE(sprite, nullptr);
            const std::string type = Utility::RemoveNumbers(sprite->name());
            ASSERT_TRUE(type == "MessageInBottle" || CatchSelector::IsFishValidForLocation(sprite->name(), c.location))
                << type;
            ++counts[type == "MessageInBottle" ? type
                     : type.rfind("Unique", 0) == 0 ? "Unique"
                                                    : Utility::GetFishType(type)];
        }
        double total = 0;
        for (const auto& [species, w] : c.weights) total += w;
        for (const auto& [species, w] : c.weights) {
            const double expected = (1 - 0.005) * w / total;
            EXPECT_NEAR(counts[species] / double(kDraws), expected, 0.015) << species;
        }
        EXPECT_NEAR(counts["MessageInBottle"], 50, 30);
    }
}

// A spot where no fish lives (a location name the tables do not know): the hook finds nothing to
// reel in, and the player gets the buttons back instead of a line that never bites again.
TEST_F(FishingLoopTest, AHookWithNothingToCatchGivesTheButtonsBack) {
    OpenArrived("atlantis");
    Manager()->catchSelector.messageInBottleChance = 0;
    engine::LogCapture log;
    Cast();
    HookNextBite();
    StepSeconds(0.2f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No fish to catch at atlantis"));
    EXPECT_FALSE(Manager()->IsFishing());
    EXPECT_FALSE(ReelIn()->GameInProgress());
    EXPECT_TRUE(ButtonNamed("FishBtn")->interactable());
    EXPECT_EQ(GameObject::Find("Rod"), nullptr);
}

TEST_F(FishingLoopTest, SecretsAndTheBeginnerComeBeforeTheDraw) {
    struct Case {
        const char* name;
        const char* location;
        std::function<void(Player&, FishingManager&)> arrange;
        const char* first;   // the first catch
        bool everyTime;      // and every catch after it
    };
    const Case cases[] = {
        {"costume", "coast",
         [](Player& p, FishingManager&) {
             p.CurrentCustomization.TopName = "NunRobe";
             p.CurrentCustomization.HeadName = "NunHood";
             p.SetRodConfiguration("Makeshift Grip", "Makeshift Blank", "Shiny Tackle");
         },
         "UniqueStripedbeakfish", true},
        {"beginner", "jungle",
         [](Player& p, FishingManager&) {
             p.FirstTimeActions.insert_or_assign(FirstTimeActionKeys::FirstTimeFishCaught, true);
         },
         "Goldfish", true},
        {"lake patience", "lake", [](Player&, FishingManager& m) { m.catchSelector.hasWaitedAtLake = true; },
         "UniqueBitterling", false},
        {"parrot", "jungle",
         [](Player&, FishingManager& m) {
             for (int i = 0; i < 5; ++i) m.OnParrotClicked();
         },
         "UniqueParrotfish", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->CurrentCustomization = Config::CharacterCustomizationData();
        player->SetRodConfiguration("Makeshift Grip", "Makeshift Blank", "Basic Tackle");
        player->MarkActionCompleted(FirstTimeActionKeys::FirstTimeFishCaught);
        engine::Random::Seed(5);
        OpenArrived(c.location);
        c.arrange(*player, *Manager());
        const std::string first = Utility::RemoveNumbers(Manager()->SelectFishWithProbability()->name());
        EXPECT_EQ(first.rfind(c.first, 0), 0u) << first;
        int again = 0;
        for (int i = 0; i < 200; ++i)
            again += Utility::RemoveNumbers(Manager()->SelectFishWithProbability()->name()).rfind(c.first, 0) == 0;
        if (c.everyTime)
            EXPECT_EQ(again, 200);
        else
            EXPECT_EQ(again, 0);
    }
}

TEST_F(FishingLoopTest, FifthParrotTapArmsItsSecretAndATapOnItNeverCasts) {
    OpenArrived("jungle");
    GameObject* parrot = GameObject::Find("JungleParrot(Clone)");
    ASSERT_NE(parrot, nullptr);
    auto* box = parrot->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const engine::Vector2 onParrot = ScreenOf(parrot->transform()->position() + Vector3(box->offset.x, box->offset.y, 0));
    for (int tap = 1; tap <= 5; ++tap) {
        TapAt(onParrot);
        EXPECT_EQ(Manager()->catchSelector.parrotClickCount, tap);
        EXPECT_EQ(Manager()->catchSelector.parrotEasterEggActive, tap == 5);
        EXPECT_FALSE(Manager()->IsFishing());
    }
    EXPECT_EQ(Played("Blue Energy Rise"), 1);
    EXPECT_EQ(Played("parrotSquawk"), 5);
}

// The minute runs whatever else is owned: the parrot's secret, once found, gates only the parrot.
class LakePatienceTest : public FishingLoopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LakePatienceTest, AMinuteAtTheLakeWithoutTouchingArmsThePatienceSecret) {
    if (GetParam()) player->UpdateFishCollectionState("UniqueParrotfish", Config::FishCollectionState::Owned);
    OpenArrived("lake");
    StepSeconds(50);
    Press();
    Release();  // a touch starts the minute again (and casts; the line being out changes nothing)
    EXPECT_LT(Manager()->lakeWaitingTime, 0.1f);
    StepSeconds(59);
    EXPECT_FALSE(Manager()->catchSelector.hasWaitedAtLake);
    StepSeconds(1.1f);
    EXPECT_TRUE(Manager()->catchSelector.hasWaitedAtLake);
    EXPECT_EQ(Played("Blue Energy Rise"), 1);
}

INSTANTIATE_TEST_SUITE_P(ParrotfishOwnedOrNot, LakePatienceTest, ::testing::Bool());

TEST_F(FishingLoopTest, AWonRoundIsSavedAndTheTankButtonReturnsWithTheCoinsAndTheFish) {
    player->Coins = 250;
    OpenArrived("river");
    const size_t before = OwnedCount();
    Cast();
    HookNextBite();
    ASSERT_TRUE(StepUntil([&] { return ReelIn()->GameInProgress(); }, 0.5f));
    ASSERT_TRUE(StepUntil([&] { return !ReelIn()->GameInProgress(); }, 3));
    Step();
    EXPECT_EQ(OwnedCount(), before + 1);
    EXPECT_TRUE(ButtonNamed("BtnTank")->interactable());
    EXPECT_EQ(GameObject::Find("Rod"), nullptr);
    // Saved at once: the file holds the catch.
    auto saved = SaveSystem::LoadLocalPlayer();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->fishDataList.has_value());
    EXPECT_EQ(saved->fishDataList->size(), before + 1);
    EXPECT_EQ(saved->coins, 250);

    TapUi("BtnTank");
    ASSERT_TRUE(StepUntil([&] { return harness->engine().activeSceneName() == GameScenes::kTankScene; }, 3));
    Step();
    EXPECT_EQ(player->Coins, 250);
    EXPECT_EQ(OwnedCount(), before + 1);
    saved = SaveSystem::LoadLocalPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->fishDataList->size(), before + 1);
}

// A beginner's first catch: a goldfish, then the first-catch lesson, whose closing shows the way
// to the tank (back stays off until the next round).
TEST_F(FishingLoopTest, TheFirstCatchKeptOpensTheWayToTheTank) {
    player->FirstTimeActions.insert_or_assign(FirstTimeActionKeys::FirstTimeFishCaught, true);
    OpenArrived("coast");
    EXPECT_EQ(ButtonNamed("BtnTank"), nullptr);
    EXPECT_EQ(ButtonNamed("BtnBack"), nullptr);
    const size_t before = OwnedCount();
    Cast();
    HookNextBite();
    ASSERT_TRUE(StepUntil([&] { return OwnedCount() == before + 1; }, 4));
    std::string caught;
    for (const auto& [uid, fish] : player->OwnedFish) caught = fish.Type;
    EXPECT_EQ(caught.rfind("Goldfish", 0), 0u) << caught;
    Step();
    TapHintOk(FirstTimeActionKeys::FirstTimeFishCaught);
    EXPECT_FALSE(player->IsFirstTime(FirstTimeActionKeys::FirstTimeFishCaught));
    ASSERT_NE(ButtonNamed("BtnTank"), nullptr);
    ASSERT_NE(ButtonNamed("BtnBack"), nullptr);
    EXPECT_TRUE(ButtonNamed("BtnTank")->interactable());
    EXPECT_FALSE(ButtonNamed("BtnBack")->interactable());
    TapUi("BtnTank");
    EXPECT_TRUE(StepUntil([&] { return harness->engine().activeSceneName() == GameScenes::kTankScene; }, 3));
}

TEST_F(FishingLoopTest, ALostRoundAddsNothingAndGivesTheButtonsBack) {
    OpenArrived("river");
    const size_t before = OwnedCount();
    Cast();
    HookNextBite();
    ASSERT_TRUE(StepUntil([&] { return ReelIn()->GameInProgress(); }, 0.5f));
    ReelIn()->win = false;
    ASSERT_TRUE(StepUntil([&] { return !ReelIn()->GameInProgress(); }, 3));
    Step();
    EXPECT_EQ(OwnedCount(), before);
    EXPECT_FALSE(Manager()->IsInPostFishingSequence());
    EXPECT_TRUE(ButtonNamed("FishBtn")->interactable());
    Cast();  // and the next round can start
}

// The finger that steers the reel-in bar is still down when a lost round ends; letting go of it is
// not a cast. The next tap is.
TEST_F(FishingLoopTest, APressHeldThroughTheEndOfALostRoundNeverCasts) {
    OpenArrived("river");
    Cast();
    HookNextBite();
    ASSERT_TRUE(StepUntil([&] { return ReelIn()->GameInProgress(); }, 0.5f));
    ReelIn()->win = false;
    Press();  // held on the water, as a player steering the bar
    ASSERT_TRUE(StepUntil([&] { return !ReelIn()->GameInProgress(); }, 3));
    Step(2);
    ASSERT_TRUE(ButtonNamed("FishBtn")->interactable());
    Release();
    Step();
    EXPECT_FALSE(Manager()->IsFishing()) << "a press from before the round's end never casts";
    Cast();
}

// While a result shows (the caught-fish window of the real game, here a result that keeps the
// catch unsaved and never closes), quitting from the fishing scene still saves it.
TEST_F(FishingLoopTest, QuittingDuringAResultKeepsTheCatch) {
    ReelInHooks::results() = [this](const ReelInOutcome& outcome, std::function<void()>) {
        if (outcome.won) player->AddCaughtFish(outcome.fish->name());
    };
    OpenArrived("river");
    const size_t before = OwnedCount();
    Cast();
    HookNextBite();
    ASSERT_TRUE(StepUntil([&] { return OwnedCount() == before + 1; }, 4));
    EXPECT_TRUE(Manager()->IsInPostFishingSequence());
    auto saved = SaveSystem::LoadLocalPlayer();
    EXPECT_TRUE(!saved || !saved->fishDataList || saved->fishDataList->size() == before);
    harness->engine().Quit();
    saved = SaveSystem::LoadLocalPlayer();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->fishDataList.has_value());
    EXPECT_EQ(saved->fishDataList->size(), before + 1);
}

TEST_F(FishingLoopTest, BackButtonLeavesForTheLocationScreenWithASave) {
    OpenArrived("ocean");
    player->Coins = 77;
    engine::LogCapture log;
    TapUi("BtnBack");
    Step();
    // The location screen, or (before it is built) the switcher's attempt to open it.
    EXPECT_TRUE(harness->engine().activeSceneName() == "LocationSelect" ||
                log.Contains(engine::LogLevel::Error, "Scene 'LocationSelect'"));
    auto saved = SaveSystem::LoadLocalPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->coins, 77);
    EXPECT_EQ(saved->currentLocationName, "ocean");
}

}  // namespace
