#pragma once
// The live player state: every piece of lasting game data, in the form the rest of the game reads
// and changes. The save record (PlayerData) is made from it and loaded back into it.
//
// This holds the state and the rod accessors that the save record needs; the operations on the
// state and the component side (Instance, loading, saving) are built on top of it.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"
#include "game/Utils/Helpers/DateTime.h"

class Player {
public:
    std::vector<std::string> shopDecorationsUnlocked;
    std::string currentLocationName;
    OrderedSet<std::string> purchasedLocations;
    OrderedMap<std::string, Config::BackgroundData> Backgrounds;
    OrderedMap<std::string, Config::OwnedFishData> OwnedFish;
    OrderedMap<std::string, Config::PlacedDecData> PlacedDecs;
    OrderedMap<int, Config::TankData> OwnedTanks;
    OrderedMap<int, Config::BreedingData> BreedingData;
    OrderedMap<std::string, Config::FishingGearData> FishingGear;
    OrderedMap<std::string, Config::FishCollectionData> FishCollectionStates;
    OrderedMap<std::string, int> AchievementProgress;
    OrderedSet<std::string> UnlockedAchievements;
    OrderedMap<std::string, bool> FirstTimeActions;
    OrderedSet<std::string> UnlockedTops;
    OrderedSet<std::string> UnlockedHeads;
    OrderedSet<std::string> UnlockedBoats;
    OrderedSet<std::string> PurchasedTops;
    OrderedSet<std::string> PurchasedHeads;
    OrderedSet<std::string> PurchasedBoats;
    OrderedSet<std::string> BredSpecies;
    std::optional<DateTime> BreedingBoostEndTime;
    std::optional<std::string> SelectedMiniGameFishUID;
    int Coins = 0;
    int Pearls = 0;
    Config::CharacterCustomizationData CurrentCustomization;
    OrderedSet<std::string> PurchasedPearlDecorations;

    void SetRodConfiguration(std::string grip, std::string blank, std::string tackle) {
        currentRodGrip = std::move(grip);
        currentRodBlank = std::move(blank);
        currentRodTackle = std::move(tackle);
    }
    // Grip, blank and tackle.
    std::tuple<std::string, std::string, std::string> GetRodConfiguration() const {
        return {currentRodGrip, currentRodBlank, currentRodTackle};
    }

private:
    std::string currentRodGrip = "Makeshift Grip";
    std::string currentRodBlank = "Makeshift Blank";
    std::string currentRodTackle = "Basic Tackle";
};
