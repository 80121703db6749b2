#pragma once
// The live player state: every piece of lasting game data, in the form the rest of the game reads
// and changes. The save record (PlayerData) is made from it and loaded back into it.
//
// This holds the state, the rod accessors, loading a save record (with the new game and friends'
// feedings) and the save entry; the other operations on the state and the component side
// (Instance, scene lifetime) are built on top of it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"
#include "game/Utils/Helpers/DateTime.h"

class PlayerData;
class SaveBackend;

class Player {
public:
    // The value of a backend user-data record "FishFed_...": a friend fed one of this player's tanks.
    struct FishFeedingRecord {
        std::string FeederId;
        int TankNumber = 0;
        std::string TimeStamp;
    };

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

    // Raised after a record was loaded; a new game raises it twice in a row.
    engine::Event<> OnDataLoaded;

    // Replaces the state with the record's content, then raises OnDataLoaded and starts a save.
    // Any failure is logged and replaced by a new game (the stored local copy is kept aside).
    void LoadPlayerData(std::shared_ptr<PlayerData> data);
    // Resets to a new game through LoadPlayerData and raises OnDataLoaded once more.
    void LoadDefaults();
    void ClearArrays();
    // Applies the feedings friends recorded in this player's user data, then removes them.
    void CheckPendingFishFeeding();
    void MigrateCustomizationData(PlayerData& data);
    void NotifyDataLoaded();
    engine::Task<void> SavePlayerAsync();

    // What loading uses around it; unset members do nothing.
    struct LoadHooks {
        std::function<void()> preloadAllAssets;
        std::function<void()> showLoadingScreen;
        std::function<void()> hideLoadingScreen;
        SaveBackend* backend = nullptr;
    };
    LoadHooks loadHooks;

private:
    int defaultsDepth_ = 0;  // > 0 while the new game itself is being loaded
    std::string currentRodGrip = "Makeshift Grip";
    std::string currentRodBlank = "Makeshift Blank";
    std::string currentRodTackle = "Basic Tackle";
};
