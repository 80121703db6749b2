/*
 * Picks the sprite for a hooked bite by trying rules in a fixed order: two location secrets, the
 * beginner's goldfish, the parrot secret, the bottle, then a weighted draw. The first rule that
 * yields a sprite wins, so their order is their priority. The sprites that fit the location are
 * cached with a parallel list of their types, and both lists must stay index for index in step.
 * The armed secret flags are shared with the caller, which sets them, and are cleared here on use.
 */
#include "game/Fishing/CatchSelector.h"

#include <algorithm>

#include "game/Core/Data/Config.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

// `needle` is lower-case; compares without building a lower-cased copy (this runs per sprite per hook).
bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) return false;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && LowerAscii(haystack[i + k]) == needle[k]) ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Same ranges as engine::Random, on the generator handed in.
float RangeInclusive(std::mt19937& rng, float lo, float hi) {
    // An empty range returns without touching the generator, which happens when every weight in
    // the table is zero.
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> dist(lo, hi);
    float v = dist(rng);
    return v > hi ? hi : v;
}

// The count must be at least 1, since count - 1 would wrap round at zero; both callers make sure
// of it.
size_t Index(std::mt19937& rng, size_t count) {
    std::uniform_int_distribution<size_t> dist(0, count - 1);
    return dist(rng);
}

CatchSelector::SpritePtr FirstStartingWith(const CatchSelector::SpriteList& sprites, std::string_view prefix) {
    for (const auto& s : sprites) {
        if (StartsWith(s->name(), prefix)) return s;
    }
    return nullptr;
}

}  // namespace

bool CatchSelector::IsOwned(const Angler& angler, const std::string& fishType) {
    return angler.isOwned && angler.isOwned(fishType);
}

CatchSelector::SpriteList CatchSelector::FirstFrames(const SpriteList& allFishSprites) {
    SpriteList out;
    for (const auto& s : allFishSprites) {
        // Null entries are dropped here, which is why the rules below read names without checking.
        if (!s) continue;
        const std::string& n = s->name();
        if (n.size() >= 2 && n.compare(n.size() - 2, 2, "_0") == 0) out.push_back(s);
    }
    return out;
}

bool CatchSelector::IsFishValidForLocation(std::string_view spriteName, std::string_view locationName) {
    std::string cleaned = Utility::RemoveNumbers(spriteName);
    // Rare fish are looked up under their whole digit-free name, others under the form
    // ProcessPascalCase gives. The location must then match a listed one exactly, letter case
    // included.
    std::string key = ContainsIgnoringCase(cleaned, "unique") ? cleaned : Utility::ProcessPascalCase(cleaned, false);
    const std::vector<std::string>* places = Config::FishLocations().get(key);
    if (!places) return false;
    return std::find(places->begin(), places->end(), locationName) != places->end();
}

std::vector<CatchSelector::WeightEntry> CatchSelector::BuildWeightTable(const SpriteList& locationSprites) const {
    std::vector<std::string> types;
    types.reserve(locationSprites.size());
    for (const auto& s : locationSprites) types.push_back(Utility::GetFishType(Utility::RemoveNumbers(s->name())));
    return WeightTableOf(types);
}

std::vector<CatchSelector::WeightEntry> CatchSelector::WeightTableOf(const std::vector<std::string>& fishTypes) const {
    std::vector<WeightEntry> table;
    const auto& attributes = Config::FishAttributesDict();
    for (const auto& type : fishTypes) {
        // A species counts once however many sprites it has, so extra colour variants do not raise
        // its chance.
        bool seen = std::any_of(table.begin(), table.end(), [&](const WeightEntry& e) { return e.fishType == type; });
        if (seen) continue;
        const Config::FishAttributes* a = attributes.get(type);
        // A species missing from the table is broken content: it gets no share rather than a crash.
        float weight = a ? a->catchChance : 0.0f;
        // The factors multiply independently: a type containing both "unique" and "angel" gets
        // both of them.
        if (ContainsIgnoringCase(type, "unique")) weight *= UniqueFishMultiplier;
        if (ContainsIgnoringCase(type, "jelly")) weight *= JellyCatchMultiplier;
        if (ContainsIgnoringCase(type, "angel")) weight *= AngelfishCatchMultiplier;
        table.push_back({type, weight});
    }
    return table;
}

CatchSelector::SpritePtr CatchSelector::SelectFishWithProbability(const SpriteList& allFishSprites,
                                                                  const Angler& angler,
                                                                  const SpritePtr& bottleSprite, std::mt19937& rng) {
    // The asset cache hands out the same sprites hook after hook; their frames and the location's
    // share are worked out again only when the list or the location changes.
    if (allFishSprites != cachedSprites_) {
        cachedSprites_ = allFishSprites;
        cachedFirstFrames_ = FirstFrames(allFishSprites);
        // Forgetting the location forces the block below to run, because the valid list still
        // holds sprites of the old set.
        cachedLocation_.reset();
    }
    // An empty optional differs from any string, even an empty one, so the first call fills the
    // lists too.
    if (cachedLocation_ != angler.currentLocationName) {
        cachedLocation_ = angler.currentLocationName;
        cachedValid_.clear();
        cachedValidTypes_.clear();
        for (const auto& s : cachedFirstFrames_) {
            if (!IsFishValidForLocation(s->name(), angler.currentLocationName)) continue;
            cachedValid_.push_back(s);
            cachedValidTypes_.push_back(Utility::GetFishType(Utility::RemoveNumbers(s->name())));
        }
    }
    const SpriteList& firstFrames = cachedFirstFrames_;
    const std::string location = Lower(angler.currentLocationName);

    // The whole outfit must match, and the rule ends once the fish is owned.
    if (location == "coast" && angler.topName == "NunRobe" && angler.headName == "NunHood" &&
        angler.tackleName == "Shiny Tackle" && !IsOwned(angler, "UniqueStripedbeakfish")) {
        if (SpritePtr s = FirstStartingWith(firstFrames, "UniqueStripedbeakfish")) return s;
    }

    if (location == "lake" && hasWaitedAtLake && !IsOwned(angler, "UniqueBitterling")) {
        // Disarmed before the lookup, so the wait is spent even if no sprite is found.
        hasWaitedAtLake = false;
        if (SpritePtr s = FirstStartingWith(firstFrames, "UniqueBitterling")) return s;
    }

    if (angler.isBeginnerMode) {
        SpriteList goldfish;
        for (const auto& s : firstFrames) {
            if (StartsWith(s->name(), "Goldfish")) goldfish.push_back(s);
        }
        // Without goldfish art the beginner gets an ordinary catch rather than nothing.
        if (!goldfish.empty()) return goldfish[Index(rng, goldfish.size())];
    }

    // Beginner mode returns earlier when goldfish exist, so the parrot secret stays armed through
    // it.
    if (parrotEasterEggActive) {
        parrotEasterEggActive = false;
        parrotClickCount = 0;
        for (const auto& s : firstFrames) {
            if (ContainsIgnoringCase(s->name(), "uniqueparrotfish")) return s;
        }
    }

    // At the default chance of 0.005 about one roll in 200 passes. A passing roll still gives way
    // to the ordinary draw once every riddle fish is owned.
    const float bottleRoll = RangeInclusive(rng, 0.0f, 1.0f);
    if (bottleRoll < messageInBottleChance && bottleSprite) {
        bool riddleLeft = std::any_of(angler.bottleFish.begin(), angler.bottleFish.end(),
                                      [&](const std::string& fish) { return !IsOwned(angler, fish); });
        if (riddleLeft) return bottleSprite;
    }

    const SpriteList& valid = cachedValid_;
    const std::vector<WeightEntry> table = WeightTableOf(cachedValidTypes_);
    if (table.empty()) return nullptr;

    float total = 0;
    for (const auto& e : table) total += e.weight;
    // With weights 3, 1 and 6 the total is 10. A roll of 3.5 passes the running total 3 and stops
    // at 4, the second entry. If all weights are zero the roll is 0 and the first entry is taken.
    const float r = RangeInclusive(rng, 0.0f, total);
    // The running total repeats the sum's additions in order, so the last entry is always reached;
    // it stands in should the walk ever end without a choice.
    const WeightEntry* chosen = &table.back();
    float running = 0;
    for (const auto& e : table) {
        running += e.weight;
        if (running >= r) {
            chosen = &e;
            break;
        }
    }

    // A rare fish's type is its whole name, so its first sprite is the first of its type.
    if (ContainsIgnoringCase(chosen->fishType, "unique")) {
        for (size_t i = 0; i < valid.size(); ++i) {
            if (cachedValidTypes_[i] == chosen->fishType) return valid[i];
        }
        return nullptr;
    }
    // The sprites of the chosen species share its chance evenly: three variants get a third each.
    // The list cannot be empty, as the chosen type came from cachedValidTypes_ itself.
    SpriteList variants;
    for (size_t i = 0; i < valid.size(); ++i) {
        if (cachedValidTypes_[i] == chosen->fishType) variants.push_back(valid[i]);
    }
    return variants[Index(rng, variants.size())];
}
