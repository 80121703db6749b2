// The rules of the player state's operations, run on the live component in a headless engine.

#include <gtest/gtest.h>

#include "PlayerTestWorld.h"
#include "engine/core/PlayerPrefs.h"
#include "game/Core/Data/Config.h"
#include "game/Utils/Helpers/Utility.h"

using FishCollectionState = Config::FishCollectionState;
using playertest::World;

namespace {

// Fish go straight into the map, so neither the tank limit nor tank ownership is checked. The tank
// number in the key keeps fish of different tanks apart; a second call for the same tank would
// reuse its keys, and emplace leaves existing entries as they are.
void FillTank(Player& p, int tank, int count) {
    for (int i = 0; i < count; ++i)
        p.OwnedFish.emplace("t" + std::to_string(tank) + "-" + std::to_string(i),
                            Config::OwnedFishData(tank, 1, "GoldfishRed", "n", "", "", "", false));
}

}  // namespace

TEST(PlayerOperationsTest, CaughtFishGoesToTheFirstOwnedTankWithRoom) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> ownedTanks;  // number, fish in it; in the order bought
        int expectedTank;
    };
    // A tank has room below 20 fish, and owned tanks are tried from the lowest number up. With
    // tank 0 full and only 0 and 2 owned, tank 1 is empty but skipped, so the fish goes to 2. When
    // no owned tank has room, or none is owned, it goes to tank 0.
    const Case cases[] = {
        {"room in tank 0", {{0, 3}, {1, 0}}, 0},
        {"tank 0 full, tank 1 has room", {{0, 20}, {1, 3}}, 1},
        {"every tank full: tank 0 beyond its limit", {{0, 20}, {1, 20}}, 0},
        {"no tanks owned: tank 0", {}, 0},
        {"19 fish still leave room", {{0, 19}}, 0},
        {"a tank not owned is never chosen", {{0, 20}, {2, 5}}, 2},
        {"the lowest number with room, whatever the order bought", {{2, 0}, {0, 3}}, 0},
        {"bought out of order, the lower one full", {{2, 0}, {0, 20}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps fish, collection states and save requests from leaking
        // into the next one.
        World w;
        Player& p = *w.player;
        p.currentLocationName = "lake";
        // The tanks are cleared so that the case's list is all the player owns, which the case
        // without tanks depends on.
        p.OwnedTanks.clear();
        for (const auto& [number, fish] : c.ownedTanks) {
            p.OwnedTanks.insert_or_assign(number, Config::TankData("Seabed", "Tank"));
            FillTank(p, number, fish);
        }
        const std::string uid = p.AddCaughtFish("GoldfishRedStriped_3");
        // The entry has to exist before at() is used, as at() throws for a missing key.
        ASSERT_TRUE(p.OwnedFish.contains(uid));
        const auto& fish = p.OwnedFish.at(uid);
        EXPECT_EQ(fish.TankNumber, c.expectedTank);
        EXPECT_EQ(uid.size(), 36u);
        // The caught name carries a suffix, and the stored type is the part before the underscore:
        // GoldfishRedStriped_3 becomes GoldfishRedStriped. The collection is keyed by that
        // shortened type too.
        EXPECT_EQ(fish.Type, "GoldfishRedStriped");
        EXPECT_TRUE(fish.IsNew);
        EXPECT_EQ(fish.WellbeingValue, 1);
        EXPECT_EQ(p.GetFishCollectionState("GoldfishRedStriped"), FishCollectionState::Owned);
        EXPECT_EQ(p.GetFishLastSeenLocation("GoldfishRedStriped"), "lake");
        // Catching a fish changes the state without asking for a save.
        EXPECT_FALSE(w.TakeSave());
    }
}

TEST(PlayerOperationsTest, NewFishIsHungryAndBoredAtOnce) {
    World w;
    DateTime::SetLocalOffsetForTests(60);
    // The fixed clock makes the exact comparison with 1000.0 possible, since no time passes
    // between the stamps. With the offset of 60 minutes, 12:00 universal time becomes 13:00+01:00
    // in the stored text.
    DateTime::SetNowForTests(DateTime(2025, 3, 1, 12, 0, 0, DateTimeKind::Utc));
    w.player->AddFish("a", "Bubbles", 0, 2, "GuppyBlue", false);
    const auto& fish = w.player->OwnedFish.at("a");
    DateTime fed, created;
    ASSERT_TRUE(Utility::TryParseAnyDate(fish.TimeLastFed, fed));
    ASSERT_TRUE(Utility::TryParseAnyDate(fish.CreationDate, created));
    // A new fish is given a last feeding 1000 hours before its creation, and the same stamp for
    // play, instead of a separate flag for being hungry or bored.
    EXPECT_EQ((created - fed).TotalHours(), 1000.0);
    EXPECT_EQ(fish.TimeLastPlayed, fish.TimeLastFed);
    EXPECT_EQ(fish.CreationDate, "2025-03-01T13:00:00.0000000+01:00");  // local time with its offset
}

TEST(PlayerOperationsTest, UnknownUidsAreReportedAndIgnored) {
    World w;
    // The capture has to exist before the calls, as it is what the warnings are looked up in.
    engine::LogCapture log;
    w.player->UpdateFish("nope", "n", 1, "t", "", "", "");
    w.player->UpdateDec("nope", "CastleWhite", 0, {0, 0, 0}, 1, 1);
    w.player->RemoveFish("nope");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Fish with UID nope does not exist in the dictionary."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dec with UID nope does not exist in the dictionary."));
    // An update must not create the entry it fails to find, which a lookup through operator[]
    // would do.
    EXPECT_TRUE(w.player->OwnedFish.empty());
    EXPECT_TRUE(w.player->PlacedDecs.empty());
}

TEST(PlayerOperationsTest, DecorationActiveStateStaysUnlessGiven) {
    World w;
    Player& p = *w.player;
    p.AddDecoration("d", "CastleWhite", 0, {1, 2, 3}, 4, 0.5f, true);
    // Leaving out the last argument keeps the active state while the other values are replaced.
    // RandomZPos goes from 3 to 7, the third number of the new position.
    p.UpdateDec("d", "CastleRed", 1, {5, 6, 7}, 8, 1.0f);
    const auto& dec = p.PlacedDecs.at("d");
    EXPECT_EQ(dec.IsActive, true);
    EXPECT_EQ(dec.DecName, "CastleRed");
    EXPECT_EQ(dec.RandomZPos, 7);
    // The same values are passed with an explicit false, so the flag is the only thing that can
    // change.
    p.UpdateDec("d", "CastleRed", 1, {5, 6, 7}, 8, 1.0f, false);
    EXPECT_EQ(p.PlacedDecs.at("d").IsActive, false);
}

TEST(PlayerOperationsTest, ShopUnlocksAndRandomDecorationPick) {
    World w;
    Player& p = *w.player;
    p.shopDecorationsUnlocked = {"SeagrassSmGreen"};
    const auto before = p.shopDecorationsUnlocked;
    engine::LogCapture log;
    // Unlocking a name already on the list leaves the list as it was, so no duplicate is added;
    // only a warning tells of it.
    p.UnlockDecoration("SeagrassSmGreen");
    EXPECT_EQ(p.shopDecorationsUnlocked, before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Decoration 'SeagrassSmGreen' is already unlocked!"));
    // Every pick is a coin item not yet offered; once all are offered there is none.
    for (int i = 0; i < 2000; ++i) {
        // The limit of 2000 rounds ends the loop even if the picks never run out, and the check
        // after the loop then fails instead of the test hanging.
        auto pick = p.GetRandomUnlockedDecoration();
        if (!pick) break;
        EXPECT_FALSE(pick->starts_with("CompletionStar"));
        for (const auto& [key, row] : Config::DecorationAttributesDict())
            if (row.Category == "DecsPearls") {
                // A decoration's name is a row's key followed by one of its skins, so the rest of
                // the name is looked up as well as the start. The starts_with test must come
                // first: substr throws when the key is longer than the pick.
                EXPECT_FALSE(pick->starts_with(key) && row.SkinPrices.contains(pick->substr(key.size()))) << *pick;
            }
        // Unlocking the pick takes it out of the next draw, which is what lets the loop reach the
        // point where nothing is left.
        p.UnlockDecoration(*pick);
    }
    EXPECT_FALSE(p.GetRandomUnlockedDecoration());
}

TEST(PlayerOperationsTest, CountedAndOneOffAchievementsUnlockOnce) {
    World w;
    Player& p = *w.player;
    struct Step {
        const char* what;
        void (*act)(Player&);
        const char* unlocked;  // expected newly unlocked id, or null
    };
    // The steps share one player and depend on their order. Catches add up to 4, 5 and 8 against a
    // need of 5, so only the second step unlocks. A counted id, or one the table lacks, cannot be
    // completed as a one-off.
    const Step steps[] = {
        {"4 of 5 catches", [](Player& q) { q.IncrementAchievementProgress("FISH_CAUGHT", 4); }, nullptr},
        {"the fifth catch unlocks", [](Player& q) { q.IncrementAchievementProgress("FISH_CAUGHT", 1); }, "CATCH_5_FISH"},
        {"past the need: no second unlock", [](Player& q) { q.IncrementAchievementProgress("FISH_CAUGHT", 3); }, nullptr},
        {"a one-off", [](Player& q) { q.CompleteComplexAchievement("TANK_TYCOON"); }, "TANK_TYCOON"},
        {"the one-off again", [](Player& q) { q.CompleteComplexAchievement("TANK_TYCOON"); }, nullptr},
        {"a counted id as a one-off", [](Player& q) { q.CompleteComplexAchievement("LINEMAN"); }, nullptr},
        {"an id the table lacks", [](Player& q) { q.CompleteComplexAchievement("AQUATIC_MOGUL"); }, nullptr},
        {"a kind nothing counts", [](Player& q) { q.IncrementAchievementProgress("COMPLEX", 10); }, nullptr},
    };
    size_t shown = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(p);
        if (s.unlocked) {
            // The size is asserted before back() is called, which is undefined on an empty list.
            // Requiring exactly one more entry also catches a double announcement.
            ASSERT_EQ(w.notifier->announced.size(), shown + 1);
            EXPECT_EQ(w.notifier->announced.back(), s.unlocked);
            EXPECT_TRUE(p.HasAchievement(s.unlocked));
            ++shown;
        }
        EXPECT_EQ(w.notifier->announced.size(), shown);
    }
    // The total is 4 + 1 + 3 = 8, so counting does not stop at the unlock. The one-off below is
    // recorded as completed without any progress entry.
    EXPECT_EQ(p.AchievementProgress.at("CATCH_5_FISH"), 8);  // progress keeps growing
    EXPECT_FALSE(p.AchievementProgress.contains("TANK_TYCOON"));
    EXPECT_EQ(p.GetCompletedAchievementsCount(), 2);
    EXPECT_FALSE(w.TakeSave());
}

TEST(PlayerOperationsTest, CollectionStatesAndCompletion) {
    World w;
    Player& p = *w.player;
    p.currentLocationName = "reef";
    struct Case {
        const char* type;
        FishCollectionState state;
        std::optional<std::string> location;
    };
    const Case cases[] = {
        {"KoiRed", FishCollectionState::Unseen, std::nullopt},  // a new entry without a place
        {"KoiBlue", FishCollectionState::Seen, "reef"},
        {"KoiPink", FishCollectionState::Owned, "reef"},
    };
    // Seen and Owned record the player's current location, while Unseen creates an entry with no
    // place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        p.UpdateFishCollectionState(c.type, c.state);
        EXPECT_TRUE(p.FishCollectionStates.contains(c.type));
        EXPECT_EQ(p.GetFishCollectionState(c.type), c.state);
        EXPECT_EQ(p.GetFishLastSeenLocation(c.type), c.location);
    }
    // A type with no entry gives the same answers as one recorded as Unseen, so only the map
    // itself can tell them apart.
    EXPECT_EQ(p.GetFishCollectionState("Never"), FishCollectionState::Unseen);
    EXPECT_EQ(p.GetFishLastSeenLocation("Never"), std::nullopt);
    // A state may go down again.
    p.UpdateFishCollectionState("KoiPink", FishCollectionState::Seen);
    // The unique count looks at states that are Owned at this moment, so lowering KoiPink, the
    // only one, brings it back to 0.
    EXPECT_EQ(p.GetUniqueFishCount(), 0);
    p.UpdateFishCollectionState("KoiPink", FishCollectionState::Owned);
    EXPECT_EQ(p.GetUniqueFishCount(), 1);

    // Completion counts the distinct types of the fish owned now, over every fish type.
    const float total = static_cast<float>(Utility::GetTotalFishTypes());
    // KoiPink is marked Owned in the collection, yet completion is 0 because no fish is in
    // OwnedFish. The two measures read different data.
    EXPECT_EQ(p.GetCompletionPercentage(), 0.0f);
    p.OwnedFish.emplace("a", Config::OwnedFishData(0, 1, "KoiRed", "a", "", "", "", false));
    p.OwnedFish.emplace("b", Config::OwnedFishData(0, 1, "KoiRed", "b", "", "", "", false));
    p.OwnedFish.emplace("c", Config::OwnedFishData(1, 1, "KoiBlue", "c", "", "", "", false));
    // Two KoiRed and one KoiBlue make two distinct types, not three. Removing the only KoiBlue
    // leaves one, so completion can fall again.
    EXPECT_FLOAT_EQ(p.GetCompletionPercentage(), 2 * 100.0f / total);
    p.RemoveFish("c");
    EXPECT_FLOAT_EQ(p.GetCompletionPercentage(), 100.0f / total);
}

TEST(PlayerOperationsTest, BackgroundAndRodOwnershipOnlyGainsFlags) {
    World w;
    Player& p = *w.player;
    // Starting backgrounds are cleared so that Cave and Ship really have no record and take the
    // path that creates one.
    p.Backgrounds.clear();
    p.Backgrounds.emplace("Locked", Config::BackgroundData(false, false));
    struct Case {
        const char* what;
        void (*act)(Player&);
        const char* name;
        bool unlocked, purchased;
    };
    // The cases run in order on one player, and the last needs the Ship bought in the second.
    // Buying without a record sets both flags, while buying an existing record sets only the
    // purchased one, so Locked ends up bought but not unlocked.
    const Case cases[] = {
        {"unlock without a record", [](Player& q) { q.UnlockBackground("Cave"); }, "Cave", true, false},
        {"buy without a record", [](Player& q) { q.PurchaseBackground("Ship"); }, "Ship", true, true},
        {"buy a record that is not unlocked", [](Player& q) { q.PurchaseBackground("Locked"); }, "Locked", false, true},
        {"unlock after buying keeps it bought", [](Player& q) { q.UnlockBackground("Ship"); }, "Ship", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(p);
        EXPECT_EQ(p.IsBackgroundUnlocked(c.name), c.unlocked);
        EXPECT_EQ(p.IsBackgroundPurchased(c.name), c.purchased);
    }
    EXPECT_FALSE(p.IsBackgroundUnlocked("Nowhere"));
    // Cave and Ship are unlocked by now, which leaves a single candidate and makes the random pick
    // predictable.
    EXPECT_EQ(p.GetRandomUnlockedBackground(), "Locked");  // the one record not unlocked

    engine::LogCapture log;
    p.UnlockFishingGear("Danger Grip");
    // The first purchase finds the record made by the unlock and updates it; the next one has no
    // record and creates it with both flags set. The two log messages below tell these paths
    // apart.
    p.PurchaseFishingGear("Danger Grip");
    p.PurchaseFishingGear("Makeshift Blank");
    EXPECT_TRUE(p.IsGearUnlocked("Danger Grip") && p.IsGearPurchased("Danger Grip"));
    EXPECT_TRUE(p.IsGearUnlocked("Makeshift Blank") && p.IsGearPurchased("Makeshift Blank"));
    EXPECT_TRUE(log.Contains("Updating existing FishingGearData for Danger Grip"));
    EXPECT_TRUE(log.Contains("Creating new FishingGearData for Makeshift Blank"));
    EXPECT_EQ(log.Count("Purchase state after update: True"), 2u);
    // The pick is random, so it is drawn many times; each draw must be a known rod part that is
    // not unlocked yet.
    for (int i = 0; i < 50; ++i) {
        auto pick = p.GetRandomUnlockedRodComponent();
        ASSERT_TRUE(pick);
        EXPECT_TRUE(Config::RodComponentDict().contains(*pick));
        EXPECT_FALSE(p.IsGearUnlocked(*pick));
    }
    // With every part unlocked there is no candidate left, and the pick must come back empty.
    for (const auto& [name, row] : Config::RodComponentDict()) p.UnlockFishingGear(name);
    EXPECT_FALSE(p.GetRandomUnlockedRodComponent());
    EXPECT_FALSE(w.TakeSave());
}

TEST(PlayerOperationsTest, BuyingALocationSavesOnlyForARealOne) {
    struct Case {
        const char* key;
        bool added;
    };
    // The three keys stand for a new location, one the player already has, and one that is
    // refused. Only the first grows the list and saves; river still counts as purchased afterwards
    // although nothing was added.
    const Case cases[] = {{"lake", true}, {"river", false}, {"moon", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        World w;
        Player& p = *w.player;
        const size_t before = p.purchasedLocations.size();
        p.PurchaseLocation(c.key);
        EXPECT_EQ(p.purchasedLocations.size(), before + (c.added ? 1 : 0));
        EXPECT_EQ(w.TakeSave(), c.added);
        EXPECT_EQ(p.IsLocationPurchased(c.key), std::string(c.key) != "moon");
    }
}

TEST(PlayerOperationsTest, BreedingBoostLastsItsTimeWhateverTheZone) {
    World w;
    Player& p = *w.player;
    // The offset of 330 minutes is +05:30, so the boost starts at 15:30 local time and ends at
    // 16:30, which is 11:00 universal time.
    DateTime::SetLocalOffsetForTests(330);
    const DateTime start(2025, 6, 1, 10, 0, 0, DateTimeKind::Utc);
    DateTime::SetNowForTests(start);
    EXPECT_FALSE(p.IsBreedingBoostActive());
    EXPECT_EQ(p.GetBreedingSpeedMultiplier(), 1.0f);
    p.ApplyBreedingBoost(TimeSpan::FromHours(1));
    EXPECT_TRUE(w.TakeSave());
    // Read back after a restart in another zone: the same instant.
    auto stored = std::make_shared<PlayerData>(p, false);
    // The zone changes only after the record is made, so the stored end still carries +05:30. At
    // -08:00 the same end is 03:00 local time, and reading the clock digits without their offset
    // would move it by 13.5 hours.
    DateTime::SetLocalOffsetForTests(-480);
    p.LoadPlayerData(stored);
    ASSERT_TRUE(p.BreedingBoostEndTime);
    EXPECT_EQ(*p.BreedingBoostEndTime, start.AddHours(1));
    struct Case {
        double minutesAfterStart;
        float multiplier;
    };
    // The end itself is outside the boost: at 59.9 minutes the speed is still doubled, at exactly
    // 60 it is back to 1.
    for (const Case c : {Case{0, 2.0f}, Case{59.9, 2.0f}, Case{60, 1.0f}, Case{600, 1.0f}}) {
        SCOPED_TRACE(c.minutesAfterStart);
        DateTime::SetNowForTests(start.AddMinutes(c.minutesAfterStart));
        EXPECT_EQ(p.GetBreedingSpeedMultiplier(), c.multiplier);
    }
    EXPECT_TRUE(p.BreedingBoostEndTime);  // nothing removes the stored end
}

TEST(PlayerOperationsTest, FirstTimeActionsAndCharacterItems) {
    World w;
    Player& p = *w.player;
    EXPECT_TRUE(p.IsFirstTime("FirstTimeShop"));
    p.MarkActionCompleted("FirstTimeShop");
    EXPECT_FALSE(p.IsFirstTime("FirstTimeShop"));
    // The player loads a snapshot of itself, which stands in for a save and a restart.
    p.LoadPlayerData(std::make_shared<PlayerData>(p, false));
    EXPECT_FALSE(p.IsFirstTime("FirstTimeShop"));  // still done after a save and a load

    p.UnlockTop("PirateTop2");  // stored with its digits, which the test strips
    EXPECT_FALSE(p.IsTopUnlocked("PirateTop2"));
    // Buying a top unlocks it as well. The query for PirateTop3 loses its digit and so finds
    // PirateTop, whereas the PirateTop2 stored above could not be found by any query.
    p.PurchaseTop("PirateTop");
    EXPECT_TRUE(p.IsTopUnlocked("PirateTop3") && p.IsTopPurchased("PirateTop"));
    const std::string worn = p.CurrentCustomization.TopName;
    // EquipTop ignores an empty name but does not check ownership, so the next call can put on a
    // top the player lacks.
    p.EquipTop("");
    EXPECT_EQ(p.CurrentCustomization.TopName, worn);
    p.EquipTop("NotOwnedTop");
    EXPECT_EQ(p.CurrentCustomization.TopName, "NotOwnedTop");
    // The result is dropped on purpose: the call clears any save asked for so far, so the checks
    // below see only their own.
    w.TakeSave();

    struct Case {
        const char* item;
        Player::CustomizationType type;
        const char* expectedTop;
        const char* expectedFace;
    };
    // The cases build on each other, and each expected top is what the previous ones left. A top
    // that is not unlocked is refused, but an empty name is accepted here, unlike in EquipTop, and
    // a face needs no unlock. Every call saves, even the refused one.
    const Case cases[] = {
        {"LockedTop", Player::CustomizationType::Top, "NotOwnedTop", nullptr},
        {"PirateTop", Player::CustomizationType::Top, "PirateTop", nullptr},
        {"", Player::CustomizationType::Top, "", nullptr},
        {"AnyFace", Player::CustomizationType::Face, "", "AnyFace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        p.UpdateSingleItem(c.item, c.type);
        EXPECT_EQ(p.CurrentCustomization.TopName, c.expectedTop);
        if (c.expectedFace) {
            EXPECT_EQ(p.CurrentCustomization.FaceName, c.expectedFace);
        }
        EXPECT_TRUE(w.TakeSave());
    }
    // An empty list of species is met by any player, even one that has bred nothing.
    EXPECT_TRUE(p.HasBredAllSpecies({}));
    p.AddBredSpecies("Koi");
    EXPECT_TRUE(w.TakeSave());
    EXPECT_TRUE(p.HasBredAllSpecies({"Koi"}));
    EXPECT_FALSE(p.HasBredAllSpecies({"Koi", "Carp"}));
    p.MarkDecorationAsPurchased("SubmarinePearls");
    EXPECT_TRUE(w.TakeSave());
    EXPECT_TRUE(p.HasPurchasedDecoration("SubmarinePearls"));
}

TEST(PlayerOperationsTest, OneLivePlayerSurvivesSceneChanges) {
    World w;
    EXPECT_EQ(Player::Instance(), w.player);
    auto* second = engine::GameObject::Create("Another")->AddComponent<Player>();
    (void)second;
    // The second player's object is gone once a frame has run, so the lookup by name has to wait
    // for this step. The first instance stays in place.
    w.harness.StepFrames(1);
    EXPECT_EQ(Player::Instance(), w.player);
    EXPECT_FALSE(engine::GameObject::Find("Another"));
    // The key is set first so that its absence after quitting shows it was removed, not that it
    // never existed.
    engine::PlayerPrefs::SetString("LastMiniGameFishUID", "x");
    w.harness.engine().Quit();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastMiniGameFishUID"));
}
