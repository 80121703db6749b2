/*
 * Loads art, audio, animation assets and prefabs by folder into static name-keyed caches, then
 * answers lookups from them. The builder helpers each turn one folder into a map, and the key they
 * derive decides which name a getter must be given. PreloadAllAssets has to run before the
 * getters: until then the maps are empty, so a lookup by name logs a warning and returns null.
 * Getters that return raw pointers point into the caches, so those pointers must not be kept
 * across a preload, clear or reset; returned shared pointers keep their asset alive.
 */
#include "game/Core/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAssets.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;
using SpriteList = AssetManager::SpriteList;
using SpritePtr = AssetManager::SpritePtr;

engine::Ref<AssetManager> AssetManager::instance_;

namespace {

// One instance holds the whole cache state, so a reset is a single assignment of a fresh value.
struct Caches {
    AssetManager::Cache<SpriteList> fish, decorations, tankBackgrounds, fishingBackgrounds;
    AssetManager::Cache<engine::Prefab> extraFishingBgElements;
    AssetManager::Cache<std::shared_ptr<engine::AnimatorController>> fishingBgAnimators;
    AssetManager::Cache<std::shared_ptr<engine::AnimationClip>> fishingBgClips;
    AssetManager::Cache<std::shared_ptr<engine::AnimatorController>> fishAnimators;
    AssetManager::Cache<std::shared_ptr<engine::AudioClip>> music, ambience;
    AssetManager::Cache<SpriteList> heads, faces, tops, boats, rankBadges;
};

// The state is created on the first call, so the static getters work without an AssetManager
// component in the scene.
Caches& C() {
    static engine::EngineStatic<Caches> caches;
    return *caches;
}

// Keyed by base name: every sprite under the folder gives its name without digits and underscores;
// each such name maps to what the folder holds at that name (a sub-folder or a sheet).
AssetManager::Cache<SpriteList> ByBaseName(const std::string& folder) {
    // Two passes: the first scans the folder only to collect base names, the second loads each
    // base's own list. Sprites "Cod_0" and "Cod_1" under "Art/Fish" both reduce to "Cod", and the
    // stored list is whatever "Art/Fish/Cod" holds.
    AssetManager::Cache<SpriteList> cache;
    std::vector<std::string> bases;
    // The set only rejects repeats; the vector keeps first-seen order, which a sorted set would
    // lose.
    std::set<std::string> seen;
    for (const auto& sprite : engine::SpriteAssets::LoadAll(folder)) {
        std::string base = Utility::RemoveNumbers(sprite->name());
        if (seen.insert(base).second) bases.push_back(std::move(base));
    }
    for (const auto& base : bases) {
        SpriteList sprites = engine::SpriteAssets::LoadAll(folder + "/" + base);
        // A base that loads nothing gets no entry, so looking it up later warns as a miss instead
        // of handing out an empty list.
        if (!sprites.empty()) cache.emplace(base, std::move(sprites));
    }
    return cache;
}

// Names stay whole, digits and suffix included, so "Rank3_0" is its own key. Sprites sharing a
// name are gathered in one list in load order.
AssetManager::Cache<SpriteList> ByFullName(const std::string& folder) {
    AssetManager::Cache<SpriteList> cache;
    for (auto& sprite : engine::SpriteAssets::LoadAll(folder)) cache[sprite->name()].push_back(sprite);
    return cache;
}

// Null assets are skipped, and when two share a name the later one replaces the earlier.
template <class Ptr>
AssetManager::Cache<Ptr> ByAssetName(const std::vector<Ptr>& assets) {
    AssetManager::Cache<Ptr> cache;
    for (const auto& a : assets)
        if (a) cache.insert_or_assign(a->name, a);
    return cache;
}

AssetManager::Cache<std::shared_ptr<engine::AudioClip>> Clips(const std::string& folder) {
    AssetManager::Cache<std::shared_ptr<engine::AudioClip>> cache;
    for (const auto& clip : engine::AudioClip::LoadAll(folder))
        if (clip) cache.insert_or_assign(clip->name(), clip);
    return cache;
}

// The key is the part after the last slash, while the prefab keeps the full path: "A/B/Reef" is
// found as "Reef". Equal last parts in different sub-folders collide, and the later path wins.
AssetManager::Cache<engine::Prefab> TemplatesUnder(const std::string& folder) {
    AssetManager::Cache<engine::Prefab> cache;
    for (const auto& path : engine::Templates::List(folder)) {
        const auto slash = path.rfind('/');
        cache.insert_or_assign(slash == std::string::npos ? path : path.substr(slash + 1), engine::Prefab{path});
    }
    return cache;
}

// The key is appended directly to the warning, so the text passed in must end with its own
// separator. The result points into the cache and is not a copy.
template <class V>
const V* Lookup(const AssetManager::Cache<V>& cache, const std::string& key, const char* warning) {
    if (const V* v = cache.get(key)) return v;
    Log::Warning(warning + key);
    return nullptr;
}

// Accepts the null of a failed Lookup, so the two can be chained.
SpritePtr First(const SpriteList* list) { return list && !list->empty() ? list->front() : nullptr; }

// Tries the exact name, then the name with "_0", the form of a sheet's first slice: "BasicTop"
// falls back to "BasicTop_0". The warning comes only after both fail.
SpritePtr ItemSprite(const AssetManager::Cache<SpriteList>& cache, const std::string& name, const char* what) {
    if (const auto* list = cache.get(name); list && !list->empty()) return list->front();
    if (const auto* list = cache.get(name + "_0"); list && !list->empty()) return list->front();
    Log::Warning(std::string(what) + " sprite not found in cache for name: " + name + " or " + name + "_0");
    return nullptr;
}

SpriteList All(const AssetManager::Cache<SpriteList>& cache) {
    SpriteList out;
    for (const auto& [name, list] : cache) out.insert(out.end(), list.begin(), list.end());
    return out;
}

// The casts to unsigned char are needed because tolower is undefined for negative char values. An
// empty prefix matches every text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

// An instance that fails to claim the singleton stops here and is not marked to survive scene
// loads.
void AssetManager::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

// The builder chosen for each folder must match its getter's key: base names for fish, decorations
// and backgrounds, full names for character parts and badges.
void AssetManager::PreloadAllAssets() {
    Caches& c = C();
    c.fish = ByBaseName("Art/Fish");
    c.decorations = ByBaseName("Art/Decorations");
    c.tankBackgrounds = ByBaseName("Art/Backgrounds/Tank");
    c.fishingBackgrounds = ByBaseName("Art/Backgrounds/Fishing");
    c.extraFishingBgElements = TemplatesUnder("Prefabs/FishingBackgroundElements");
    c.fishingBgAnimators = ByAssetName(engine::AnimationAssets::LoadAllControllers("Animators/FishingBackgrounds"));
    c.fishingBgClips = ByAssetName(engine::AnimationAssets::LoadAllClips("Animations/FishingBackgrounds"));
    c.fishAnimators = ByAssetName(engine::AnimationAssets::LoadAllControllers("Animators/Fish"));
    c.music = Clips("Sound/Music");
    c.ambience = Clips("Sound/Ambience");
    c.heads = ByFullName("Art/CharacterCustomization/Heads");
    c.faces = ByFullName("Art/CharacterCustomization/Faces");
    c.tops = ByFullName("Art/CharacterCustomization/Tops");
    c.boats = ByFullName("Art/CharacterCustomization/Boats");
    c.rankBadges = ByFullName("Art/RankBadges");
}

// Fishing backgrounds, fish animators, character parts and rank badges keep their entries, so
// their getters still answer after this call.
void AssetManager::ClearCaches() {
    Caches& c = C();
    c.fish = {};
    c.decorations = {};
    c.tankBackgrounds = {};
    c.fishingBgAnimators = {};
    c.fishingBgClips = {};
    c.extraFishingBgElements = {};
    engine::AudioClip::UnloadUnused();
    c.music = {};
    c.ambience = {};
}

void AssetManager::ResetForTests() { C() = Caches(); }

const SpriteList* AssetManager::GetFishSprites(const std::string& fishType) {
    return Lookup(C().fish, fishType, "Fish sprites not found in cache for type: ");
}
// The type is reduced the same way as the cache keys, so a numbered name such as "Castle_2" finds
// "Castle". The fish and background getters use their key as given.
const SpriteList* AssetManager::GetDecorationSprites(const std::string& decorationType) {
    return Lookup(C().decorations, Utility::RemoveNumbers(decorationType), "Decoration sprites not found in cache for type: ");
}
const SpriteList* AssetManager::GetAnimatedBackgroundSprites(const std::string& name) {
    return Lookup(C().tankBackgrounds, name, "Background sprites not found in cache for name: ");
}
SpritePtr AssetManager::GetTankBackgroundSprite(const std::string& name) {
    return First(Lookup(C().tankBackgrounds, name, "Background sprite not found in cache for name: "));
}
SpritePtr AssetManager::GetFishingBackgroundSprite(const std::string& name) {
    return First(Lookup(C().fishingBackgrounds, name, "Background sprite not found in cache for name: "));
}
std::shared_ptr<engine::AnimatorController> AssetManager::GetFishAnimatorController(const std::string& fishType) {
    const auto* found = Lookup(C().fishAnimators, fishType, "Fish animator controller not found in cache for type: ");
    return found ? *found : nullptr;
}
// Only the first letter is raised before the suffix is added: "river" looks up "RiverAnimator". An
// empty location returns early because there is no first letter to change.
std::shared_ptr<engine::AnimatorController> AssetManager::GetFishingBgAnimatorController(const std::string& location) {
    if (location.empty()) {
        Log::Warning("Animator controller not found in cache for: (no location)");
        return nullptr;
    }
    std::string key = location;
    key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    key += "Animator";
    const auto* found = Lookup(C().fishingBgAnimators, key, "Animator controller not found in cache for: ");
    return found ? *found : nullptr;
}
// Unlike the controller lookup, the location's case is kept: "river" looks up "riverAnimation".
std::shared_ptr<engine::AnimationClip> AssetManager::GetAnimationClip(const std::string& location) {
    const auto* found = Lookup(C().fishingBgClips, location + "Animation", "Animation clip not found in cache for: ");
    return found ? *found : nullptr;
}
const engine::Prefab* AssetManager::GetExtraFishingBgElement(const std::string& name) {
    return Lookup(C().extraFishingBgElements, name, "Extra fishing background element not found in cache for name: ");
}
// Matches by name prefix, ignoring case, so "river" also picks up "RiverbankReed". No match gives
// an empty vector without a warning, and an empty location returns every element.
std::vector<engine::Prefab> AssetManager::GetFishingBgElementsByLocation(const std::string& location) {
    std::vector<engine::Prefab> out;
    for (const auto& [name, prefab] : C().extraFishingBgElements)
        if (StartsWithNoCase(name, location)) out.push_back(prefab);
    return out;
}
std::shared_ptr<engine::AudioClip> AssetManager::GetMusicClip(const std::string& name) {
    const auto* found = Lookup(C().music, name, "Music clip not found in cache for name: ");
    return found ? *found : nullptr;
}
std::shared_ptr<engine::AudioClip> AssetManager::GetAmbientClip(const std::string& name) {
    const auto* found = Lookup(C().ambience, name, "Ambient clip not found in cache for name: ");
    return found ? *found : nullptr;
}
SpritePtr AssetManager::GetFaceSprite(const std::string& n) { return ItemSprite(C().faces, n, "Face"); }
SpritePtr AssetManager::GetHeadSprite(const std::string& n) { return ItemSprite(C().heads, n, "Head"); }
SpritePtr AssetManager::GetTopSprite(const std::string& n) { return ItemSprite(C().tops, n, "Top"); }
SpritePtr AssetManager::GetBoatSprite(const std::string& n) { return ItemSprite(C().boats, n, "Boat"); }

// Clamping comes before the key is built, so rank 0 reads "Rank1_0" and rank 15 reads "Rank12_0".
// The warning shows the clamped number, not the one passed in.
SpritePtr AssetManager::GetRankSprite(int rank) {
    const int clamped = std::clamp(rank, 1, 12);
    if (const auto* list = C().rankBadges.get("Rank" + std::to_string(clamped) + "_0"); list && !list->empty())
        return list->front();
    Log::Warning("Rank badge sprite not found for rank: " + std::to_string(clamped));
    return nullptr;
}

SpriteList AssetManager::GetAllFishSprites() { return All(C().fish); }
// Covers tank backgrounds only; fishing backgrounds have their own list below.
SpriteList AssetManager::GetAllBackgroundSprites() { return All(C().tankBackgrounds); }
SpriteList AssetManager::GetAllFishingBackgroundSprites() { return All(C().fishingBackgrounds); }
SpriteList AssetManager::GetAllFacesSprites() { return All(C().faces); }
SpriteList AssetManager::GetAllHeadSprites() { return All(C().heads); }
SpriteList AssetManager::GetAllTopSprites() { return All(C().tops); }
SpriteList AssetManager::GetAllBoatSprites() { return All(C().boats); }
