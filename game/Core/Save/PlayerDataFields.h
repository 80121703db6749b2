/*
 * Ties each save record type to a compile-time tuple of fields, where a field joins a stored name
 * to a pointer to member and a kind worked out from the member's C++ type. A codec passes a
 * generic callback to ForEachField and reaches each value through the member pointer. Where a
 * member wraps records in an optional or a vector, RecordOf yields the inner type, whose own
 * description the codec then follows. A type held by value must be described above the type that
 * holds it, because KindOf reads its description while the outer tuple is built.
 */
#pragma once
// The one description of the save record's members: names, types and order for both stored forms.
// The local file's codec (PlayerDataBinary.cpp) and the cloud's (PlayerDataJson.cpp) are driven by it,
// so a member is added or renamed in one place.

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "game/Core/Data/Config.h"
#include "game/Core/Save/PlayerData.h"

namespace savefields {

// Tells a codec how a member is stored where its C++ type alone may not. A new kind needs a way to
// be produced, by KindOf or a helper such as Array, and a case in TypeOf in PlayerDataBinary.cpp.
enum class Kind : unsigned char {
    Bool,
    Int,
    Float,
    String,       // std::string; a null reads as ""
    OptString,    // std::optional<std::string>
    OptBool,      // std::optional<bool>
    Enum,         // a value type with "value__" in the local file, a number in the cloud's
    Struct,       // a value type, written inline in the local file
    Record,       // a nested record that is always there
    OptRecord,    // std::optional of a nested record
    StringArray,  // std::optional<std::vector<std::string>> stored as an array
    StringList,   // the same stored as a list
    RecordList,   // std::optional<std::vector<Record>>
};

// Each described type: `name` (its class in the local file), `fields` (a tuple of Field in stored
// order) and `valueType` (inline in the local file).
template <class T>
struct Describe;

// Holds a pointer to member rather than an address, so one constant field serves all objects of T.
// Owner and Member let generic callbacks recover the types from the field alone.
template <class T, class M>
struct Field {
    using Owner = T;
    using Member = M;
    // The name as stored. It is separate from the C++ identifier, so renaming the member in code
    // leaves existing saves readable as long as this text stays the same.
    const char* name;
    M T::*member;
    // Follows from M except for StringArray, which has the same C++ type as StringList.
    Kind kind;
    // The local codec does not look at this flag and stores such a field like the others.
    bool localOnly;  // the cloud's form leaves it out
};

// Also true for an optional vector or an optional string, so code that needs those cases must test
// for them first.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// Matches only a vector inside an optional. A bare vector gives false.
template <class T>
struct IsOptionalVector : std::false_type {};
template <class T>
struct IsOptionalVector<std::optional<std::vector<T>>> : std::true_type {};

// The order of the tests decides the result. An optional vector of strings satisfies three of them
// and must stop at StringList; an optional RodConfiguration passes the earlier ones by and ends as
// OptRecord. What remains is looked up in Describe, so a member type with neither a rule nor a
// description fails to compile instead of being stored wrongly.
template <class M>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<M, bool>) return Kind::Bool;
    else if constexpr (std::is_same_v<M, int>) return Kind::Int;
    else if constexpr (std::is_same_v<M, float>) return Kind::Float;
    else if constexpr (std::is_same_v<M, std::string>) return Kind::String;
    else if constexpr (std::is_same_v<M, std::optional<std::string>>) return Kind::OptString;
    else if constexpr (std::is_same_v<M, std::optional<bool>>) return Kind::OptBool;
    else if constexpr (std::is_enum_v<M>) return Kind::Enum;
    else if constexpr (std::is_same_v<M, std::optional<std::vector<std::string>>>) return Kind::StringList;
    else if constexpr (IsOptionalVector<M>::value) return Kind::RecordList;
    else if constexpr (IsOptional<M>::value) return Kind::OptRecord;
    else if constexpr (Describe<M>::valueType) return Kind::Struct;
    else return Kind::Record;
}

// T and M are deduced from the member pointer, so the kind cannot drift from the declared type:
// changing a member from std::string to an optional string changes its kind to OptString by
// itself.
template <class T, class M>
constexpr Field<T, M> F(const char* name, M T::*member) {
    return {name, member, KindOf<M>(), false};
}
// A list of names stored as a plain array rather than a list.
template <class T>
constexpr Field<T, PlayerData::StringList> Array(const char* name, PlayerData::StringList T::*member) {
    return {name, member, Kind::StringArray, false};
}
// The same as F but with the flag set. PlacedDecData's IsActive is the one field described this
// way.
template <class T, class M>
constexpr Field<T, M> LocalOnly(const char* name, M T::*member) {
    return {name, member, KindOf<M>(), true};
}

// The record type a nested, optional or listed member holds.
template <class M>
struct RecordOf {
    using type = M;
};
// Recurses, so that an optional vector of X first becomes a vector of X and then X.
template <class M>
struct RecordOf<std::optional<M>> {
    using type = typename RecordOf<M>::type;
};
// Stops at the element type and does not unwrap it further.
template <class M>
struct RecordOf<std::vector<M>> {
    using type = M;
};

// Calls `fn(field)` for each field of T in stored order.
template <class T, class Fn>
constexpr void ForEachField(Fn&& fn) {
    // The comma fold calls `fn` strictly from left to right, which is what makes tuple order the
    // stored order. Each call gets a different Field type, so `fn` must be generic, and its result
    // is dropped, so a callback that can fail has to keep its own flag, as ReadFields does.
    std::apply([&](const auto&... f) { (fn(f), ...); }, Describe<T>::fields);
}

using PD = PlayerData;

// Has no `fields`, since an enum has no members to point to; AddNested supplies "value__" for it
// instead. The "+" in the name is how .NET writes a type nested in a class.
template <>
struct Describe<Config::FishCollectionState> {
    static constexpr const char* name = "Config+FishCollectionState";
    static constexpr bool valueType = true;
};
template <>
struct Describe<Config::SerializableVector3> {
    static constexpr const char* name = "Config+SerializableVector3";
    // Makes KindOf return Struct for a member of this type, so it is written inline rather than as
    // an object of its own.
    static constexpr bool valueType = true;
    static constexpr auto fields = std::tuple{F("x", &Config::SerializableVector3::x), F("y", &Config::SerializableVector3::y),
                                              F("z", &Config::SerializableVector3::z)};
};
template <>
struct Describe<Config::OwnedFishData> {
    using T = Config::OwnedFishData;
    static constexpr const char* name = "Config+OwnedFishData";
    // With false, a member that holds this type directly, such as Value in FishKeyValuePair, gets
    // the kind Record, and a null in its place is refused on reading.
    static constexpr bool valueType = false;
    static constexpr auto fields = std::tuple{F("TankNumber", &T::TankNumber),   F("WellbeingValue", &T::WellbeingValue),
                                              F("Type", &T::Type),               F("Name", &T::Name),
                                              F("TimeLastFed", &T::TimeLastFed), F("TimeLastPlayed", &T::TimeLastPlayed),
                                              F("CreationDate", &T::CreationDate), F("IsNew", &T::IsNew)};
};
template <>
struct Describe<Config::PlacedDecData> {
    using T = Config::PlacedDecData;
    static constexpr const char* name = "Config+PlacedDecData";
    static constexpr bool valueType = false;
    // IsActive sits last and is part of the class in the local file, so local saves carry it even
    // though the cloud's form does not.
    static constexpr auto fields =
        std::tuple{F("DecName", &T::DecName), F("TankNumber", &T::TankNumber), F("SortingOrder", &T::SortingOrder),
                   F("RandomZPos", &T::RandomZPos), F("Pos", &T::Pos), F("Opacity", &T::Opacity),
                   LocalOnly("IsActive", &T::IsActive)};
};
template <>
struct Describe<Config::TankData> {
    using T = Config::TankData;
    static constexpr const char* name = "Config+TankData";
    static constexpr bool valueType = false;
    static constexpr auto fields = std::tuple{F("BackgroundName", &T::BackgroundName), F("TankName", &T::TankName)};
};
template <>
struct Describe<Config::BreedingData> {
    using T = Config::BreedingData;
    static constexpr const char* name = "Config+BreedingData";
    static constexpr bool valueType = false;
    static constexpr auto fields = std::tuple{F("Fish1UID", &T::Fish1UID), F("Fish2UID", &T::Fish2UID),
                                              F("BreedingStartTime", &T::BreedingStartTime),
                                              F("OffspringType", &T::OffspringType), F("SuccessChance", &T::SuccessChance)};
};
template <>
struct Describe<Config::FishingGearData> {
    using T = Config::FishingGearData;
    static constexpr const char* name = "Config+FishingGearData";
    static constexpr bool valueType = false;
    static constexpr auto fields = std::tuple{F("IsUnlocked", &T::IsUnlocked), F("IsPurchased", &T::IsPurchased)};
};
// Has the same two fields as FishingGearData but needs its own description, because the class name
// is stored with the data.
template <>
struct Describe<Config::BackgroundData> {
    using T = Config::BackgroundData;
    static constexpr const char* name = "Config+BackgroundData";
    static constexpr bool valueType = false;
    static constexpr auto fields = std::tuple{F("IsUnlocked", &T::IsUnlocked), F("IsPurchased", &T::IsPurchased)};
};

// Describes a pair whose members are called exactly Key and Value. #Pair turns the argument into
// text, so SAVEFIELDS_PAIR(TankKeyValuePair) yields the name "PlayerData+TankKeyValuePair";
// renaming one of these structs would therefore change the stored class name too.
#define SAVEFIELDS_PAIR(Pair)                                                                          \
    template <>                                                                                        \
    struct Describe<PD::Pair> {                                                                        \
        static constexpr const char* name = "PlayerData+" #Pair;                                       \
        static constexpr bool valueType = false;                                                       \
        static constexpr auto fields = std::tuple{F("Key", &PD::Pair::Key), F("Value", &PD::Pair::Value)}; \
    };
// The key's type is not given here but deduced by F: a string key in this pair, an int key in
// TankKeyValuePair and BreedingDataKeyValuePair. The uses come after the Config descriptions
// because Value may be one of those types.
SAVEFIELDS_PAIR(FishKeyValuePair)
SAVEFIELDS_PAIR(DecKeyValuePair)
SAVEFIELDS_PAIR(TankKeyValuePair)
SAVEFIELDS_PAIR(BreedingDataKeyValuePair)
SAVEFIELDS_PAIR(FishingGearDataKeyValuePair)
SAVEFIELDS_PAIR(BackgroundDataKeyValuePair)
SAVEFIELDS_PAIR(FirstTimeActionKeyValuePair)
SAVEFIELDS_PAIR(AchievementProgressKeyValuePair)
#undef SAVEFIELDS_PAIR

template <>
struct Describe<PD::FishCollectionStateKeyValuePair> {
    using T = PD::FishCollectionStateKeyValuePair;
    static constexpr const char* name = "PlayerData+FishCollectionStateKeyValuePair";
    static constexpr bool valueType = false;
    // Written out by hand because the entry is flattened: State and LastSeenLocation stand beside
    // Key where the macro expects a single Value.
    static constexpr auto fields = std::tuple{F("Key", &T::Key), F("State", &T::State), F("LastSeenLocation", &T::LastSeenLocation)};
};
template <>
struct Describe<PD::UnlockedItemsList> {
    static constexpr const char* name = "PlayerData+UnlockedItemsList";
    static constexpr bool valueType = false;
    // F gives `items` the kind StringList, so it is stored as a list. The wrapper is a class of
    // its own, so a null wrapper and a wrapper with null `items` are different stored states.
    static constexpr auto fields = std::tuple{F("items", &PD::UnlockedItemsList::items)};
};
template <>
struct Describe<PD::RodConfiguration> {
    using T = PD::RodConfiguration;
    static constexpr const char* name = "PlayerData+RodConfiguration";
    static constexpr bool valueType = false;
    static constexpr auto fields = std::tuple{F("Grip", &T::Grip), F("Blank", &T::Blank), F("Tackle", &T::Tackle)};
};
template <>
struct Describe<PD::SerializableColor> {
    using T = PD::SerializableColor;
    static constexpr const char* name = "PlayerData+SerializableColor";
    // A class rather than a struct, unlike SerializableVector3, so a reference to it can be null.
    static constexpr bool valueType = false;
    static constexpr auto fields = std::tuple{F("r", &T::r), F("g", &T::g), F("b", &T::b), F("a", &T::a)};
};
template <>
struct Describe<PD::SerializableCharacterCustomization> {
    using T = PD::SerializableCharacterCustomization;
    static constexpr const char* name = "PlayerData+SerializableCharacterCustomization";
    static constexpr bool valueType = false;
    // eyeColor is optional and so becomes OptRecord, where a null reads as no value. The four
    // names are plain strings, where a null reads as "".
    static constexpr auto fields = std::tuple{F("topName", &T::topName), F("headName", &T::headName), F("boatName", &T::boatName),
                                              F("faceName", &T::faceName), F("eyeColor", &T::eyeColor)};
};
template <>
struct Describe<PlayerData> {
    using T = PlayerData;
    static constexpr const char* name = "PlayerData";
    static constexpr bool valueType = false;
    // Only the first two string lists go through Array. Using F for them would compile just as
    // well, since the C++ type is the same, but would change their stored type from array to list
    // and no longer match existing files. The order here must stay as it is too, because it sets
    // the member order of the stored class.
    static constexpr auto fields = std::tuple{
        F("lastSaveTime", &T::lastSaveTime),
        Array("ownedDecorations", &T::ownedDecorations),
        Array("shopDecorationsUnlocked", &T::shopDecorationsUnlocked),
        F("currentLocationName", &T::currentLocationName),
        F("coins", &T::coins),
        F("pearls", &T::pearls),
        F("breedingBoostEndTime", &T::breedingBoostEndTime),
        F("purchasedLocations", &T::purchasedLocations),
        F("fishDataList", &T::fishDataList),
        F("decDataList", &T::decDataList),
        F("tankDataList", &T::tankDataList),
        F("breedingDataList", &T::breedingDataList),
        F("fishingGearDataList", &T::fishingGearDataList),
        F("backgroundDataList", &T::backgroundDataList),
        F("fishCollectionStatesList", &T::fishCollectionStatesList),
        F("firstTimeActionsList", &T::firstTimeActionsList),
        F("purchasedPearlDecorations", &T::purchasedPearlDecorations),
        F("bredSpeciesList", &T::bredSpeciesList),
        F("customizationDataMigrated", &T::customizationDataMigrated),
        F("unlockedTops", &T::unlockedTops),
        F("unlockedHeads", &T::unlockedHeads),
        F("unlockedBoats", &T::unlockedBoats),
        F("purchasedTops", &T::purchasedTops),
        F("purchasedHeads", &T::purchasedHeads),
        F("purchasedBoats", &T::purchasedBoats),
        F("selectedMiniGameFishUID", &T::selectedMiniGameFishUID),
        F("rodConfig", &T::rodConfig),
        F("characterCustomization", &T::characterCustomization),
        F("achievementProgressList", &T::achievementProgressList),
        F("unlockedAchievements", &T::unlockedAchievements),
    };
};

}  // namespace savefields
