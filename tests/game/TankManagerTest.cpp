// The tank scene builds the player's tank from the player state: fish of the tank on show with
// their species' components and pop-in, decorations on the floor, the background; switching
// tanks; and the handler that may never throw into the player state's load.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Decorations/DecInfo.h"
#include "game/Fish/Move.h"
#include "game/Fish/SpecialFishBehaviours/JellyBehaviour.h"
#include "game/Fish/SpecialFishBehaviours/PufferfishBehaviour.h"
#include "game/Fish/SpecialFishBehaviours/ShoalingBehaviour.h"
#include "game/Tanks/TankView.h"
#include "TankTestWorld.h"

using tanktest::TankFixture;

namespace {

class TankManagerTest : public TankFixture {};

// Puts fish and decorations of two tanks into the player state, loads, and compares the objects in
// the scene with the records. The records must be there before Loaded, which does the building.
TEST_F(TankManagerTest, SavedTankIsRebuiltAsSaved) {
    const std::string gold = AddFish("GoldfishRedStriped");
    const std::string jelly = AddFish("JellyBlueLightbody");
    const std::string puffer = AddFish("UniquePufferfish");
    // Belongs to tank 1, so it must have no object while tank 0 is shown: three fish are expected,
    // not four.
    const std::string elsewhere = AddFish("KoiRedLightbody", 1);
    const std::string castle = AddDec("CastleWhite", {1.5f, 0.75f, 0.6f}, 0, 2);
    const std::string shadow = AddDec("ShadowSmGrey", {-2, 0.1f, 0.9f}, 0, -1, 0.4f);
    AddDec("CastleWhite", {0, 0, 0.5f}, 1);
    player->OwnedTanks.insert_or_assign(0, Config::TankData("Pillars", "My First Tank"));
    Loaded();

    ASSERT_EQ(Live("Fish").size(), 3u);
    EXPECT_EQ(FishObject(elsewhere), nullptr);
    engine::GameObject* g = FishObject(gold);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "GoldfishRedStriped");
    EXPECT_NE(g->GetComponent<ShoalingBehaviour>(), nullptr);
    EXPECT_NE(g->GetComponent<engine::PolygonCollider2D>(), nullptr);  // the traced body
    // The depth is checked as a range, not a value: a fish may stand anywhere from 0.5 to 1.0.
    EXPECT_GE(g->transform()->position().z, 0.5f);
    EXPECT_LE(g->transform()->position().z, 1.0f);
    EXPECT_NE(FishObject(jelly)->GetComponent<JellyBehaviour>(), nullptr);
    EXPECT_NE(FishObject(puffer)->GetComponent<PufferfishBehaviour>(), nullptr);

    const auto decs = Live("Decorations");
    // Two of the three records; the castle added for tank 1 stays out.
    ASSERT_EQ(decs.size(), 2u);
    const float bottom = TankView::Bottom();
    for (engine::GameObject* d : decs) {
        const std::string uid = d->GetComponent<DecInfo>()->GetUID();
        const auto& rec = player->PlacedDecs.at(uid);
        EXPECT_EQ(d->name(), rec.DecName);
        EXPECT_FLOAT_EQ(d->transform()->position().x, rec.Pos.x);
        // The saved height counts from the tank floor, not from the world origin: the castle's
        // 0.75 puts it at bottom + 0.75, wherever the floor lies for this screen shape.
        EXPECT_FLOAT_EQ(d->transform()->position().y, bottom + rec.Pos.y);
        auto* r = d->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(r->sortingOrder(), rec.SortingOrder);
        EXPECT_FLOAT_EQ(r->color().a, uid == shadow ? 0.4f : 1.0f);  // only a shadow keeps its opacity
    }
    (void)castle;
    EXPECT_EQ(Tanks().currentBackgroundName, "Pillars");
    // Loading records nothing new.
    EXPECT_EQ(player->PlacedDecs.size(), 3u);
}

TEST_F(TankManagerTest, UnknownFishAndDecorationNamesAreSkippedWithAWarning) {
    engine::LogCapture log;
    // A name shaped like a path gets the same treatment as any unknown name: no fish.
    AddFish("../../Secrets");
    AddFish("Bogusfish");
    // Added after the two unknown names, to show that skipping one record does not end the loop
    // over the others.
    const std::string ok = AddFish("KoiRedLightbody");
    AddDec("NoSuchThingBlue", {0, 0, 0.5f});
    AddDec("CastlePurple", {0, 0, 0.5f});  // a known decoration in a skin it does not have
    AddDec("CastleWhite", {0, 0, 0.5f});
    Loaded();
    EXPECT_EQ(Live("Fish").size(), 1u);
    EXPECT_NE(FishObject(ok), nullptr);
    EXPECT_EQ(Live("Decorations").size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown fish type 'Bogusfish'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown decoration 'NoSuchThingBlue'"));
    // Skipping happens record by record. An error here would mean that a bad name had broken off
    // the whole set-up.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Error setting up tank"));
}

TEST_F(TankManagerTest, ABackgroundTheTablesDoNotKnowLeavesTheShownOne) {
    player->OwnedTanks.insert_or_assign(0, Config::TankData("../Fish/GoldfishRedStriped", "Odd"));
    engine::LogCapture log;
    Loaded();
    // No background had been shown before, so the name stays empty; the unknown one must not be
    // recorded as current.
    EXPECT_EQ(Tanks().currentBackgroundName, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load background sprite for '../Fish/GoldfishRedStriped'"));
    // Tank numbers may have gaps. With tank 5 owned, 4 still has to be looked up as a key and
    // found missing.
    player->OwnedTanks.insert_or_assign(5, Config::TankData("Ship", "Five"));
    Tanks().SwitchTanks(4);  // no record: a warning, the background stays
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tank 4 not found in ownedTanks dictionary. Using default background."));
}

TEST_F(TankManagerTest, NewFishPopInHalfASecondApartWithRisingPitch) {
    const std::string a = AddFish("GoldfishRedStriped", 0, true);
    // An old fish between the new ones appears at full size at once and takes no turn in the row
    // of pop-ins.
    const std::string old = AddFish("KoiRedLightbody");
    const std::string b = AddFish("GoldfishRedStriped", 0, true);
    const std::string c = AddFish("GoldfishRedStriped", 0, true);
    AddFish("GoldfishRedStriped", 1, true);  // waits in its own tank, but counts in the pitch
    Loaded();
    EXPECT_FLOAT_EQ(FishObject(old)->transform()->localScale().x, 1);
    for (const auto& uid : {a, b, c}) {
        EXPECT_FLOAT_EQ(FishObject(uid)->transform()->localScale().x, 0);
        // The mark is cleared when the fish is built, not when its animation ends, so it cannot
        // pop in again on a later load.
        EXPECT_FALSE(player->OwnedFish.at(uid).IsNew);
    }
    // The three pop-ins start at 0, 0.5 and 1 second, so two seconds cover the last one to its
    // end.
    StepSeconds(2);
    std::vector<float> pitches;
    for (const auto& p : Sounds().history())
        if (p.name == "MoveFish") pitches.push_back(p.pitch);
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    // The values fit 1 + 0.5 * i / (n - 1) with n = 4, which includes the new fish in tank 1. With
    // only the three shown here the second pitch would be 1.25.
    EXPECT_NEAR(pitches[1], 1.1667f, 1e-4);
    EXPECT_NEAR(pitches[2], 1.3333f, 1e-4);
    for (const auto& uid : {a, b, c}) EXPECT_NEAR(FishObject(uid)->transform()->localScale().x, 1, 1e-4);
    // With a single fish there are no steps to spread the pitch over, and the result must be plain
    // 1.
    EXPECT_EQ(TankManager::CalculatePitch(0, 1), 1.0f);
}

TEST_F(TankManagerTest, TheFishBackFromAMinigamePopsInOnceAndTheMarkIsGone) {
    const std::string back = AddFish("KoiRedLightbody");
    // The fish is not marked as new, so this key alone causes its pop-in. It has to be set before
    // loading.
    engine::PlayerPrefs::SetString("LastMiniGameFishUID", back);
    Loaded();
    EXPECT_FLOAT_EQ(FishObject(back)->transform()->localScale().x, 0);
    // Deleted during the load, so the next load does not play the pop-in again.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastMiniGameFishUID"));
    StepSeconds(0.8f);
    EXPECT_NEAR(FishObject(back)->transform()->localScale().x, 1, 1e-4);
    EXPECT_EQ(Played("MoveFish"), 1);
}

TEST_F(TankManagerTest, OnAFriendsTankNoFishPopsInAndNoNewMarkChanges) {
    const std::string uid = AddFish("KoiRedLightbody", 0, true);
    // Set before loading, because the choice between popping in and standing at full size is made
    // while the fish are built.
    Tanks().isVisitingFriend = true;
    Loaded();
    EXPECT_FLOAT_EQ(FishObject(uid)->transform()->localScale().x, 1);
    // The mark stays on the record, in contrast to the player's own tank, where building the fish
    // clears it.
    EXPECT_TRUE(player->OwnedFish.at(uid).IsNew);
}

TEST_F(TankManagerTest, SwitchTanksShowsTheOtherTanksFishOnly) {
    AddFish("GoldfishRedStriped", 0);
    AddFish("KoiRedLightbody", 0);
    const std::string other = AddFish("DiscusBlueStriped", 1);
    AddDec("CastleWhite", {0, 0, 0.5f}, 0);
    player->OwnedTanks.insert_or_assign(1, Config::TankData("Ship", "Second"));
    Loaded();
    ASSERT_EQ(Live("Fish").size(), 2u);
    player->Coins = 100;
    TapUi("SpawnFood");  // pellets go with the tank too
    // Makes sure there are pellets to remove; otherwise the check for no food after the switch
    // would prove nothing.
    ASSERT_FALSE(Live("Food").empty());
    // No frame is stepped before the checks, so the old tank's fish, decorations and pellets must
    // count as gone when this call returns.
    Tanks().SwitchTanks(1);
    const auto fish = Live("Fish");
    ASSERT_EQ(fish.size(), 1u);
    EXPECT_EQ(fish[0]->GetComponent<FishInfo>()->uid, other);
    EXPECT_TRUE(Live("Decorations").empty());
    EXPECT_TRUE(Live("Food").empty());
    EXPECT_EQ(Tanks().currentBackgroundName, "Ship");
}

TEST_F(TankManagerTest, ASecondDataLoadedEventBuildsNothing) {
    AddFish("GoldfishRedStriped");
    Loaded();
    AddFish("KoiRedLightbody");
    Loaded();
    // Still one: two would mean that the second event built the newly added fish, and more that it
    // built the whole tank over again.
    EXPECT_EQ(Live("Fish").size(), 1u);
}

TEST_F(TankManagerTest, AFailingStepOfTheLoadedHandlerNeitherResetsTheGameNorStopsTheBuilding) {
    // Makes one step of the loaded handler throw, to see that the exception is caught there and
    // the steps after it still run.
    TankManager::hooks().currentRank = []() -> int { throw std::runtime_error("rank service gone"); };
    const std::string uid = AddFish("GoldfishRedStriped");
    // A recognisable amount: if the load fell back to a new game, this value and the fish record
    // would be gone.
    player->Coins = 777;
    engine::LogCapture log;
    // Through the real load: a throw reaching it would start a new game over the record.
    player->LoadPlayerData(std::make_shared<PlayerData>(*player, false));
    Step();
    EXPECT_EQ(player->Coins, 777);
    EXPECT_TRUE(player->OwnedFish.contains(uid));
    EXPECT_NE(FishObject(uid), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rank service gone"));
}

TEST_F(TankManagerTest, LastTankNumberOpensThatTankAndIsDeleted) {
    // Written before the scene is loaded, since the opening scene reads it to choose its tank.
    engine::PlayerPrefs::SetInt("LastTankNumber", 1);
    harness->LoadScene(GameScenes::kTankScene);
    Step();
    const std::string uid = AddFish("KoiRedLightbody", 1);
    // Same species in the default tank, so only the uid shows which tank's fish was built.
    AddFish("KoiRedLightbody", 0);
    Loaded();
    EXPECT_EQ(Tanks().currentTankNumber, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastTankNumber"));
    ASSERT_EQ(Live("Fish").size(), 1u);
    EXPECT_NE(FishObject(uid), nullptr);
}

TEST_F(TankManagerTest, BreedingPartnerIsPlacedWithinTheLeash) {
    const std::string a = AddFish("GoldfishRedStriped");
    const std::string b = AddFish("GoldfishBlueStriped");
    player->BreedingData.insert_or_assign(0, Config::BreedingData(a, b, tanktest::HoursAgo(0), std::nullopt, 50));
    Loaded();
    const engine::Vector3 pa = FishObject(a)->transform()->position();
    const engine::Vector3 pb = FishObject(b)->transform()->position();
    // The distance is taken in two dimensions, so a difference in depth does not count. The small
    // allowance covers float rounding.
    EXPECT_LE(engine::Vector2::Distance(pa, pb), 2.0f + 1e-4f);
    // Keeping the partner near must not push it out of the tank, so its position is checked
    // against the tank's edges as well.
    EXPECT_LE(std::abs(pb.x), TankView::HalfWidth());
    EXPECT_LE(std::abs(pb.y), TankView::HalfHeight());
}

TEST_F(TankManagerTest, AFishMadeWhileTheCameraIsZoomedKeepsTheRestingBoundsAndDecorationsTheRestingFloor) {
    Loaded();
    engine::Camera* cam = engine::Camera::main();
    // Zoomed in and moved off centre: bounds taken from the camera now would be too small and in
    // the wrong place. The expected values come from the resting view.
    cam->SetOrthographicSize(1.5f);
    cam->transform()->SetPosition(engine::Vector3(2, 1, -10));
    // Added after loading, yet it gets an object without a reload, so this covers the path for
    // single fish and not the building of a whole tank.
    player->AddAndPlaceFish("late", "Late", 0, 1, "KoiRedLightbody", true);
    Step();
    engine::GameObject* fish = FishObject("late");
    ASSERT_NE(fish, nullptr);
    Move* move = fish->GetComponent<Move>();
    EXPECT_FLOAT_EQ(move->screenBounds.x, TankView::HalfWidth());
    EXPECT_FLOAT_EQ(move->screenBounds.y, TankView::HalfHeight());
    const engine::Vector3 p = fish->transform()->position();
    // New fish are placed at least one unit inside the resting edges.
    EXPECT_LE(std::abs(p.x), TankView::HalfWidth() - 1 + 1e-4f);
    EXPECT_LE(std::abs(p.y), TankView::HalfHeight() - 1 + 1e-4f);
    // The reverse of the conversion used on loading: a world height of bottom + 0.5 is stored as
    // 0.5, and must be even though the camera has moved.
    player->AddDecoration("d", "CastleWhite", 0, {0, TankView::Bottom() + 0.5f, 0.7f}, 0, 1);
    EXPECT_FLOAT_EQ(player->PlacedDecs.at("d").Pos.y, 0.5f);
}

}  // namespace

namespace {

class TankScreenTest : public TankFixture {};

// Buttons whose screens come later click and do nothing else; once a screen fills its slot,
// the tap reaches it.
TEST_F(TankScreenTest, NavigationButtonsReachTheirScreensSlots) {
    AddFish("KoiRedLightbody");
    Loaded();
    // (The settings window and the tank switcher are there already: the scene fills their slots.)
    // The shop's and decorator mode's slots are emptied: here only the buttons' routing is under
    // test, their screens have tests of their own.
    for (auto slot :
         {&TankNavigation::openShop, &TankNavigation::toggleDecoratorMode, &TankNavigation::openFriends,
          &TankNavigation::openCollection, &TankNavigation::openCompletion, &TankNavigation::openAchievements})
        Navigation().*slot = nullptr;
    const char* buttons[] = {"BtnShop",      "BtnCollection", "BtnMiniGames",  "BtnFriends",
                             "BtnTankSwitcher", "BtnDecorator", "BtnCompletion", "BtnAchievements"};
    for (const char* b : buttons)
        if (std::string(b) != "BtnTankSwitcher") TapUi(b);
    // Seven of the eight buttons: the tank switcher is left out because its slot is still filled
    // here. A button with an empty slot plays its click all the same.
    EXPECT_EQ(Played("click1"), 7);
    EXPECT_EQ(Live("Fish").size(), 1u);
    std::vector<std::string> opened;
    // The slots now get handlers that only note a name. They hold a reference to the local list,
    // so the taps have to come while it is alive.
    auto& nav = Navigation();
    nav.openShop = [&] { opened.push_back("shop"); };
    nav.openCollection = [&] { opened.push_back("collection"); };
    nav.openMiniGames = [&] { opened.push_back("minigames"); };
    nav.openFriends = [&] { opened.push_back("friends"); };
    nav.openTankSwitcher = [&] { opened.push_back("tanks"); };
    nav.toggleDecoratorMode = [&] { opened.push_back("decorator"); };
    nav.openCompletion = [&] { opened.push_back("completion"); };
    nav.openAchievements = [&] { opened.push_back("achievements"); };
    for (const char* b : buttons) TapUi(b);
    // The order is that of the buttons array, so two buttons wired to each other's slots would
    // show up, as would a tap that fires twice.
    EXPECT_EQ(opened, (std::vector<std::string>{"shop", "collection", "minigames", "friends", "tanks", "decorator",
                                                "completion", "achievements"}));
}

}  // namespace
