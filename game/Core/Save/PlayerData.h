#pragma once
// The save record: a flat, self-contained snapshot of the player state, stored in the local file as
// an MS-NRBF object graph and in the cloud (and in friends' saves) as JSON. Member names, types and
// order are part of both encodings. An optional member holds no value where the stored form has a
// null reference (or, in JSON, where the member is missing from the text).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"

class Player;

class PlayerData {
public:
    using StringList = std::optional<std::vector<std::string>>;

    struct FishKeyValuePair {
        std::string Key;
        Config::OwnedFishData Value;
        FishKeyValuePair() = default;
        FishKeyValuePair(std::string key, Config::OwnedFishData value) : Key(std::move(key)), Value(std::move(value)) {}
        bool operator==(const FishKeyValuePair&) const = default;
    };
    struct DecKeyValuePair {
        std::string Key;
        Config::PlacedDecData Value;
        DecKeyValuePair() = default;
        DecKeyValuePair(std::string key, Config::PlacedDecData value) : Key(std::move(key)), Value(std::move(value)) {}
        bool operator==(const DecKeyValuePair&) const = default;
    };
    struct TankKeyValuePair {
        int Key = 0;
        Config::TankData Value;
        TankKeyValuePair() = default;
        TankKeyValuePair(int key, Config::TankData value) : Key(key), Value(std::move(value)) {}
        bool operator==(const TankKeyValuePair&) const = default;
    };
    struct BreedingDataKeyValuePair {
        int Key = 0;
        Config::BreedingData Value;
        BreedingDataKeyValuePair() = default;
        BreedingDataKeyValuePair(int key, Config::BreedingData value) : Key(key), Value(std::move(value)) {}
        bool operator==(const BreedingDataKeyValuePair&) const = default;
    };
    struct FishingGearDataKeyValuePair {
        std::string Key;
        Config::FishingGearData Value;
        FishingGearDataKeyValuePair() = default;
        FishingGearDataKeyValuePair(std::string key, Config::FishingGearData value) : Key(std::move(key)), Value(value) {}
        bool operator==(const FishingGearDataKeyValuePair&) const = default;
    };
    struct BackgroundDataKeyValuePair {
        std::string Key;
        Config::BackgroundData Value;
        BackgroundDataKeyValuePair() = default;
        BackgroundDataKeyValuePair(std::string key, Config::BackgroundData value) : Key(std::move(key)), Value(value) {}
        bool operator==(const BackgroundDataKeyValuePair&) const = default;
    };
    // The flattened form of a collection entry.
    struct FishCollectionStateKeyValuePair {
        std::string Key;
        Config::FishCollectionState State = Config::FishCollectionState::Unseen;
        std::optional<std::string> LastSeenLocation;
        FishCollectionStateKeyValuePair() = default;
        FishCollectionStateKeyValuePair(std::string key, const Config::FishCollectionData& data)
            : Key(std::move(key)), State(data.State), LastSeenLocation(data.LastSeenLocation) {}
        bool operator==(const FishCollectionStateKeyValuePair&) const = default;
    };
    struct FirstTimeActionKeyValuePair {
        std::string Key;
        bool Value = false;
        FirstTimeActionKeyValuePair() = default;
        FirstTimeActionKeyValuePair(std::string key, bool value) : Key(std::move(key)), Value(value) {}
        bool operator==(const FirstTimeActionKeyValuePair&) const = default;
    };
    struct AchievementProgressKeyValuePair {
        std::string Key;
        int Value = 0;
        AchievementProgressKeyValuePair() = default;
        AchievementProgressKeyValuePair(std::string key, int value) : Key(std::move(key)), Value(value) {}
        bool operator==(const AchievementProgressKeyValuePair&) const = default;
    };
    struct UnlockedItemsList {
        StringList items = std::vector<std::string>{};
        UnlockedItemsList() = default;
        explicit UnlockedItemsList(const OrderedSet<std::string>& names) : items(std::vector<std::string>(names.begin(), names.end())) {}
        bool operator==(const UnlockedItemsList&) const = default;
    };
    struct RodConfiguration {
        std::string Grip;
        std::string Blank;
        std::string Tackle;
        RodConfiguration() = default;
        RodConfiguration(std::string grip, std::string blank, std::string tackle)
            : Grip(std::move(grip)), Blank(std::move(blank)), Tackle(std::move(tackle)) {}
        bool operator==(const RodConfiguration&) const = default;
    };
    struct SerializableColor {
        float r = 0;
        float g = 0;
        float b = 0;
        float a = 0;
        bool operator==(const SerializableColor&) const = default;
    };
    struct SerializableCharacterCustomization {
        std::string topName;
        std::string headName;
        std::string boatName;
        std::string faceName;
        std::optional<SerializableColor> eyeColor = SerializableColor{};
        SerializableCharacterCustomization() = default;
        explicit SerializableCharacterCustomization(const Config::CharacterCustomizationData& data);
        Config::CharacterCustomizationData ToCustomizationData() const;
        bool operator==(const SerializableCharacterCustomization&) const = default;
    };

    // Members in their stored order.
    std::string lastSaveTime;
    StringList ownedDecorations;
    StringList shopDecorationsUnlocked;
    std::string currentLocationName;
    int coins = 0;
    int pearls = 0;
    std::optional<std::string> breedingBoostEndTime;
    StringList purchasedLocations;
    std::optional<std::vector<FishKeyValuePair>> fishDataList;
    std::optional<std::vector<DecKeyValuePair>> decDataList;
    std::optional<std::vector<TankKeyValuePair>> tankDataList;
    std::optional<std::vector<BreedingDataKeyValuePair>> breedingDataList;
    std::optional<std::vector<FishingGearDataKeyValuePair>> fishingGearDataList;
    std::optional<std::vector<BackgroundDataKeyValuePair>> backgroundDataList;
    std::optional<std::vector<FishCollectionStateKeyValuePair>> fishCollectionStatesList;
    std::optional<std::vector<FirstTimeActionKeyValuePair>> firstTimeActionsList;
    StringList purchasedPearlDecorations;
    StringList bredSpeciesList;
    bool customizationDataMigrated = false;
    std::optional<UnlockedItemsList> unlockedTops;
    std::optional<UnlockedItemsList> unlockedHeads;
    std::optional<UnlockedItemsList> unlockedBoats;
    std::optional<UnlockedItemsList> purchasedTops;
    std::optional<UnlockedItemsList> purchasedHeads;
    std::optional<UnlockedItemsList> purchasedBoats;
    std::optional<std::string> selectedMiniGameFishUID;
    std::optional<RodConfiguration> rodConfig;
    std::optional<SerializableCharacterCustomization> characterCustomization;
    std::optional<std::vector<AchievementProgressKeyValuePair>> achievementProgressList;
    StringList unlockedAchievements;

    // A new-game record when `loadDefaults` is true (the player is not read), else a snapshot of `player`.
    PlayerData(const Player& player, bool loadDefaults);

    void LoadDefaults();
    void LoadDataFromPlayer(const Player& player);

    bool operator==(const PlayerData&) const = default;

    // The two stored forms. Readers return null (and say why in `error`) for anything that is not a
    // well-formed record within the size limits; they never throw.
    std::vector<uint8_t> ToBinary() const;
    static std::shared_ptr<PlayerData> FromBinary(std::span<const uint8_t> bytes, std::string* error = nullptr);
    std::string ToJson() const;
    static std::shared_ptr<PlayerData> FromJson(std::string_view text, std::string* error = nullptr);

    static constexpr size_t kMaxStoredBytes = 8u << 20;

    // Current universal time in the round-trip form, e.g. "2025-01-02T03:04:05.1234567Z".
    static std::string NowRoundTrip();

    // The names the shop offers in a new game (58, one twice).
    static const std::vector<std::string>& DefaultShopDecorations();

private:
    PlayerData() = default;  // for the readers, which fill only what is stored
};
