// The local file's form of the save record: one MS-NRBF object graph rooted at class "PlayerData",
// nested records named "PlayerData+<Record>" and "Config+<Record>".

#include <stdexcept>
#include <type_traits>

#include "engine/serialization/Nrbf.h"
#include "game/Core/Save/PlayerData.h"

namespace {

using engine::nrbf::ClassDef;
using engine::nrbf::FieldType;
using engine::nrbf::Object;
using engine::nrbf::Value;

constexpr FieldType S = FieldType::String, I = FieldType::Int32, F = FieldType::Single, B = FieldType::Boolean;

struct Schema {
    engine::nrbf::Catalog catalog{"AquariumGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"};
    const ClassDef *root, *fishPair, *fish, *decPair, *dec, *vector3, *tankPair, *tank, *breedingPair, *breeding,
        *gearPair, *gear, *backgroundPair, *background, *collectionPair, *collectionState, *firstTimePair,
        *achievementPair, *items, *rod, *look, *color;

    Schema() {
        auto add = [&](const char* name, std::vector<engine::nrbf::FieldDef> fields, bool valueType = false) {
            return &catalog.Add({name, std::move(fields), valueType});
        };
        vector3 = add("Config+SerializableVector3", {{"x", F}, {"y", F}, {"z", F}}, true);
        collectionState = add("Config+FishCollectionState", {{"value__", I}}, true);
        fish = add("Config+OwnedFishData", {{"TankNumber", I}, {"WellbeingValue", I}, {"Type", S}, {"Name", S},
                                            {"TimeLastFed", S}, {"TimeLastPlayed", S}, {"CreationDate", S}, {"IsNew", B}});
        dec = add("Config+PlacedDecData", {{"DecName", S}, {"TankNumber", I}, {"SortingOrder", I}, {"RandomZPos", F},
                                           {"Pos", FieldType::Struct, "Config+SerializableVector3"}, {"Opacity", F},
                                           {"IsActive", FieldType::NullableBoolean}});
        tank = add("Config+TankData", {{"BackgroundName", S}, {"TankName", S}});
        breeding = add("Config+BreedingData", {{"Fish1UID", S}, {"Fish2UID", S}, {"BreedingStartTime", S},
                                               {"OffspringType", S}, {"SuccessChance", I}});
        gear = add("Config+FishingGearData", {{"IsUnlocked", B}, {"IsPurchased", B}});
        background = add("Config+BackgroundData", {{"IsUnlocked", B}, {"IsPurchased", B}});
        auto pair = [&](const char* name, FieldType keyType, const char* valueClass) {
            return add(name, {{"Key", keyType}, {"Value", FieldType::Object, valueClass}});
        };
        fishPair = pair("PlayerData+FishKeyValuePair", S, "Config+OwnedFishData");
        decPair = pair("PlayerData+DecKeyValuePair", S, "Config+PlacedDecData");
        tankPair = pair("PlayerData+TankKeyValuePair", I, "Config+TankData");
        breedingPair = pair("PlayerData+BreedingDataKeyValuePair", I, "Config+BreedingData");
        gearPair = pair("PlayerData+FishingGearDataKeyValuePair", S, "Config+FishingGearData");
        backgroundPair = pair("PlayerData+BackgroundDataKeyValuePair", S, "Config+BackgroundData");
        collectionPair = add("PlayerData+FishCollectionStateKeyValuePair",
                             {{"Key", S}, {"State", FieldType::Struct, "Config+FishCollectionState"}, {"LastSeenLocation", S}});
        firstTimePair = add("PlayerData+FirstTimeActionKeyValuePair", {{"Key", S}, {"Value", B}});
        achievementPair = add("PlayerData+AchievementProgressKeyValuePair", {{"Key", S}, {"Value", I}});
        items = add("PlayerData+UnlockedItemsList", {{"items", FieldType::StringList}});
        rod = add("PlayerData+RodConfiguration", {{"Grip", S}, {"Blank", S}, {"Tackle", S}});
        color = add("PlayerData+SerializableColor", {{"r", F}, {"g", F}, {"b", F}, {"a", F}});
        look = add("PlayerData+SerializableCharacterCustomization",
                   {{"topName", S}, {"headName", S}, {"boatName", S}, {"faceName", S},
                    {"eyeColor", FieldType::Object, "PlayerData+SerializableColor"}});
        auto list = [](const char* name, const char* element) {
            return engine::nrbf::FieldDef{name, FieldType::ObjectList, element};
        };
        auto strings = [](const char* name) { return engine::nrbf::FieldDef{name, FieldType::StringList}; };
        auto object = [](const char* name, const char* cls) { return engine::nrbf::FieldDef{name, FieldType::Object, cls}; };
        root = add("PlayerData",
                   {{"lastSaveTime", S},
                    {"ownedDecorations", FieldType::StringArray},
                    {"shopDecorationsUnlocked", FieldType::StringArray},
                    {"currentLocationName", S},
                    {"coins", I},
                    {"pearls", I},
                    {"breedingBoostEndTime", S},
                    strings("purchasedLocations"),
                    list("fishDataList", "PlayerData+FishKeyValuePair"),
                    list("decDataList", "PlayerData+DecKeyValuePair"),
                    list("tankDataList", "PlayerData+TankKeyValuePair"),
                    list("breedingDataList", "PlayerData+BreedingDataKeyValuePair"),
                    list("fishingGearDataList", "PlayerData+FishingGearDataKeyValuePair"),
                    list("backgroundDataList", "PlayerData+BackgroundDataKeyValuePair"),
                    list("fishCollectionStatesList", "PlayerData+FishCollectionStateKeyValuePair"),
                    list("firstTimeActionsList", "PlayerData+FirstTimeActionKeyValuePair"),
                    strings("purchasedPearlDecorations"),
                    strings("bredSpeciesList"),
                    {"customizationDataMigrated", B},
                    object("unlockedTops", "PlayerData+UnlockedItemsList"),
                    object("unlockedHeads", "PlayerData+UnlockedItemsList"),
                    object("unlockedBoats", "PlayerData+UnlockedItemsList"),
                    object("purchasedTops", "PlayerData+UnlockedItemsList"),
                    object("purchasedHeads", "PlayerData+UnlockedItemsList"),
                    object("purchasedBoats", "PlayerData+UnlockedItemsList"),
                    {"selectedMiniGameFishUID", S},
                    object("rodConfig", "PlayerData+RodConfiguration"),
                    object("characterCustomization", "PlayerData+SerializableCharacterCustomization"),
                    list("achievementProgressList", "PlayerData+AchievementProgressKeyValuePair"),
                    strings("unlockedAchievements")});
    }
};

const Schema& TheSchema() {
    static const Schema schema;
    return schema;
}

// ---------------------------------------------------------------- record -> object graph

// Strings are lent to the graph: the record outlives its encoding.
Value Lend(const std::string& s) { return Value::Borrow(s); }
Value Opt(const std::optional<std::string>& s) { return s ? Lend(*s) : Value(); }

Value Strings(const PlayerData::StringList& list) {
    if (!list) return {};
    Value::List out;
    out.reserve(list->size());
    for (const auto& s : *list) out.push_back(Lend(s));
    return Value(std::move(out));
}

template <class T, class Fn>
Value Records(const std::optional<std::vector<T>>& list, Fn&& make) {
    if (!list) return {};
    Value::List out;
    out.reserve(list->size());
    for (const auto& item : *list) out.emplace_back(make(item));
    return Value(std::move(out));
}

std::unique_ptr<Object> Make(const ClassDef* def) { return Object::Make(*def); }

std::unique_ptr<Object> Encode(const Config::OwnedFishData& f) {
    auto o = Make(TheSchema().fish);
    o->Add(f.TankNumber).Add(f.WellbeingValue).Add(Lend(f.Type)).Add(Lend(f.Name)).Add(Lend(f.TimeLastFed));
    o->Add(Lend(f.TimeLastPlayed)).Add(Lend(f.CreationDate)).Add(f.IsNew);
    return o;
}
std::unique_ptr<Object> Encode(const Config::PlacedDecData& d) {
    auto pos = Make(TheSchema().vector3);
    pos->Add(d.Pos.x).Add(d.Pos.y).Add(d.Pos.z);
    auto o = Make(TheSchema().dec);
    o->Add(Lend(d.DecName)).Add(d.TankNumber).Add(d.SortingOrder).Add(d.RandomZPos).Add(std::move(pos)).Add(d.Opacity);
    o->Add(d.IsActive ? Value(*d.IsActive) : Value());
    return o;
}
std::unique_ptr<Object> Encode(const Config::TankData& t) {
    auto o = Make(TheSchema().tank);
    o->Add(Lend(t.BackgroundName)).Add(Lend(t.TankName));
    return o;
}
std::unique_ptr<Object> Encode(const Config::BreedingData& b) {
    auto o = Make(TheSchema().breeding);
    o->Add(Lend(b.Fish1UID)).Add(Lend(b.Fish2UID)).Add(Lend(b.BreedingStartTime)).Add(Opt(b.OffspringType)).Add(b.SuccessChance);
    return o;
}
std::unique_ptr<Object> EncodeFlags(const ClassDef* def, bool unlocked, bool purchased) {
    auto o = Make(def);
    o->Add(unlocked).Add(purchased);
    return o;
}
template <class Pair>
std::unique_ptr<Object> EncodePair(const ClassDef* def, const Pair& p, std::unique_ptr<Object> value) {
    auto o = Make(def);
    if constexpr (std::is_same_v<decltype(p.Key), std::string>) o->Add(Lend(p.Key));
    else o->Add(p.Key);
    o->Add(std::move(value));
    return o;
}
Value EncodeItems(const std::optional<PlayerData::UnlockedItemsList>& list) {
    if (!list) return {};
    auto o = Make(TheSchema().items);
    o->Add(Strings(list->items));
    return Value(std::move(o));
}

std::unique_ptr<Object> Encode(const PlayerData& d) {
    const Schema& s = TheSchema();
    auto root = Make(s.root);
    root->Add(Lend(d.lastSaveTime)).Add(Strings(d.ownedDecorations)).Add(Strings(d.shopDecorationsUnlocked));
    root->Add(Lend(d.currentLocationName)).Add(d.coins).Add(d.pearls).Add(Opt(d.breedingBoostEndTime));
    root->Add(Strings(d.purchasedLocations));
    root->Add(Records(d.fishDataList, [&](const auto& p) { return EncodePair(s.fishPair, p, Encode(p.Value)); }));
    root->Add(Records(d.decDataList, [&](const auto& p) { return EncodePair(s.decPair, p, Encode(p.Value)); }));
    root->Add(Records(d.tankDataList, [&](const auto& p) { return EncodePair(s.tankPair, p, Encode(p.Value)); }));
    root->Add(Records(d.breedingDataList, [&](const auto& p) { return EncodePair(s.breedingPair, p, Encode(p.Value)); }));
    root->Add(Records(d.fishingGearDataList, [&](const auto& p) {
        return EncodePair(s.gearPair, p, EncodeFlags(s.gear, p.Value.IsUnlocked, p.Value.IsPurchased));
    }));
    root->Add(Records(d.backgroundDataList, [&](const auto& p) {
        return EncodePair(s.backgroundPair, p, EncodeFlags(s.background, p.Value.IsUnlocked, p.Value.IsPurchased));
    }));
    root->Add(Records(d.fishCollectionStatesList, [&](const auto& p) {
        auto state = Make(s.collectionState);
        state->Add(static_cast<int32_t>(p.State));
        auto o = Make(s.collectionPair);
        o->Add(Lend(p.Key)).Add(std::move(state)).Add(Opt(p.LastSeenLocation));
        return o;
    }));
    root->Add(Records(d.firstTimeActionsList, [&](const auto& p) {
        auto o = Make(s.firstTimePair);
        o->Add(Lend(p.Key)).Add(p.Value);
        return o;
    }));
    root->Add(Strings(d.purchasedPearlDecorations)).Add(Strings(d.bredSpeciesList)).Add(d.customizationDataMigrated);
    for (const auto* items : {&d.unlockedTops, &d.unlockedHeads, &d.unlockedBoats, &d.purchasedTops,
                              &d.purchasedHeads, &d.purchasedBoats})
        root->Add(EncodeItems(*items));
    root->Add(Opt(d.selectedMiniGameFishUID));
    if (d.rodConfig) {
        auto rod = Make(s.rod);
        rod->Add(Lend(d.rodConfig->Grip)).Add(Lend(d.rodConfig->Blank)).Add(Lend(d.rodConfig->Tackle));
        root->Add(std::move(rod));
    } else {
        root->Add(Value());
    }
    if (d.characterCustomization) {
        const auto& c = *d.characterCustomization;
        auto look = Make(s.look);
        look->Add(Lend(c.topName)).Add(Lend(c.headName)).Add(Lend(c.boatName)).Add(Lend(c.faceName));
        if (c.eyeColor) {
            auto color = Make(s.color);
            color->Add(c.eyeColor->r).Add(c.eyeColor->g).Add(c.eyeColor->b).Add(c.eyeColor->a);
            look->Add(std::move(color));
        } else {
            look->Add(Value());
        }
        root->Add(std::move(look));
    } else {
        root->Add(Value());
    }
    root->Add(Records(d.achievementProgressList, [&](const auto& p) {
        auto o = Make(s.achievementPair);
        o->Add(Lend(p.Key)).Add(p.Value);
        return o;
    }));
    root->Add(Strings(d.unlockedAchievements));
    return root;
}

// ---------------------------------------------------------------- object graph -> record
// The codec has checked every class and member type; what is left is nulls where the record
// holds a value.

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The decoded graph is ours and dropped right after mapping, so its strings are moved out.
std::string Str(const Value& v) {
    auto* s = const_cast<std::string*>(v.AsString());
    return s ? std::move(*s) : std::string();
}
std::optional<std::string> OptStr(const Value& v) {
    auto* s = const_cast<std::string*>(v.AsString());
    return s ? std::optional<std::string>(std::move(*s)) : std::nullopt;
}
int Int(const Value& v) { return *v.AsInt32(); }
float Flt(const Value& v) { return *v.AsSingle(); }
bool Bool(const Value& v) { return *v.AsBool(); }
const Object& Obj(const Value& v, const char* what) {
    if (!v.AsObject()) throw Malformed(std::string(what) + " is null");
    return *v.AsObject();
}

PlayerData::StringList StringsOf(const Value& v) {
    if (!v.AsList()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v.AsList()->size());
    for (const Value& s : *v.AsList()) {
        if (!s.AsString()) throw Malformed("a list of names holds a null");
        out.push_back(Str(s));
    }
    return out;
}

template <class T, class Fn>
std::optional<std::vector<T>> RecordsOf(const Value& v, const char* what, Fn&& read) {
    if (!v.AsList()) return std::nullopt;
    std::vector<T> out;
    out.reserve(v.AsList()->size());
    for (const Value& item : *v.AsList()) out.push_back(read(Obj(item, what)));
    return out;
}

Config::OwnedFishData DecodeFish(const Object& o) {
    const auto& f = o.fields;
    return Config::OwnedFishData(Int(f[0]), Int(f[1]), Str(f[2]), Str(f[3]), Str(f[4]), Str(f[5]), Str(f[6]), Bool(f[7]));
}
Config::PlacedDecData DecodeDec(const Object& o) {
    const auto& f = o.fields;
    const auto& pos = Obj(f[4], "Pos").fields;
    Config::PlacedDecData d;
    d.DecName = Str(f[0]);
    d.TankNumber = Int(f[1]);
    d.SortingOrder = Int(f[2]);
    d.RandomZPos = Flt(f[3]);
    d.Pos = Config::SerializableVector3(Flt(pos[0]), Flt(pos[1]), Flt(pos[2]));
    d.Opacity = Flt(f[5]);
    if (f[6].AsBool()) d.IsActive = *f[6].AsBool();
    return d;
}

std::optional<PlayerData::UnlockedItemsList> DecodeItems(const Value& v) {
    if (!v.AsObject()) return std::nullopt;
    PlayerData::UnlockedItemsList list;
    list.items = StringsOf(v.AsObject()->fields[0]);
    return list;
}

}  // namespace

std::vector<uint8_t> PlayerData::ToBinary() const {
    std::string error;
    auto bytes = engine::nrbf::Write(*Encode(*this), TheSchema().catalog, &error);
    // The graph is built from the catalog above, so a mismatch is a programming fault.
    if (!bytes) throw std::logic_error("save record does not fit its classes: " + error);
    return std::move(*bytes);
}

std::shared_ptr<PlayerData> PlayerData::FromBinary(std::span<const uint8_t> bytes, std::string* error) {
    engine::nrbf::Limits limits;
    limits.maxBytes = kMaxStoredBytes;
    limits.maxStringBytes = 64u << 10;
    limits.maxArrayLength = 1u << 18;
    limits.maxElements = 1u << 21;
    limits.maxDepth = 16;
    limits.maxObjects = 1u << 21;
    std::string why;
    auto root = engine::nrbf::Read(bytes, TheSchema().catalog, "PlayerData", limits, &why);
    if (!root) {
        if (error) *error = why;
        return nullptr;
    }
    try {
        const auto& f = root->fields;
        std::shared_ptr<PlayerData> d(new PlayerData());
        d->lastSaveTime = Str(f[0]);
        d->ownedDecorations = StringsOf(f[1]);
        d->shopDecorationsUnlocked = StringsOf(f[2]);
        d->currentLocationName = Str(f[3]);
        d->coins = Int(f[4]);
        d->pearls = Int(f[5]);
        d->breedingBoostEndTime = OptStr(f[6]);
        d->purchasedLocations = StringsOf(f[7]);
        auto value = [](const Object& pair) -> const Object& { return Obj(pair.fields[1], "a pair's value"); };
        d->fishDataList = RecordsOf<FishKeyValuePair>(f[8], "a fish", [&](const Object& p) {
            return FishKeyValuePair(Str(p.fields[0]), DecodeFish(value(p)));
        });
        d->decDataList = RecordsOf<DecKeyValuePair>(f[9], "a decoration", [&](const Object& p) {
            return DecKeyValuePair(Str(p.fields[0]), DecodeDec(value(p)));
        });
        d->tankDataList = RecordsOf<TankKeyValuePair>(f[10], "a tank", [&](const Object& p) {
            const auto& t = value(p).fields;
            return TankKeyValuePair(Int(p.fields[0]), Config::TankData(Str(t[0]), Str(t[1])));
        });
        d->breedingDataList = RecordsOf<BreedingDataKeyValuePair>(f[11], "a breeding pair", [&](const Object& p) {
            const auto& b = value(p).fields;
            return BreedingDataKeyValuePair(
                Int(p.fields[0]), Config::BreedingData(Str(b[0]), Str(b[1]), Str(b[2]), OptStr(b[3]), Int(b[4])));
        });
        d->fishingGearDataList = RecordsOf<FishingGearDataKeyValuePair>(f[12], "a rod part", [&](const Object& p) {
            const auto& g = value(p).fields;
            return FishingGearDataKeyValuePair(Str(p.fields[0]), Config::FishingGearData(Bool(g[0]), Bool(g[1])));
        });
        d->backgroundDataList = RecordsOf<BackgroundDataKeyValuePair>(f[13], "a background", [&](const Object& p) {
            const auto& g = value(p).fields;
            return BackgroundDataKeyValuePair(Str(p.fields[0]), Config::BackgroundData(Bool(g[0]), Bool(g[1])));
        });
        d->fishCollectionStatesList = RecordsOf<FishCollectionStateKeyValuePair>(f[14], "a collection entry", [&](const Object& p) {
            FishCollectionStateKeyValuePair e;
            e.Key = Str(p.fields[0]);
            e.State = static_cast<Config::FishCollectionState>(Int(Obj(p.fields[1], "State").fields[0]));
            e.LastSeenLocation = OptStr(p.fields[2]);
            return e;
        });
        d->firstTimeActionsList = RecordsOf<FirstTimeActionKeyValuePair>(f[15], "a first-time flag", [&](const Object& p) {
            return FirstTimeActionKeyValuePair(Str(p.fields[0]), Bool(p.fields[1]));
        });
        d->purchasedPearlDecorations = StringsOf(f[16]);
        d->bredSpeciesList = StringsOf(f[17]);
        d->customizationDataMigrated = Bool(f[18]);
        d->unlockedTops = DecodeItems(f[19]);
        d->unlockedHeads = DecodeItems(f[20]);
        d->unlockedBoats = DecodeItems(f[21]);
        d->purchasedTops = DecodeItems(f[22]);
        d->purchasedHeads = DecodeItems(f[23]);
        d->purchasedBoats = DecodeItems(f[24]);
        d->selectedMiniGameFishUID = OptStr(f[25]);
        if (const Object* rod = f[26].AsObject())
            d->rodConfig = RodConfiguration(Str(rod->fields[0]), Str(rod->fields[1]), Str(rod->fields[2]));
        if (const Object* look = f[27].AsObject()) {
            SerializableCharacterCustomization c;
            c.topName = Str(look->fields[0]);
            c.headName = Str(look->fields[1]);
            c.boatName = Str(look->fields[2]);
            c.faceName = Str(look->fields[3]);
            c.eyeColor.reset();
            if (const Object* color = look->fields[4].AsObject()) {
                const auto& k = color->fields;
                c.eyeColor = SerializableColor{Flt(k[0]), Flt(k[1]), Flt(k[2]), Flt(k[3])};
            }
            d->characterCustomization = std::move(c);
        }
        d->achievementProgressList = RecordsOf<AchievementProgressKeyValuePair>(f[28], "an achievement", [&](const Object& p) {
            return AchievementProgressKeyValuePair(Str(p.fields[0]), Int(p.fields[1]));
        });
        d->unlockedAchievements = StringsOf(f[29]);
        return d;
    } catch (const Malformed& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}
