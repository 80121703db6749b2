#pragma once
// The live player state: every piece of lasting game data, in the form the rest of the game reads
// and changes. The save record (PlayerData) is made from it and loaded back into it.
//
// A component on the start scene's persistent object: the first one claims Instance and survives
// scene changes. Loading (with the new game and friends' feedings) and the save entry live in
// Player.cpp; the operations on single parts of the state in PlayerOperations.cpp and
// PlayerCurrency.cpp.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"
#include "game/Utils/Helpers/DateTime.h"

class PlayerData;
class SaveBackend;
class PearlBackend;

// The backend's pearl balance (virtual currency "PL"). Answers arrive later, on the main thread,
// through exactly one of the two callbacks.
class PearlBackend {
public:
    using Error = std::function<void(const std::string& message)>;
    virtual ~PearlBackend() = default;
    // `item` names what the pearls buy when the server must know it (a pearl decoration: only a
    // purchase it recorded is refunded on a sale), else empty.
    virtual void SubtractUserVirtualCurrency(const std::string& currency, int amount, const std::string& item,
                                             std::function<void(int balance)> onSuccess, Error onError) = 0;
    // The server function "GrantPearls" with {reason, proof, amount}: the server checks the claim
    // (an ad reward's token unused and issued to this player, a sale of a pearl decoration the
    // player owned) and the amount against what the claim is worth, then adds the pearls.
    virtual void GrantPearls(const std::string& reason, const std::string& proof, int amount,
                             std::function<void(int balance)> onSuccess, Error onError) = 0;
};

class Player : public engine::Component {
public:
    // The live state; empty until the start scene's Player wakes.
    static Player* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnApplicationQuit() override;

    // The value of a backend user-data record "FishFed_...": a friend fed one of this player's tanks.
    enum class CustomizationType : int { Top = 0, Head = 1, Boat = 2, Face = 3 };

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

    // ---- fish, tanks and decorations (memory only) ----
    void AddFish(const std::string& uid, const std::string& name, int tankNumber, int wellbeingValue,
                 const std::string& type, bool isNew);
    // As AddFish, without the collection check, and the fish appears in the tank on show at once.
    void AddAndPlaceFish(const std::string& uid, const std::string& name, int tankNumber, int wellbeingValue,
                         const std::string& type, bool isNew);
    // Stores the catch in the lowest-numbered owned tank with room (when all are full, the lowest
    // owned one; tank 0 without any); returns its uid.
    std::string AddCaughtFish(const std::string& spriteName);
    void RemoveFish(const std::string& uid);
    void UpdateFish(const std::string& uid, const std::string& name, int tankNumber, const std::string& type,
                    const std::string& timeLastFed, const std::string& timeLastPlayed, const std::string& creationDate);
    int GetNumFishOfType(const std::string& type) const;
    bool FishTypeOwned(const std::string& fishType) const;
    void AddTank(int tankNumber, const std::string& backgroundPath, const std::string& name);
    void AddDecoration(const std::string& uid, const std::string& decName, int tankNumber, engine::Vector3 worldPos,
                       int sortOrder, float opacity, std::optional<bool> isActive = std::nullopt);
    void UpdateDec(const std::string& uid, const std::string& decName, int tankNumber, engine::Vector3 worldPos,
                   int sortOrder, float opacity, std::optional<bool> isActive = std::nullopt);
    void UnlockDecoration(const std::string& decName);
    std::optional<std::string> GetRandomUnlockedDecoration() const;
    void SpawnAllFish();
    void GenerateRandomFish();
    // A new unique id: 36 characters, hyphenated, lower case.
    static std::string NewUid();

    // ---- coins and pearls (memory only; pearls follow the backend) ----
    void SpendMoney(int amount);
    void AddMoney(int amount);
    void RefreshMoney();
    // Why pearls are granted; the server checks the claim and decides the amount it grants.
    struct PearlClaim {
        std::string reason;  // "AdReward" or "DecorationSale"
        std::string proof;   // the ad's reward token, or the sold decoration's uid
    };
    // Shows the pearls at once; the server's refusal takes them back (then `onRefused` runs).
    void AddPearls(int amount, PearlClaim claim, std::function<void()> onRefused = {});
    // False (with a warning) when the pearls not yet spoken for do not cover it; otherwise sends the
    // spend and returns true. `onAccepted` runs only once the backend took the pearls (grant the
    // item there), `onRefused` when it did not. `item`: what the backend records as bought (a pearl
    // decoration's name, so that its sale can be refunded).
    bool SpendPearls(int amount, std::function<void()> onAccepted = {}, std::function<void()> onRefused = {},
                     const std::string& item = {});
    // Pearls sent to be spent whose answer has not come yet.
    int PearlsInFlight() const { return pearlsInFlight_; }

    // ---- first-time actions, character items, achievements, bred species ----
    bool IsFirstTime(const std::string& actionKey) const;
    void MarkActionCompleted(const std::string& actionKey);
    void UnlockTop(const std::string& name) { UnlockedTops.insert(name); }
    void UnlockHead(const std::string& name) { UnlockedHeads.insert(name); }
    void UnlockBoat(const std::string& name) { UnlockedBoats.insert(name); }
    void PurchaseTop(const std::string& name);
    void PurchaseHead(const std::string& name);
    void PurchaseBoat(const std::string& name);
    bool IsTopUnlocked(const std::string& name) const;
    bool IsHeadUnlocked(const std::string& name) const;
    bool IsBoatUnlocked(const std::string& name) const;
    bool IsTopPurchased(const std::string& name) const;
    bool IsHeadPurchased(const std::string& name) const;
    bool IsBoatPurchased(const std::string& name) const;
    void EquipTop(const std::string& name);
    void EquipHead(const std::string& name);
    void EquipBoat(const std::string& name);
    void EquipFace(const std::string& name);
    void EquipEyeColor(engine::Color color) { CurrentCustomization.EyeColor = color; }
    void UpdateCustomization(const Config::CharacterCustomizationData& data);
    void UpdateSingleItem(const std::string& itemName, CustomizationType type);  // saves
    void UpdateEyeColor(engine::Color color);                                    // saves
    void IncrementAchievementProgress(const std::string& achievementType, int amount);
    void CompleteComplexAchievement(const std::string& achievementId);
    void UnlockAchievement(const std::string& achievementId);
    bool HasAchievement(const std::string& achievementId) const { return UnlockedAchievements.contains(achievementId); }
    int GetCompletedAchievementsCount() const { return static_cast<int>(UnlockedAchievements.size()); }
    void AddBredSpecies(const std::string& species);  // saves
    bool HasBredAllSpecies(const std::vector<std::string>& species) const;
    bool HasPurchasedDecoration(const std::string& name) const { return PurchasedPearlDecorations.contains(name); }
    void MarkDecorationAsPurchased(const std::string& name);  // saves

    // ---- backgrounds, rod parts, locations, collection, minigame fish, breeding boost ----
    void UnlockBackground(const std::string& pathToBackground);
    void PurchaseBackground(const std::string& pathToBackground);
    bool IsBackgroundUnlocked(const std::string& pathToBackground) const;
    bool IsBackgroundPurchased(const std::string& pathToBackground) const;
    std::optional<std::string> GetRandomUnlockedBackground() const;
    void UnlockFishingGear(const std::string& gearName);
    void PurchaseFishingGear(const std::string& gearName);
    bool IsGearUnlocked(const std::string& gearName) const;
    bool IsGearPurchased(const std::string& gearName) const;
    std::optional<std::string> GetRandomUnlockedRodComponent() const;
    void PurchaseLocation(const std::string& locationType);  // saves
    bool IsLocationPurchased(const std::string& locationType) const;
    void UpdateFishCollectionState(const std::string& fishType, Config::FishCollectionState state);
    Config::FishCollectionState GetFishCollectionState(const std::string& fishType) const;
    std::optional<std::string> GetFishLastSeenLocation(const std::string& fishType) const;
    int GetUniqueFishCount() const;
    float GetCompletionPercentage() const;
    float GetSpeciesCompletionPercentage(const std::string& species) const;
    void SetSelectedMiniGameFish(const std::string& uid) { SelectedMiniGameFishUID = uid; }
    void ClearSelectedMiniGameFish() { SelectedMiniGameFishUID.reset(); }
    void ApplyBreedingBoost(TimeSpan duration);  // saves
    bool IsBreedingBoostActive() const;
    float GetBreedingSpeedMultiplier() const { return IsBreedingBoostActive() ? 2.0f : 1.0f; }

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
    // The start hands its freshly loaded state on to the scene it moves to, which takes it (true
    // once) as it stands rather than loading the same record again.
    void HandOnLoadedState() { handedOn_ = true; }
    bool TakeHandedOnState() { return std::exchange(handedOn_, false); }

    // What loading uses around it; unset members do nothing.
    struct LoadHooks {
        std::function<void()> preloadAllAssets;
        std::function<void()> showLoadingScreen;
        std::function<void()> hideLoadingScreen;
        SaveBackend* backend = nullptr;
    };
    LoadHooks loadHooks;

    // What the operations reach outside the state: the pearl backend, the coins and pearls bar, sounds
    // and the tank on show. Unset members do nothing (the bar then does not exist).
    struct Hooks {
        PearlBackend* pearls = nullptr;
        // Writes the balance text into "PlayerBar/CoinsText" or "PlayerBar/PearlsText" ("coins" or
        // "pearls"); with a flash colour it plays the counter's flash, ending on `end` (or on the
        // counter's present colour when unset).
        std::function<void(const std::string& counter, const std::string& text, std::optional<engine::Color> flash,
                           std::optional<engine::Color> end)>
            counter;
        std::function<void(const std::string& clip, float volume, float pitch)> playSound;
        // Creates the fish's scene object in the tank on show (TankManager::CreateFish).
        std::function<void(const std::string& uid, const Config::OwnedFishData& fish)> placeFish;
    };
    Hooks hooks;

    static constexpr engine::Color kSpendColor{0.85f, 0.14f, 0.24f, 1.0f};
    static constexpr engine::Color kGainColor{0.61f, 0.73f, 0.23f, 1.0f};

private:
    static engine::Ref<Player> instance_;
    int pearlsInFlight_ = 0;
    int defaultsDepth_ = 0;  // > 0 while the new game itself is being loaded
    bool handedOn_ = false;
    std::string currentRodGrip = "Makeshift Grip";
    std::string currentRodBlank = "Makeshift Blank";
    std::string currentRodTackle = "Basic Tackle";
};
