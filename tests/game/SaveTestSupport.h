/*
 * Builds save records from fixed literals and loop counters, so expected values can be worked out
 * from an index. One function fills a live Player, and the other two work on PlayerData, the saved
 * shape: one clears its optional members, the other fills the absent ones with empty values. The
 * two PlayerData functions walk nearly the same member list, so a new optional member usually
 * needs a line in both. Nothing is shared between calls, and each returns its record by value.
 */
#pragma once
// Records for the save tests and benchmarks: a large player state with every member in use, and
// the form a record takes after a trip through the cloud's JSON.

#include <cstdio>
#include <string>
#include <type_traits>

#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Utils/Helpers/Utility.h"

namespace savetest {

// 1,000 fish, 500 decorations, 10 tanks, breeding pairs and every optional value set (or, with
// `optionalsSet` false, every optional value of the state unset).
inline Player LargePlayer(bool optionalsSet = true) {
    Player p;
    p.shopDecorationsUnlocked = PlayerData::DefaultShopDecorations();
    p.currentLocationName = "reef";
    for (const char* l : {"river", "lake", "reef"}) p.purchasedLocations.insert(l);
    for (int t = 0; t < 10; ++t) p.OwnedTanks.emplace(t, Config::TankData(t % 2 ? "Ship" : "Seabed", "Tank " + std::to_string(t)));
    char uid[64];
    // The counter drives every variation: i % 10 stays within the ten tank keys made above, and
    // every seventh fish, starting at 0, is a "UniqueAngler". The times mix +02:00 and Z offsets
    // with seven fractional digits, so a parser has to cope with both.
    for (int i = 0; i < 1000; ++i) {
        // The counter appears in hex at the front and in decimal at the end, so keys never
        // collide: i = 10 gives 5eed000a-1c2d-4e5f-8a9b-000000000010. That is 36 characters, well
        // within the buffer.
        std::snprintf(uid, sizeof uid, "%08x-1c2d-4e5f-8a9b-%012d", 0x5eed0000 + i, i);
        p.OwnedFish.emplace(uid, Config::OwnedFishData(i % 10, i % 100, i % 7 ? "GoldfishRedStriped" : "UniqueAngler",
                                                       "Bubbles " + std::to_string(i), "2025-01-02T05:04:05.1234567+02:00",
                                                       "2025-01-01T23:59:59.0000001+02:00", "2024-12-24T10:00:00.5000000Z",
                                                       i % 2 == 0));
    }
    for (int i = 0; i < 500; ++i) {
        std::snprintf(uid, sizeof uid, "dec0%04d-aaaa-4bbb-8ccc-%012d", i, i * 7);
        // Three states are possible here: unset, true for even i, and false for odd i.
        std::optional<bool> active;
        if (optionalsSet) active = i % 2 == 0;
        // Fractional steps give positions that are mostly not exact in binary; x runs from -3.25
        // to about 3.24.
        Config::SerializableVector3 pos(-3.25f + 0.013f * float(i), 0.8f + 0.001f * float(i), 0.1f * float(i % 10));
        p.PlacedDecs.emplace(uid, Config::PlacedDecData(i % 3 ? "CastleWhite" : "SubmarinePearlsRed", i % 10, pos, i, 0.75f, active));
    }
    // Keys are the even numbers 0 to 8, so only half the tanks have a breeding entry.
    for (int t = 0; t < 5; ++t)
        p.BreedingData.emplace(t * 2, Config::BreedingData("fish-a-" + std::to_string(t), "fish-b-" + std::to_string(t),
                                                           "2025-01-02T05:04:05.1234567+02:00",
                                                           optionalsSet ? std::optional<std::string>("GoldfishBlueSpotted") : std::nullopt,
                                                           60 + t));
    // Gear and backgrounds come from the game's own tables, so their counts follow the config
    // rather than a number fixed here.
    for (const auto& [name, row] : Config::RodComponentDict()) p.FishingGear.emplace(name, Config::FishingGearData(true, name.starts_with("Basic")));
    for (const auto& [name, row] : Config::BackgroundsInitDict()) p.Backgrounds.emplace(name, row);
    for (int i = 0; i < 100; ++i)
        p.FishCollectionStates.emplace("Species" + std::to_string(i),
                                       Config::FishCollectionData(Config::FishCollectionState(i % 3),
                                                                  optionalsSet ? std::optional<std::string>("river") : std::nullopt));
    for (int i = 0; i < 45; ++i) p.FirstTimeActions.emplace("FirstTimeAction" + std::to_string(i), i % 3 == 0);
    for (const char* a : {"CATCH_5_FISH", "FEED_100", "SELL_10", "BREED_5", "PLAY_20"}) p.AchievementProgress.emplace(a, 3);
    for (const char* a : {"HERRING_HERO", "FIRST_CATCH", "TANK_TYCOON"}) p.UnlockedAchievements.insert(a);
    for (const char* s : {"Goldfish", "Guppy"}) p.BredSpecies.insert(s);
    for (const char* s : {"SubmarinePearlsRed", "CrabMdPearlsBlue"}) p.PurchasedPearlDecorations.insert(s);
    // The comma keeps both inserts in the unbraced loop body; a semicolon there would leave the
    // second outside it.
    for (const char* s : {"BasicTop", "StripedTop"}) p.UnlockedTops.insert(s), p.PurchasedTops.insert(s);
    for (const char* s : {"BasicHead", "PirateHat"}) p.UnlockedHeads.insert(s), p.PurchasedHeads.insert(s);
    p.UnlockedBoats.insert("BasicBoat");
    p.PurchasedBoats.insert("BasicBoat");
    if (optionalsSet) {
        DateTime end;
        Utility::TryParseAnyDate("2025-01-02T04:04:05.1234567Z", end);
        p.BreedingBoostEndTime = end.ToLocalTime();
        // Takes a real key from the map, so the fish must already have been added by this point.
        p.SelectedMiniGameFishUID = p.OwnedFish.begin()->first;
    }
    p.Coins = 123456;
    p.Pearls = 789;
    p.CurrentCustomization = Config::CharacterCustomizationData("StripedTop", "PirateHat", "BasicBoat", "ToneDark",
                                                                engine::Color(0.25f, 0.5f, 0.125f, 1.0f));
    p.SetRodConfiguration("Pro Grip", "Sleek Blank", "Shiny Tackle");
    return p;
}

// A record with every member that may be absent left absent.
inline PlayerData AllAbsent() {
    PlayerData d(Player(), true);
    // Pointers let the loop change the record itself, and a braced list needs a single element
    // type, which is why members are grouped by type.
    for (auto* l : {&d.ownedDecorations, &d.shopDecorationsUnlocked, &d.purchasedLocations,
                    &d.purchasedPearlDecorations, &d.bredSpeciesList, &d.unlockedAchievements})
        l->reset();
    d.fishDataList.reset();
    d.decDataList.reset();
    d.tankDataList.reset();
    d.breedingDataList.reset();
    d.fishingGearDataList.reset();
    d.backgroundDataList.reset();
    d.fishCollectionStatesList.reset();
    d.firstTimeActionsList.reset();
    d.achievementProgressList.reset();
    for (auto* i : {&d.unlockedTops, &d.unlockedHeads, &d.unlockedBoats, &d.purchasedTops, &d.purchasedHeads, &d.purchasedBoats})
        i->reset();
    d.breedingBoostEndTime.reset();
    d.selectedMiniGameFishUID.reset();
    d.rodConfig.reset();
    d.characterCustomization.reset();
    return d;
}

// What the cloud's JSON keeps of a record: no absent values, and no decoration on/off state.
inline PlayerData CloudForm(PlayerData d) {
    // Gives an absent value its type's default, such as an empty list or string, and leaves a
    // present one alone. The decay strips the reference from decltype, without which ::value_type
    // would not compile.
    auto fill = [](auto& opt) {
        // Assigned, not emplaced: clang's trait check can see the nested record type as incomplete.
        if (!opt) opt = typename std::decay_t<decltype(opt)>::value_type();
    };
    for (auto* l : {&d.ownedDecorations, &d.shopDecorationsUnlocked, &d.purchasedLocations,
                    &d.purchasedPearlDecorations, &d.bredSpeciesList, &d.unlockedAchievements})
        fill(*l);
    fill(d.fishDataList);
    fill(d.decDataList);
    fill(d.tankDataList);
    fill(d.breedingDataList);
    fill(d.fishingGearDataList);
    fill(d.backgroundDataList);
    fill(d.fishCollectionStatesList);
    fill(d.firstTimeActionsList);
    fill(d.achievementProgressList);
    for (auto* i : {&d.unlockedTops, &d.unlockedHeads, &d.unlockedBoats, &d.purchasedTops, &d.purchasedHeads, &d.purchasedBoats}) {
        fill(*i);
        // The wrapper's list is optional too, and can be reached only once the line above has
        // ensured the wrapper exists.
        fill((*i)->items);
    }
    fill(d.breedingBoostEndTime);
    fill(d.selectedMiniGameFishUID);
    fill(d.rodConfig);
    fill(d.characterCustomization);
    // Depends on the customization having been filled just before, since it is dereferenced here.
    fill(d.characterCustomization->eyeColor);
    // Runs the other way from the fills: true and false both become unset. The lists in these last
    // loops were filled above, so dereferencing them is valid, and an empty one simply gives no
    // rounds.
    for (auto& p : *d.decDataList) p.Value.IsActive.reset();
    for (auto& p : *d.breedingDataList) fill(p.Value.OffspringType);
    for (auto& p : *d.fishCollectionStatesList) fill(p.LastSeenLocation);
    return d;
}

}  // namespace savetest
