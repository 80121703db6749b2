// The fishing locations screen, reached by the tank's fishing button: stepping through the
// locations (at most one past the owned ones), buying one, choosing one (the controls slide away
// and the fishing scene opens there, once), back to the tank, and the first visit's hint.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Core/Save/PlayerData.h"
#include "game/LocationSwitcher.h"
#include "game/UI/CurrencyCounters.h"
#include "tests/game/TankTestWorld.h"

namespace {

using engine::GameObject;

// Plays the location screen through real taps and frame steps, then reads the outcome from its
// buttons and texts, the player's data and the stored save. A test sets up what the player owns
// and where they are before Enter, which loads the tank and taps through to the screen. Each
// helper looks the screen up afresh, so nothing is held across a scene change. Scene loads are
// recorded by name in loads_ from SetUp on, which lets a test count them.
class LocationSelectTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        // Needs the base SetUp first: the Persistent object is used without a null check, so it
        // has to exist by now.
        engine::GameObject::Find("Persistent")->AddComponent<SceneTransitionManager>();
        // The listener captures this fixture while the event is reached statically, so the token
        // is kept for TearDown to remove it before the fixture is gone.
        scenes_ = engine::SceneManager::sceneLoaded().Subscribe([this](const engine::Scene& scene) { loads_.push_back(scene.name); });
    }
    void TearDown() override {
        // Comes before the base teardown, so scene events raised there no longer reach loads_.
        engine::SceneManager::sceneLoaded().Unsubscribe(scenes_);
        TankFixture::TearDown();
    }

    // From the loaded tank through its fishing button.
    void Enter() {
        Loaded();
        TapUi("Btn Fishing");
        Step();
        // A failed ASSERT leaves only Enter; the calling test records the failure and runs on.
        ASSERT_EQ(Scene(), GameScenes::kLocationSelect);
    }
    std::string Scene() { return harness->engine().activeSceneName(); }
    // Dereferences the lookup, so it may be called only while the location scene is loaded.
    LocationSwitcher& Screen() { return *engine::FindObjectOfType<LocationSwitcher>(); }
    std::string Title() { return Screen().titleText->text(); }
    // Counts parents too: a button under a hidden panel is not shown, and neither is an empty
    // reference.
    bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    // False for a hidden button as well as for a visible one that is disabled, so
    // EXPECT_FALSE(Can(...)) accepts either.
    bool Can(const engine::Ref<engine::Button>& b) { return Shown(b) && b->interactable(); }
    std::string Picture() {
        auto* r = GameObject::Find("Background")->GetComponent<engine::SpriteRenderer>();
        // A missing sprite gives an empty name, which fails the comparison instead of crashing the
        // test.
        return r->sprite() ? r->sprite()->name() : "";
    }
    std::vector<std::string> loads_;

private:
    engine::Event<const engine::Scene&>::Token scenes_ = 0;
};

TEST_F(LocationSelectTest, ANewPlayerStartsAtTheRiverAndMayLookOneLocationAhead) {
    AssetManager::PreloadAllAssets();
    Enter();
    EXPECT_EQ(Title(), "RIVER");
    EXPECT_EQ(Picture(), "river_0");
    EXPECT_TRUE(Can(Screen().selectBtn));
    EXPECT_FALSE(Shown(Screen().buyButton));
    EXPECT_TRUE(Can(Screen().nxtBtn));
    EXPECT_FALSE(Can(Screen().prevBtn));

    // Sounds are compared with a count taken just before the tap, because the way here may already
    // have played the same one.
    const int clicks = Played("click1");
    Tap(Screen().nxtBtn);
    EXPECT_EQ(Played("click1"), clicks + 1);
    EXPECT_EQ(Title(), "LAKE");
    EXPECT_EQ(Picture(), "lake_0");
    EXPECT_FALSE(Shown(Screen().selectBtn));
    ASSERT_TRUE(Shown(Screen().buyButton));
    EXPECT_EQ(Screen().buyBtnText->text(), "1000");
    EXPECT_FALSE(Can(Screen().nxtBtn)) << "not past a location the player does not own";
    EXPECT_TRUE(Can(Screen().prevBtn));
    // The lake's own layers replaced the river's.
    for (const auto& layer : Screen().instantiatedElements) {
        ASSERT_TRUE(layer);
        // rfind with position 0 matches only at the start, so this is a prefix test: a name
        // beginning with "lake" gives 0, any other gives npos.
        EXPECT_EQ(layer->name().rfind("lake", 0), 0u) << layer->name();
    }
    // Without the size check an empty list would pass the loop above with nothing looked at.
    EXPECT_EQ(Screen().instantiatedElements.size(), 2u);

    Tap(Screen().prevBtn);
    EXPECT_EQ(Title(), "RIVER");
    EXPECT_TRUE(Can(Screen().selectBtn));
}

TEST_F(LocationSelectTest, BuyingTheLakeTakesItsPriceCountsTheUnlockAndSaves) {
    // One coin short of the price of 1000, the closest refusal; the exact price is tried further
    // down.
    player->Coins = 999;
    Enter();
    Tap(Screen().nxtBtn);
    const int errors = Played("error");
    engine::LogCapture log;
    Tap(Screen().buyButton);
    EXPECT_GT(Played("error"), errors) << "the counter shakes with the refusal";
    EXPECT_TRUE(log.Contains("Not enough money to buy location"));
    EXPECT_EQ(MessageText(), "Not enough coins: the lake costs 1000.");
    CloseMessage();
    EXPECT_EQ(player->Coins, 999);
    EXPECT_FALSE(player->IsLocationPurchased("lake"));
    EXPECT_TRUE(Shown(Screen().buyButton));

    // Exactly the price is enough, and 1000 - 1000 leaves 0.
    player->Coins = 1000;
    Tap(Screen().buyButton);
    EXPECT_EQ(player->Coins, 0);
    EXPECT_TRUE(player->IsLocationPurchased("lake"));
    EXPECT_TRUE(player->HasAchievement("UNLOCK_1_LOCATION"));
    EXPECT_TRUE(Can(Screen().selectBtn));
    EXPECT_FALSE(Shown(Screen().buyButton));
    EXPECT_TRUE(Can(Screen().nxtBtn)) << "the coast may now be looked at";
    Step();
    auto stored = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 0);
    // The stored list is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(stored->purchasedLocations);
    EXPECT_NE(std::find(stored->purchasedLocations->begin(), stored->purchasedLocations->end(), "lake"),
              stored->purchasedLocations->end());

    Tap(Screen().nxtBtn);
    EXPECT_EQ(Title(), "COAST");
    // The lake's 1000 is written out, while the coast's price is shortened to thousands. The
    // player has 0 coins here, so looking ahead costs nothing.
    EXPECT_EQ(Screen().buyBtnText->text(), "10k");
}

TEST_F(LocationSelectTest, WithEveryLocationOwnedOnlyTheJungleStopsTheWay) {
    // The river is left out, since a new player can already choose it without buying.
    for (const char* l : {"lake", "coast", "ocean", "jungle"}) player->purchasedLocations.insert(l);
    Enter();
    struct Row {
        const char* title;
        bool prev, next;
    };
    const Row rows[] = {{"RIVER", false, true}, {"LAKE", true, true}, {"COAST", true, true},
                        {"OCEAN", true, true},  {"JUNGLE", true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        EXPECT_EQ(Title(), r.title);
        EXPECT_TRUE(Can(Screen().selectBtn));
        EXPECT_EQ(Can(Screen().prevBtn), r.prev);
        EXPECT_EQ(Can(Screen().nxtBtn), r.next);
        // Each tap brings up the location the next row describes, four taps from river to jungle,
        // so the rows must stay in the screen's order.
        if (r.next) Tap(Screen().nxtBtn);
    }
}

TEST_F(LocationSelectTest, ChoosingSlidesTheControlsAwayAndOpensTheFishingSceneThereOnce) {
    player->purchasedLocations.insert("lake");
    player->purchasedLocations.insert("coast");
    player->currentLocationName = "coast";
    Enter();
    EXPECT_EQ(Title(), "COAST") << "it opens on the player's location";
    Step();
    const auto saved = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(saved);
    // Memory now says river while the screen still shows the coast, so "coast" at the end can only
    // come from the choice itself.
    player->currentLocationName = "river";  // what the entry's save holds; choosing does not save
    const engine::Vector2 panelAt = Screen().currentLocationPanel->anchoredPosition();
    const engine::Vector2 selectAt = Screen().selectBtn->GetComponent<engine::RectTransform>()->anchoredPosition();
    // Drops the loads made by Enter, so the final comparison sees only what the choice caused.
    loads_.clear();

    Tap(Screen().selectBtn);
    Tap(Screen().selectBtn);  // a second tap during the slide does nothing
    EXPECT_EQ(Scene(), GameScenes::kLocationSelect) << "still sliding";
    // Short enough to catch the slide midway: the panel has moved towards larger x and the button
    // towards smaller y.
    StepSeconds(0.05f);
    EXPECT_GT(Screen().currentLocationPanel->anchoredPosition().x, panelAt.x);
    EXPECT_LT(Screen().selectBtn->GetComponent<engine::RectTransform>()->anchoredPosition().y, selectAt.y);
    // Gives up after 60 frames, so a scene that never opens fails the next line instead of hanging
    // the test.
    for (int i = 0; i < 60 && Scene() != GameScenes::kFishingScene; ++i) Step();
    EXPECT_EQ(Scene(), GameScenes::kFishingScene);
    EXPECT_EQ(player->currentLocationName, "coast");
    EXPECT_EQ(Played("click2"), 1);
    // Leaves time for a second load, had the second tap started one, to show up in loads_.
    StepSeconds(0.5f);
    EXPECT_EQ(loads_, std::vector<std::string>{GameScenes::kFishingScene}) << "one choice, one load";
    auto after = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->currentLocationName, saved->currentLocationName) << "no save on the way to fishing";
}

TEST_F(LocationSelectTest, AnUnknownLocationStartsAtTheRiverAndBackReturnsToTheTankWithASave) {
    // No location has this name, so the screen has to fall back to the river.
    player->currentLocationName = "moon";
    Enter();
    EXPECT_EQ(Title(), "RIVER");
    // Changed after entry, so finding 321 in the store proves that the way back saved; no earlier
    // save could hold it.
    player->Coins = 321;
    Tap(Screen().backButton);
    Step();
    EXPECT_EQ(Scene(), GameScenes::kTankScene);
    auto stored = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 321);
}

TEST_F(LocationSelectTest, TheFirstVisitsHintOkFishesAtTheRiver) {
    // True marks the hint as not yet seen. insert_or_assign also overwrites an existing entry,
    // which a plain insert would leave alone.
    player->FirstTimeActions.insert_or_assign("FirstTimeLocationSelect", true);
    Enter();
    GameObject* hint = GameObject::Find("FirstTimeLocationSelect");
    ASSERT_TRUE(hint);
    Tap(hint->transform()->Find("BtnOk")->gameObject());
    for (int i = 0; i < 60 && Scene() != GameScenes::kFishingScene; ++i) Step();
    EXPECT_EQ(Scene(), GameScenes::kFishingScene);
    EXPECT_EQ(player->currentLocationName, "river");
    EXPECT_FALSE(player->IsFirstTime("FirstTimeLocationSelect"));
}

// A new player's road: the tank's first hint leads here, and this screen's first hint on to fishing.
TEST_F(LocationSelectTest, ANewPlayersFirstTwoHintsLeadFromTheTankToFishingAtTheRiver) {
    player->FirstTimeActions.insert_or_assign("FirstTimeTank", true);
    player->FirstTimeActions.insert_or_assign("FirstTimeLocationSelect", true);
    Loaded();
    auto ok = [&](const char* hint) {
        GameObject* panel = GameObject::Find(hint);
        ASSERT_TRUE(panel) << hint;
        Tap(panel->transform()->Find("BtnOk")->gameObject());
    };
    ok("FirstTimeTank");
    for (int i = 0; i < 10 && Scene() != GameScenes::kLocationSelect; ++i) Step();
    ASSERT_EQ(Scene(), GameScenes::kLocationSelect);
    Step();
    ok("FirstTimeLocationSelect");
    for (int i = 0; i < 60 && Scene() != GameScenes::kFishingScene; ++i) Step();
    EXPECT_EQ(Scene(), GameScenes::kFishingScene);
    EXPECT_EQ(player->currentLocationName, "river");
}

// Pictures of every location at each window shape, the whole spot in view with its landmarks:
// build/screenshots/location_select_<location>_<size>.png.
TEST_F(LocationSelectTest, Pictures) {
    // The first pair is spelled out to fix the list's element type; the bare braces after it
    // convert to that.
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2560, 1080}, {720, 1280}}) {
        Boot(w, h);
        // Boot starts afresh at each size, so the component from SetUp and the player's data are
        // set up again.
        engine::GameObject::Find("Persistent")->AddComponent<SceneTransitionManager>();
        player->purchasedLocations.insert("lake");
        player->purchasedLocations.insert("coast");
        player->Coins = 12000;
        player->hooks.counter = CurrencyCounters::Write;  // the bar shows the coins
        AssetManager::PreloadAllAssets();
        Enter();
        for (const char* location : {"river", "lake", "coast", "ocean", "jungle"}) {
            SCOPED_TRACE(location);
            // Paging stops one past the owned coast, at the ocean, so the jungle is out of its
            // reach. Setting the location and loading the scene again opens each one directly.
            player->currentLocationName = location;
            ASSERT_TRUE(harness->LoadScene(GameScenes::kLocationSelect));
            Step();
            StepSeconds(0.3f);
            ExpectTheWholeSpotInView();
            // Gives names such as location_select_river_1280x720.
            Screenshot(std::string("location_select_") + location + "_" + std::to_string(w) + "x" + std::to_string(h));
        }
    }
}

}  // namespace
