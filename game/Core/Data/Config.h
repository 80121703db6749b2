#pragma once
// The game's fixed content: the shared record types, the content tables and the constants.
// Config is never instantiated. The tables are built together on first use and are read-only
// afterwards; every table keeps the order in which its rows are listed, and readers rely on it.
//
// The saved records' member names, types and order are part of both save forms (binary file and
// cloud JSON), and so is their nesting in Config: do not rename, reorder or move them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/Core/Data/OrderedMap.h"

class Config {
public:
    Config() = delete;

    // ---------------------------------------------------------------- saved records

    struct SerializableVector3 {
        float x = 0;
        float y = 0;
        float z = 0;

        SerializableVector3() = default;
        SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
        explicit SerializableVector3(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
        engine::Vector3 ToVector3() const { return {x, y, z}; }
        bool operator==(const SerializableVector3&) const = default;
    };

    struct OwnedFishData {
        int TankNumber = 0;
        int WellbeingValue = 0;
        std::string Type;
        std::string Name;
        std::string TimeLastFed;
        std::string TimeLastPlayed;
        std::string CreationDate;
        bool IsNew = false;

        OwnedFishData() = default;
        OwnedFishData(int tankNumber, int wellbeingValue, std::string type, std::string name,
                      std::string timeLastFed, std::string timeLastPlayed, std::string creationDate,
                      bool isNew)
            : TankNumber(tankNumber),
              WellbeingValue(wellbeingValue),
              Type(std::move(type)),
              Name(std::move(name)),
              TimeLastFed(std::move(timeLastFed)),
              TimeLastPlayed(std::move(timeLastPlayed)),
              CreationDate(std::move(creationDate)),
              IsNew(isNew) {}
        bool operator==(const OwnedFishData&) const = default;
    };

    struct PlacedDecData {
        std::string DecName;  // decoration key + skin, e.g. "CastleWhite"
        int TankNumber = 0;
        int SortingOrder = 0;
        float RandomZPos = 0;  // always Pos.z
        SerializableVector3 Pos;  // y relative to the bottom edge of the camera view
        float Opacity = 1;
        std::optional<bool> IsActive;  // unset until an interactive decoration is first toggled

        PlacedDecData() = default;
        PlacedDecData(std::string decName, int tankNumber, SerializableVector3 pos, int sortingOrder,
                      float opacity, std::optional<bool> isActive)
            : DecName(std::move(decName)),
              TankNumber(tankNumber),
              SortingOrder(sortingOrder),
              RandomZPos(pos.z),
              Pos(pos),
              Opacity(opacity),
              IsActive(isActive) {}
        bool operator==(const PlacedDecData&) const = default;
    };

    struct TankData {
        std::string BackgroundName;
        std::string TankName;

        TankData() = default;
        TankData(std::string backgroundName, std::string tankName)
            : BackgroundName(std::move(backgroundName)), TankName(std::move(tankName)) {}
        bool operator==(const TankData&) const = default;
    };

    struct BreedingData {
        std::string Fish1UID;
        std::string Fish2UID;
        std::string BreedingStartTime;
        std::optional<std::string> OffspringType;  // no value until decided at hatching
        int SuccessChance = 0;

        BreedingData() = default;
        BreedingData(std::string fish1UID, std::string fish2UID, std::string breedingStartTime,
                     std::optional<std::string> offspringType, int successChance)
            : Fish1UID(std::move(fish1UID)),
              Fish2UID(std::move(fish2UID)),
              BreedingStartTime(std::move(breedingStartTime)),
              OffspringType(std::move(offspringType)),
              SuccessChance(successChance) {}
        bool operator==(const BreedingData&) const = default;
    };

    struct FishingGearData {
        bool IsUnlocked = false;
        bool IsPurchased = false;

        FishingGearData() = default;
        FishingGearData(bool isUnlocked, bool isPurchased) : IsUnlocked(isUnlocked), IsPurchased(isPurchased) {}
        bool operator==(const FishingGearData&) const = default;
    };

    struct BackgroundData {
        bool IsUnlocked = false;
        bool IsPurchased = false;

        BackgroundData() = default;
        BackgroundData(bool isUnlocked, bool isPurchased) : IsUnlocked(isUnlocked), IsPurchased(isPurchased) {}
        bool operator==(const BackgroundData&) const = default;
    };

    // Stored as its integer value.
    enum class FishCollectionState : int { Unseen = 0, Seen = 1, Owned = 2 };

    // In memory only; the save flattens it into key, state and location.
    struct FishCollectionData {
        FishCollectionState State = FishCollectionState::Unseen;
        std::optional<std::string> LastSeenLocation;  // location key, "???" for bred fish, or none

        FishCollectionData() = default;
        FishCollectionData(FishCollectionState state, std::optional<std::string> lastSeenLocation)
            : State(state), LastSeenLocation(std::move(lastSeenLocation)) {}
        bool operator==(const FishCollectionData&) const = default;
    };

    // In memory only; the save stores it flattened.
    struct CharacterCustomizationData {
        std::string TopName = "BasicTop";
        std::string HeadName = "BasicHead";
        std::string BoatName = "BasicBoat";
        std::string FaceName = "ToneLight";
        engine::Color EyeColor{0.016f, 0.082f, 0.157f, 1.0f};

        CharacterCustomizationData() = default;
        CharacterCustomizationData(std::string top, std::string head, std::string boat, std::string face,
                                   engine::Color eyeColor)
            : TopName(std::move(top)),
              HeadName(std::move(head)),
              BoatName(std::move(boat)),
              FaceName(std::move(face)),
              EyeColor(eyeColor) {}
        bool operator==(const CharacterCustomizationData&) const = default;
    };

    // ---------------------------------------------------------------- computed summary

    struct WellbeingStatus {
        int WholeHearts = 0;      // 0..3: partial hearts above zero
        float HungerHearts = 0;   // 0..1
        float PlayHearts = 0;     // 0..1
        float DecorHearts = 0;    // 0 or 1

        WellbeingStatus() = default;
        WellbeingStatus(int wholeHearts, float hungerHearts, float playHearts, float decorHearts)
            : WholeHearts(wholeHearts), HungerHearts(hungerHearts), PlayHearts(playHearts), DecorHearts(decorHearts) {}
        bool operator==(const WellbeingStatus&) const = default;
    };

    // ---------------------------------------------------------------- content rows

    struct FishAttributes {
        float moveSpeed = 0;
        float animationSpeed = 0;
        std::vector<std::string> behaviorScriptNames;
        engine::Vector2 decisionSpeed;  // x = min seconds, y = max seconds
        int basePrice = 0;
        float catchChance = 0;
        int breedingTime = 0;  // minutes
        std::string displayName;

        FishAttributes() = default;
        FishAttributes(float moveSpeed_, float animationSpeed_, std::vector<std::string> behaviorScriptNames_,
                       engine::Vector2 decisionSpeed_, int basePrice_, float catchChance_, int breedingTime_,
                       std::string displayName_)
            : moveSpeed(moveSpeed_),
              animationSpeed(animationSpeed_),
              behaviorScriptNames(std::move(behaviorScriptNames_)),
              decisionSpeed(decisionSpeed_),
              basePrice(basePrice_),
              catchChance(catchChance_),
              breedingTime(breedingTime_),
              displayName(std::move(displayName_)) {}
    };

    struct FishingParameters {
        float frequency = 0;
        float amplitude = 0;

        FishingParameters() = default;
        FishingParameters(float frequency_, float amplitude_) : frequency(frequency_), amplitude(amplitude_) {}
    };

    struct DecorationAttributes {
        float animationSpeed = 0;
        std::vector<std::string> behaviorScriptNames;
        OrderedMap<std::string, int> SkinPrices;
        std::string Category;  // "DecsCoins", "DecsPearls" or "Shadows"

        DecorationAttributes() = default;
        DecorationAttributes(float animationSpeed_, std::vector<std::string> behaviorScriptNames_,
                             OrderedMap<std::string, int> skinPrices, std::string category)
            : animationSpeed(animationSpeed_),
              behaviorScriptNames(std::move(behaviorScriptNames_)),
              SkinPrices(std::move(skinPrices)),
              Category(std::move(category)) {}
    };

    struct RodComponent {
        enum class Type : int { Grip = 0, Blank = 1, Tackle = 2 };

        Type type = Type::Grip;
        std::string description;
        int cost = 0;
        std::string imagePath;

        RodComponent() = default;
        RodComponent(Type type_, std::string description_, int cost_, std::string imagePath_)
            : type(type_), description(std::move(description_)), cost(cost_), imagePath(std::move(imagePath_)) {}
    };

    struct MineSpawnParameters {
        float MinInterval = 0;
        float MaxInterval = 0;

        MineSpawnParameters() = default;
        MineSpawnParameters(float minInterval, float maxInterval) : MinInterval(minInterval), MaxInterval(maxInterval) {}
    };

    struct CustomizationItem {
        std::string Description;
        std::string ImagePath;
        bool IsUnlocked = false;
        bool IsPurchased = false;
        bool IsPearls = false;
        int Price = 0;

        CustomizationItem() = default;
        CustomizationItem(std::string description, std::string imagePath, bool isUnlocked, bool isPurchased,
                          bool isPearls, int price)
            : Description(std::move(description)),
              ImagePath(std::move(imagePath)),
              IsUnlocked(isUnlocked),
              IsPurchased(isPurchased),
              IsPearls(isPearls),
              Price(price) {}
    };

    struct AchievementData {
        std::string Name;
        std::string Description;
        int RequiredAmount = 0;
        std::string Type;  // progress kind, or "COMPLEX" for one-off achievements
        bool IsComplexAchievement = false;

        AchievementData() = default;
        // Counted: unlocks when progress of `type` reaches `requiredAmount`.
        AchievementData(std::string name, std::string description, int requiredAmount, std::string type)
            : Name(std::move(name)),
              Description(std::move(description)),
              RequiredAmount(requiredAmount),
              Type(std::move(type)),
              IsComplexAchievement(false) {}
        // One-off: completed by id by the code that watches its condition.
        AchievementData(std::string name, std::string description)
            : Name(std::move(name)),
              Description(std::move(description)),
              RequiredAmount(0),
              Type("COMPLEX"),
              IsComplexAchievement(true) {}
    };

    // Player statistics kinds; the statistic names are the enumerator names (GameStatTypeName).
    enum class GameStatType : int {
        TanksCollected = 0,
        CoinsCollected = 1,
        PearlsCollected = 2,
        FishCaught = 3,
        TotalDoreruzoTimesPlayed = 4,
        TotalBubbleBustTimesPlayed = 5,
        TotalCavernDashTimesPlayed = 6,
        TotalJumpingFishTimesTapped = 7,
        UniqueFishCollected = 8,
        DifferentFishCollected = 9,
    };
    static std::string_view GameStatTypeName(GameStatType type);

    // ---------------------------------------------------------------- tables
    // Built together on first use, in a fixed order, then only read. Each walks in listed order.

    // Species key -> row; 12 regular species, then the 31 unique fish.
    static const OrderedMap<std::string, FishAttributes>& FishAttributesDict();
    static const OrderedMap<std::string, FishingParameters>& FishingParametersDict();
    // The eight colours of every regular species.
    static const std::vector<std::string>& colors();
    // Regular species key -> its three markings words; every colour x markings pair exists.
    static const OrderedMap<std::string, std::vector<std::string>>& FishMarkingsDict();
    // Every fish type: regular ones by species, colour, markings, then the unique fish.
    static const std::vector<std::string>& AllFishTypes();
    // True for exactly the fish types above: the check for types that arrive from other players.
    static bool IsKnownFishType(std::string_view fishType);
    // Location key of a fish type (species + colour, or the whole unique type) -> its one location.
    static const OrderedMap<std::string, std::vector<std::string>>& FishLocations();

    static const OrderedMap<std::string, DecorationAttributes>& DecorationAttributesDict();
    static const OrderedMap<std::string, int>& BackgroundPricesDict();
    static const OrderedMap<std::string, BackgroundData>& BackgroundsInitDict();

    static const OrderedMap<std::string, RodComponent>& RodComponentDict();
    static const OrderedMap<std::string, std::vector<std::string>>& RodComponentPrerequisites();
    static const OrderedMap<std::string, int>& LocationsDict();
    static const OrderedMap<std::string, MineSpawnParameters>& LocationMineSpawnDict();

    static constexpr const char* facesPath = "Art/CharacterCustomization/Faces/";
    static constexpr const char* headsPath = "Art/CharacterCustomization/Heads/";
    static constexpr const char* topsPath = "Art/CharacterCustomization/Tops/";
    static constexpr const char* boatsPath = "Art/CharacterCustomization/Boats/";
    static const OrderedMap<std::string, CustomizationItem>& FaceCustomizationDict();
    static const OrderedMap<std::string, CustomizationItem>& HeadCustomizationDict();
    static const OrderedMap<std::string, CustomizationItem>& TopCustomizationDict();
    static const OrderedMap<std::string, CustomizationItem>& BoatCustomizationDict();

    static const OrderedMap<std::string, AchievementData>& AchievementsDict();

    // Pet names for new fish, from the text resource FishNamesPath; loaded as the last step of
    // building the tables.
    static const std::vector<std::string>& fishNames();
    // (Re)loads fishNames through the text resource loader.
    static void LoadFishNames();
    // The names in a names text: split at every CR and LF, empty pieces dropped, others kept as is.
    static std::vector<std::string> ParseFishNames(std::string_view text);

    // Reads a text resource by path; no value when it does not exist. The default reads the
    // runtime asset tree; no loader given restores it.
    using TextResourceLoader = std::function<std::optional<std::string>(const std::string& path)>;
    static void SetTextResourceLoader(TextResourceLoader loader);

    // ---------------------------------------------------------------- constants

    static constexpr int TankLimit = 20;
    static constexpr int FOOD_COST = 20;
    static constexpr int TANK_DECORATION_LIMIT = 50;
    static constexpr int DecWellbeingRequirement = 10;
    static constexpr int HungerTimeLimit = 6;
    static constexpr int PlayTimeLimit = 24;
    static constexpr float MAX_DISTANCE_FROM_PARTNER = 2.0f;
    static constexpr int CellSize = 16;
    static constexpr const char* FishNamesPath = "Data/FishNames";
    static constexpr const char* RodComponentsPath = "Art/RodCustomization/Components/";
    static constexpr float MAX_BITE_WAIT_TIME = 10.0f;
    static constexpr float DEFAULT_PROGRESS_RATE_UP_FISHING = 0.1f;
    static constexpr float DEFAULT_PROGRESS_RATE_DOWN_FISHING = 0.1f;
    static constexpr float BOUNCE_MULTIPLIER = 0.8f;
    static constexpr float MIN_FISH_JUMP_WAIT_TIME = 20.0f;
    static constexpr float MAX_FISH_JUMP_WAIT_TIME = 30.0f;
    static constexpr float MINE_SPAWN_MIN_INTERVAL = 5.0f;
    static constexpr float MINE_SPAWN_MAX_INTERVAL = 30.0f;
    static constexpr float MINE_LIFESPAN = 3.0f;
    static constexpr float BOOST_GRIP_SPEED = 300.0f;
    static constexpr float BOOST_GRIP_MAX_VELOCITY = 200.0f;
    static constexpr float BOOST_GRIP_DURATION = 10.0f;
    static constexpr float BOOST_GRIP_COOLDOWN = 20.0f;
    static constexpr float CHEST_SPAWN_DURATION = 30.0f;
    static constexpr float CHEST_SPAWN_CHANCE = 0.1f;
    static constexpr float CHEST_FILL_RATE = 0.2f;

    // Fixed values that nothing reads; kept so the content is complete.
    static constexpr int MINIMUM_WELLBEING = 1;
    static constexpr int HungerTimeThresholdHours = 1;
    static constexpr int PlayTimeThresholdHours = 1;
    static constexpr const char* DecorationsPath = "Prefabs/Decorations/";
    static constexpr const char* BackgroundsPath = "Prefabs/Backgrounds/";
    static constexpr const char* FishPath = "Prefabs/Fish/";
    static constexpr bool IsDefaultUnlocked() { return false; }
};
