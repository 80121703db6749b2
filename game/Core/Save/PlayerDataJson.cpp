// The cloud form of the save record: one compact JSON object, members in stored order, with no
// nulls (an absent string is "", an absent list [], an absent nested record its default values).
// Reading takes the members it knows by name and leaves a member missing from the text absent.

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/Core/Save/JsonDoc.h"
#include "game/Core/Save/PlayerData.h"

namespace {

// ---------------------------------------------------------------- writing

class Out {
public:
    explicit Out(size_t reserve) { s_.reserve(reserve); }
    std::string Take() { return std::move(s_); }

    void Raw(std::string_view text) { s_.append(text); }
    void Key(std::string_view name) {
        Sep();
        s_ += '"';
        s_.append(name);
        s_ += "\":";
        first_ = true;  // the value follows without a comma
    }
    void Begin(char c) {
        Sep();
        s_ += c;
        first_ = true;
    }
    void End(char c) {
        s_ += c;
        first_ = false;
    }
    void Str(std::string_view v) {
        Sep();
        s_ += '"';
        for (char ch : v) {
            auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': s_ += "\\\""; break;
            case '\\': s_ += "\\\\"; break;
            case '\n': s_ += "\\n"; break;
            case '\r': s_ += "\\r"; break;
            case '\t': s_ += "\\t"; break;
            case '\b': s_ += "\\b"; break;
            case '\f': s_ += "\\f"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    s_ += "\\u00";
                    s_ += hex[c >> 4];
                    s_ += hex[c & 15];
                } else {
                    s_ += ch;
                }
            }
        }
        s_ += '"';
        first_ = false;
    }
    void Int(int v) {
        Sep();
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s_.append(buf, r.ptr);
        first_ = false;
    }
    void Float(float v) {
        Sep();
        // JSON has no NaN or infinity; a broken value is stored as 0 rather than breaking the text.
        if (!std::isfinite(v)) v = 0;
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        std::string_view text(buf, r.ptr - buf);
        s_.append(text);
        if (text.find_first_of(".e") == std::string_view::npos) s_ += ".0";
        first_ = false;
    }
    void Bool(bool v) {
        Sep();
        s_ += v ? "true" : "false";
        first_ = false;
    }

    void Member(std::string_view name, const std::string& v) { Key(name), Str(v); }
    void Member(std::string_view name, const std::optional<std::string>& v) { Key(name), Str(v ? std::string_view(*v) : std::string_view()); }
    void MemberInt(std::string_view name, int v) { Key(name), Int(v); }
    void MemberFloat(std::string_view name, float v) { Key(name), Float(v); }
    void MemberBool(std::string_view name, bool v) { Key(name), Bool(v); }
    void Strings(std::string_view name, const PlayerData::StringList& list) {
        Key(name);
        Begin('[');
        if (list)
            for (const auto& s : *list) Str(s);
        End(']');
    }

private:
    void Sep() {
        if (!first_) s_ += ',';
        first_ = false;
    }
    std::string s_;
    bool first_ = true;
};

template <class T, class Fn>
void Records(Out& o, std::string_view name, const std::optional<std::vector<T>>& list, Fn&& each) {
    o.Key(name);
    o.Begin('[');
    if (list)
        for (const auto& item : *list) {
            o.Begin('{');
            each(item);
            o.End('}');
        }
    o.End(']');
}

void Flags(Out& o, bool unlocked, bool purchased) {
    o.Key("Value");
    o.Begin('{');
    o.MemberBool("IsUnlocked", unlocked);
    o.MemberBool("IsPurchased", purchased);
    o.End('}');
}

// ---------------------------------------------------------------- reading

using Json = JsonDoc::Node;
using Type = JsonDoc::Type;

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The document being read; the readers below run on one thread at a time per document.
thread_local const JsonDoc* doc = nullptr;

// The member's value, or null when it is missing or null.
const Json* Find(const Json& obj, const char* name) {
    const Json* v = doc->Member(obj, name);
    return v && v->type != Type::Null ? v : nullptr;
}

std::optional<std::string> OptStr(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return std::nullopt;
    if (v->type != Type::String) throw Malformed(std::string(name) + " is not a string");
    return std::string(v->text);
}
std::string Str(const Json& obj, const char* name) { return OptStr(obj, name).value_or(std::string()); }
int Int(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return 0;
    if (v->type == Type::Int && v->integer >= std::numeric_limits<int>::min() && v->integer <= std::numeric_limits<int>::max())
        return static_cast<int>(v->integer);
    throw Malformed(std::string(name) + " is not a 32-bit integer");
}
float Flt(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return 0;
    if (v->type != Type::Int && v->type != Type::Float) throw Malformed(std::string(name) + " is not a number");
    if (std::fabs(v->number) > std::numeric_limits<float>::max()) throw Malformed(std::string(name) + " is out of range");
    return static_cast<float>(v->number);
}
bool Bool(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return false;
    if (v->type != Type::Bool) throw Malformed(std::string(name) + " is not a boolean");
    return v->boolean;
}
// A nested record: missing reads as an empty object, so its members take their defaults.
const Json& Nested(const Json& obj, const char* name) {
    static const Json empty = [] {
        Json n;
        n.type = Type::Object;
        return n;
    }();
    const Json* v = Find(obj, name);
    if (!v) return empty;
    if (v->type != Type::Object) throw Malformed(std::string(name) + " is not an object");
    return *v;
}
const Json* OptNested(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (v && v->type != Type::Object) throw Malformed(std::string(name) + " is not an object");
    return v;
}

PlayerData::StringList Strings(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return std::nullopt;
    if (v->type != Type::Array) throw Malformed(std::string(name) + " is not a list");
    std::vector<std::string> out;
    out.reserve(v->count);
    for (uint32_t i = 0; i < v->count; ++i) {
        const Json& s = doc->Child(*v, i);
        if (s.type != Type::String) throw Malformed(std::string(name) + " holds something other than a name");
        out.emplace_back(s.text);
    }
    return out;
}

template <class T, class Fn>
std::optional<std::vector<T>> RecordsOf(const Json& obj, const char* name, Fn&& read) {
    const Json* v = Find(obj, name);
    if (!v) return std::nullopt;
    if (v->type != Type::Array) throw Malformed(std::string(name) + " is not a list");
    std::vector<T> out;
    out.reserve(v->count);
    for (uint32_t i = 0; i < v->count; ++i) {
        const Json& e = doc->Child(*v, i);
        if (e.type != Type::Object) throw Malformed(std::string(name) + " holds something other than a record");
        out.push_back(read(e));
    }
    return out;
}

std::optional<PlayerData::UnlockedItemsList> Items(const Json& obj, const char* name) {
    const Json* v = OptNested(obj, name);
    if (!v) return std::nullopt;
    PlayerData::UnlockedItemsList list;
    list.items = Strings(*v, "items");
    return list;
}

}  // namespace

std::string PlayerData::ToJson() const {
    size_t fish = fishDataList ? fishDataList->size() : 0, decs = decDataList ? decDataList->size() : 0;
    Out o(4096 + fish * 320 + decs * 200);
    o.Begin('{');
    o.Member("lastSaveTime", lastSaveTime);
    o.Strings("ownedDecorations", ownedDecorations);
    o.Strings("shopDecorationsUnlocked", shopDecorationsUnlocked);
    o.Member("currentLocationName", currentLocationName);
    o.MemberInt("coins", coins);
    o.MemberInt("pearls", pearls);
    o.Member("breedingBoostEndTime", breedingBoostEndTime);
    o.Strings("purchasedLocations", purchasedLocations);
    Records(o, "fishDataList", fishDataList, [&](const FishKeyValuePair& p) {
        o.Member("Key", p.Key);
        o.Key("Value");
        o.Begin('{');
        o.MemberInt("TankNumber", p.Value.TankNumber);
        o.MemberInt("WellbeingValue", p.Value.WellbeingValue);
        o.Member("Type", p.Value.Type);
        o.Member("Name", p.Value.Name);
        o.Member("TimeLastFed", p.Value.TimeLastFed);
        o.Member("TimeLastPlayed", p.Value.TimeLastPlayed);
        o.Member("CreationDate", p.Value.CreationDate);
        o.MemberBool("IsNew", p.Value.IsNew);
        o.End('}');
    });
    Records(o, "decDataList", decDataList, [&](const DecKeyValuePair& p) {
        o.Member("Key", p.Key);
        o.Key("Value");
        o.Begin('{');
        o.Member("DecName", p.Value.DecName);
        o.MemberInt("TankNumber", p.Value.TankNumber);
        o.MemberInt("SortingOrder", p.Value.SortingOrder);
        o.MemberFloat("RandomZPos", p.Value.RandomZPos);
        o.Key("Pos");
        o.Begin('{');
        o.MemberFloat("x", p.Value.Pos.x);
        o.MemberFloat("y", p.Value.Pos.y);
        o.MemberFloat("z", p.Value.Pos.z);
        o.End('}');
        o.MemberFloat("Opacity", p.Value.Opacity);
        o.End('}');
    });
    Records(o, "tankDataList", tankDataList, [&](const TankKeyValuePair& p) {
        o.MemberInt("Key", p.Key);
        o.Key("Value");
        o.Begin('{');
        o.Member("BackgroundName", p.Value.BackgroundName);
        o.Member("TankName", p.Value.TankName);
        o.End('}');
    });
    Records(o, "breedingDataList", breedingDataList, [&](const BreedingDataKeyValuePair& p) {
        o.MemberInt("Key", p.Key);
        o.Key("Value");
        o.Begin('{');
        o.Member("Fish1UID", p.Value.Fish1UID);
        o.Member("Fish2UID", p.Value.Fish2UID);
        o.Member("BreedingStartTime", p.Value.BreedingStartTime);
        o.Member("OffspringType", p.Value.OffspringType);
        o.MemberInt("SuccessChance", p.Value.SuccessChance);
        o.End('}');
    });
    Records(o, "fishingGearDataList", fishingGearDataList, [&](const FishingGearDataKeyValuePair& p) {
        o.Member("Key", p.Key);
        Flags(o, p.Value.IsUnlocked, p.Value.IsPurchased);
    });
    Records(o, "backgroundDataList", backgroundDataList, [&](const BackgroundDataKeyValuePair& p) {
        o.Member("Key", p.Key);
        Flags(o, p.Value.IsUnlocked, p.Value.IsPurchased);
    });
    Records(o, "fishCollectionStatesList", fishCollectionStatesList, [&](const FishCollectionStateKeyValuePair& p) {
        o.Member("Key", p.Key);
        o.MemberInt("State", static_cast<int>(p.State));
        o.Member("LastSeenLocation", p.LastSeenLocation);
    });
    Records(o, "firstTimeActionsList", firstTimeActionsList, [&](const FirstTimeActionKeyValuePair& p) {
        o.Member("Key", p.Key);
        o.MemberBool("Value", p.Value);
    });
    o.Strings("purchasedPearlDecorations", purchasedPearlDecorations);
    o.Strings("bredSpeciesList", bredSpeciesList);
    o.MemberBool("customizationDataMigrated", customizationDataMigrated);
    const std::pair<const char*, const std::optional<UnlockedItemsList>*> itemLists[] = {
        {"unlockedTops", &unlockedTops},     {"unlockedHeads", &unlockedHeads},   {"unlockedBoats", &unlockedBoats},
        {"purchasedTops", &purchasedTops},   {"purchasedHeads", &purchasedHeads}, {"purchasedBoats", &purchasedBoats}};
    for (const auto& [name, list] : itemLists) {
        o.Key(name);
        o.Begin('{');
        o.Strings("items", *list ? (*list)->items : std::nullopt);
        o.End('}');
    }
    o.Member("selectedMiniGameFishUID", selectedMiniGameFishUID);
    RodConfiguration rod = rodConfig.value_or(RodConfiguration());
    o.Key("rodConfig");
    o.Begin('{');
    o.Member("Grip", rod.Grip);
    o.Member("Blank", rod.Blank);
    o.Member("Tackle", rod.Tackle);
    o.End('}');
    SerializableCharacterCustomization look = characterCustomization.value_or(SerializableCharacterCustomization());
    SerializableColor eye = look.eyeColor.value_or(SerializableColor());
    o.Key("characterCustomization");
    o.Begin('{');
    o.Member("topName", look.topName);
    o.Member("headName", look.headName);
    o.Member("boatName", look.boatName);
    o.Member("faceName", look.faceName);
    o.Key("eyeColor");
    o.Begin('{');
    o.MemberFloat("r", eye.r);
    o.MemberFloat("g", eye.g);
    o.MemberFloat("b", eye.b);
    o.MemberFloat("a", eye.a);
    o.End('}');
    o.End('}');
    Records(o, "achievementProgressList", achievementProgressList, [&](const AchievementProgressKeyValuePair& p) {
        o.Member("Key", p.Key);
        o.MemberInt("Value", p.Value);
    });
    o.Strings("unlockedAchievements", unlockedAchievements);
    o.End('}');
    return o.Take();
}

std::shared_ptr<PlayerData> PlayerData::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<PlayerData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (text.size() > kMaxStoredBytes) return fail("save text of " + std::to_string(text.size()) + " bytes exceeds the limit");
    // Nesting deeper than the record ever goes is refused while parsing, so that a hostile text
    // cannot exhaust the stack.
    JsonDoc parsed;
    std::string why;
    if (!parsed.Parse(text, 16, &why)) return fail("save text is not valid JSON: " + why);
    const Json& root = parsed.Root();
    if (root.type != Type::Object) return fail("save text is not an object");
    doc = &parsed;
    try {
        std::shared_ptr<PlayerData> d(new PlayerData());
        d->lastSaveTime = Str(root, "lastSaveTime");
        d->ownedDecorations = Strings(root, "ownedDecorations");
        d->shopDecorationsUnlocked = Strings(root, "shopDecorationsUnlocked");
        d->currentLocationName = Str(root, "currentLocationName");
        d->coins = Int(root, "coins");
        d->pearls = Int(root, "pearls");
        d->breedingBoostEndTime = OptStr(root, "breedingBoostEndTime");
        d->purchasedLocations = Strings(root, "purchasedLocations");
        d->fishDataList = RecordsOf<FishKeyValuePair>(root, "fishDataList", [](const Json& p) {
            const Json& v = Nested(p, "Value");
            return FishKeyValuePair(Str(p, "Key"),
                                    Config::OwnedFishData(Int(v, "TankNumber"), Int(v, "WellbeingValue"), Str(v, "Type"),
                                                          Str(v, "Name"), Str(v, "TimeLastFed"), Str(v, "TimeLastPlayed"),
                                                          Str(v, "CreationDate"), Bool(v, "IsNew")));
        });
        d->decDataList = RecordsOf<DecKeyValuePair>(root, "decDataList", [](const Json& p) {
            const Json& v = Nested(p, "Value");
            const Json& pos = Nested(v, "Pos");
            Config::PlacedDecData dec;
            dec.DecName = Str(v, "DecName");
            dec.TankNumber = Int(v, "TankNumber");
            dec.SortingOrder = Int(v, "SortingOrder");
            dec.RandomZPos = Flt(v, "RandomZPos");
            dec.Pos = Config::SerializableVector3(Flt(pos, "x"), Flt(pos, "y"), Flt(pos, "z"));
            dec.Opacity = Flt(v, "Opacity");
            return DecKeyValuePair(Str(p, "Key"), std::move(dec));  // the on/off state is not part of this form
        });
        d->tankDataList = RecordsOf<TankKeyValuePair>(root, "tankDataList", [](const Json& p) {
            const Json& v = Nested(p, "Value");
            return TankKeyValuePair(Int(p, "Key"), Config::TankData(Str(v, "BackgroundName"), Str(v, "TankName")));
        });
        d->breedingDataList = RecordsOf<BreedingDataKeyValuePair>(root, "breedingDataList", [](const Json& p) {
            const Json& v = Nested(p, "Value");
            return BreedingDataKeyValuePair(
                Int(p, "Key"), Config::BreedingData(Str(v, "Fish1UID"), Str(v, "Fish2UID"), Str(v, "BreedingStartTime"),
                                                    OptStr(v, "OffspringType"), Int(v, "SuccessChance")));
        });
        d->fishingGearDataList = RecordsOf<FishingGearDataKeyValuePair>(root, "fishingGearDataList", [](const Json& p) {
            const Json& v = Nested(p, "Value");
            return FishingGearDataKeyValuePair(Str(p, "Key"), Config::FishingGearData(Bool(v, "IsUnlocked"), Bool(v, "IsPurchased")));
        });
        d->backgroundDataList = RecordsOf<BackgroundDataKeyValuePair>(root, "backgroundDataList", [](const Json& p) {
            const Json& v = Nested(p, "Value");
            return BackgroundDataKeyValuePair(Str(p, "Key"), Config::BackgroundData(Bool(v, "IsUnlocked"), Bool(v, "IsPurchased")));
        });
        d->fishCollectionStatesList = RecordsOf<FishCollectionStateKeyValuePair>(root, "fishCollectionStatesList", [](const Json& p) {
            FishCollectionStateKeyValuePair e;
            e.Key = Str(p, "Key");
            e.State = static_cast<Config::FishCollectionState>(Int(p, "State"));
            e.LastSeenLocation = OptStr(p, "LastSeenLocation");
            return e;
        });
        d->firstTimeActionsList = RecordsOf<FirstTimeActionKeyValuePair>(root, "firstTimeActionsList", [](const Json& p) {
            return FirstTimeActionKeyValuePair(Str(p, "Key"), Bool(p, "Value"));
        });
        d->purchasedPearlDecorations = Strings(root, "purchasedPearlDecorations");
        d->bredSpeciesList = Strings(root, "bredSpeciesList");
        d->customizationDataMigrated = Bool(root, "customizationDataMigrated");
        d->unlockedTops = Items(root, "unlockedTops");
        d->unlockedHeads = Items(root, "unlockedHeads");
        d->unlockedBoats = Items(root, "unlockedBoats");
        d->purchasedTops = Items(root, "purchasedTops");
        d->purchasedHeads = Items(root, "purchasedHeads");
        d->purchasedBoats = Items(root, "purchasedBoats");
        d->selectedMiniGameFishUID = OptStr(root, "selectedMiniGameFishUID");
        if (const Json* rod = OptNested(root, "rodConfig"))
            d->rodConfig = RodConfiguration(Str(*rod, "Grip"), Str(*rod, "Blank"), Str(*rod, "Tackle"));
        if (const Json* look = OptNested(root, "characterCustomization")) {
            SerializableCharacterCustomization c;
            c.topName = Str(*look, "topName");
            c.headName = Str(*look, "headName");
            c.boatName = Str(*look, "boatName");
            c.faceName = Str(*look, "faceName");
            c.eyeColor.reset();
            if (const Json* eye = OptNested(*look, "eyeColor"))
                c.eyeColor = SerializableColor{Flt(*eye, "r"), Flt(*eye, "g"), Flt(*eye, "b"), Flt(*eye, "a")};
            d->characterCustomization = std::move(c);
        }
        d->achievementProgressList = RecordsOf<AchievementProgressKeyValuePair>(root, "achievementProgressList", [](const Json& p) {
            return AchievementProgressKeyValuePair(Str(p, "Key"), Int(p, "Value"));
        });
        d->unlockedAchievements = Strings(root, "unlockedAchievements");
        doc = nullptr;
        return d;
    } catch (const std::exception& e) {
        doc = nullptr;
        return fail(std::string("save text does not hold a record: ") + e.what());
    }
}
