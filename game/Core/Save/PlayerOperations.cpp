// Operations on single parts of the player state: fish, tanks, decorations, first-time actions,
// character items, achievements, bred species, backgrounds, rod parts, locations, the collection
// and the breeding boost. Only the ones noted in Player.h save; the rest change memory only.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/Tanks/TankView.h"
#include "engine/render/SpriteAssets.h"
#include "game/Core/AchievementNotifier.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;

// Set through ClaimSingleton in Awake. A Player whose claim is refused returns at once, before it
// marks its object to outlive scene loads or fills any hook.
engine::Ref<Player> Player::instance_;

void Player::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
    // Filled only when empty, so a preload hook set before Awake stays in place.
    if (!loadHooks.preloadAllAssets) loadHooks.preloadAllAssets = [] { AssetManager::PreloadAllAssets(); };
}

void Player::OnApplicationQuit() {
    // The fish last taken into a minigame is forgotten between runs.
    if (engine::PlayerPrefs::HasKey("LastMiniGameFishUID")) engine::PlayerPrefs::DeleteKey("LastMiniGameFishUID");
}

// The result serves as a key of OwnedFish, where storing under an existing key replaces the
// record, so two fish must never share one.
std::string Player::NewUid() { return engine::Guid::NewGuid(); }

namespace {

// Shortest text that reads back as the same single-precision value ("33.33333", "100").
std::string FloatText(float value) {
    // Ample for any float in its shortest form. to_chars writes no terminating zero, so the string
    // is built from the returned end pointer and not from the buffer alone.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

// Only builds the record; AddFish and AddAndPlaceFish store it under the uid. The backdated time
// is passed twice, once for feeding and once for playing, while the creation date is the real one.
Config::OwnedFishData NewFishRecord(int tankNumber, int wellbeingValue, const std::string& type, const std::string& name,
                                    bool isNew) {
    // Read once, so that the creation date and the backdated times come from the same instant.
    const DateTime now = DateTime::Now();
    // Last fed and played long ago, so a new fish shows empty hunger and play hearts at once.
    const std::string longAgo = Utility::FormatDateForStorage(now.AddHours(-1000));
    return Config::OwnedFishData(tankNumber, wellbeingValue, type, name, longAgo, longAgo,
                                 Utility::FormatDateForStorage(now), isNew);
}

// Height of the bottom edge of the tank's resting view: a camera zoomed onto a fish never moves
// the floor a decoration's height is kept from.
float ViewBottom(const engine::Component&) { return TankView::Bottom(); }

// Reads one boolean, chosen by member pointer, from a map of records. A key without a record reads
// as false, and the lookup never adds one.
template <class Map>
bool Flag(const Map& map, const std::string& key, bool Map::mapped_type::*flag) {
    auto it = map.find(key);
    return it != map.end() && it->second.*flag;
}

// An item has the flag if either its row in the fixed table or the player's own set says so. A
// false flag in the table therefore does not deny it; the set still decides. Both are asked for
// the name with its numbers removed.
bool ItemFlag(const OrderedMap<std::string, Config::CustomizationItem>& table, const OrderedSet<std::string>& set,
              const std::string& name, bool Config::CustomizationItem::*flag) {
    const std::string stripped = Utility::RemoveNumbers(name);
    auto it = table.find(stripped);
    if (it != table.end() && it->second.*flag) return true;
    return set.contains(stripped);
}

}  // namespace

// ---------------------------------------------------------------- fish, tanks and decorations

void Player::AddFish(const std::string& uid, const std::string& name, int tankNumber, int wellbeingValue,
                     const std::string& type, bool isNew) {
    Log::Info("ZOK: Adding fish to config.OwnedFishData");
    // Stored before the percentage is worked out, so that the new fish counts towards its own
    // species. An existing uid has its whole record replaced.
    OwnedFish.insert_or_assign(uid, NewFishRecord(tankNumber, wellbeingValue, type, name, isNew));
    const std::string species = Utility::GetFishType(type);
    const float percent = GetSpeciesCompletionPercentage(species);
    Log::Info("Species Collection Progress - " + species + ": " + FloatText(percent) + "% complete");
    // The exact comparison holds because equal counts divide evenly: 4 of 4 types gives 400 / 4 =
    // 100, while 3 of 4 gives 75. Later fish of a complete species come through here again, and
    // UnlockAchievement ignores the repeat.
    if (percent == 100.0f) {
        Log::Info("Achievement Unlocked: Species Specialist - Completed " + species + " collection!");
        CompleteComplexAchievement("SPECIES_COLLECTOR");
    }
}

// Stores the same kind of record as AddFish, but hands it to the placing hook instead of checking
// the species collection. With no hook set the fish is only stored.
void Player::AddAndPlaceFish(const std::string& uid, const std::string& name, int tankNumber, int wellbeingValue,
                             const std::string& type, bool isNew) {
    auto& fish = OwnedFish.insert_or_assign(uid, NewFishRecord(tankNumber, wellbeingValue, type, name, isNew)).first->second;
    if (hooks.placeFish) hooks.placeFish(uid, fish);
}

// Marks the type as owned in the collection, picks a tank, then stores the fish through AddFish,
// which may complete a species achievement. The caller gets the new uid to find the record by.
std::string Player::AddCaughtFish(const std::string& spriteName) {
    const std::string type = Utility::RemoveNumbers(spriteName);
    UpdateFishCollectionState(type, Config::FishCollectionState::Owned);
    // Tank numbers need not run on from 0 (a player may own 0 and 2): only owned ones take a catch.
    std::vector<int> owned;
    for (const auto& [number, tankData] : OwnedTanks) owned.push_back(number);
    // Ascending order makes the lowest numbered tank with room win, whatever order the tanks are
    // stored in.
    std::sort(owned.begin(), owned.end());
    // The fallback when no tank has room: the catch still goes into the lowest numbered tank,
    // beyond the limit, rather than being lost. With tanks 0 and 2, a full 0 sends it to 2, and if
    // both are full it goes to 0. A player without tanks also gets 0.
    int tank = owned.empty() ? 0 : owned.front();
    for (int number : owned) {
        int count = 0;
        // Tanks hold no fish count of their own; membership is only the TankNumber in each fish,
        // so every tank tried means a pass over all the fish.
        for (const auto& [uid, fish] : OwnedFish) count += fish.TankNumber == number ? 1 : 0;
        if (count < Config::TankLimit) {
            tank = number;
            break;
        }
    }
    std::string uid = NewUid();
    AddFish(uid, Utility::GetRandomFishName(), tank, 1, type, true);
    return uid;
}

void Player::RemoveFish(const std::string& uid) { OwnedFish.erase(uid); }

// Changes an existing fish only; an unknown uid is logged and nothing is created. Whatever is not
// passed in, such as the wellbeing value, keeps its stored value.
void Player::UpdateFish(const std::string& uid, const std::string& name, int tankNumber, const std::string& type,
                        const std::string& timeLastFed, const std::string& timeLastPlayed, const std::string& creationDate) {
    auto it = OwnedFish.find(uid);
    if (it == OwnedFish.end()) {
        Log::Warning("Fish with UID " + uid + " does not exist in the dictionary.");
        return;
    }
    auto& fish = it->second;
    fish.Name = name;
    fish.TankNumber = tankNumber;
    fish.Type = type;
    fish.TimeLastFed = timeLastFed;
    fish.TimeLastPlayed = timeLastPlayed;
    fish.CreationDate = creationDate;
}

// Counts across all tanks and compares the whole type text, unlike GetSpeciesCompletionPercentage,
// which matches by prefix.
int Player::GetNumFishOfType(const std::string& type) const {
    int n = 0;
    for (const auto& [uid, fish] : OwnedFish) n += fish.Type == type ? 1 : 0;
    return n;
}

bool Player::FishTypeOwned(const std::string& fishType) const { return GetNumFishOfType(fishType) > 0; }

void Player::AddTank(int tankNumber, const std::string& backgroundPath, const std::string& name) {
    Log::Info("Adding tank " + std::to_string(tankNumber) + " with background " + backgroundPath);
    // Adding a tank number that is already owned replaces its background and name.
    OwnedTanks.insert_or_assign(tankNumber, Config::TankData(backgroundPath, name));
}

void Player::AddDecoration(const std::string& uid, const std::string& decName, int tankNumber, engine::Vector3 worldPos,
                           int sortOrder, float opacity, std::optional<bool> isActive) {
    // Heights are stored relative to the bottom of the view: a decoration at y = -3 with the
    // bottom at -5 is stored as 2. Turning a stored position back into a world position means
    // adding the bottom again.
    const float bottom = ViewBottom(*this);
    PlacedDecs.insert_or_assign(uid, Config::PlacedDecData(decName, tankNumber,
                                                           Config::SerializableVector3(worldPos.x, worldPos.y - bottom, worldPos.z),
                                                           sortOrder, opacity, isActive));
}

// Changes an existing decoration only, and converts the height just as AddDecoration does, so both
// write positions in the same form.
void Player::UpdateDec(const std::string& uid, const std::string& decName, int tankNumber, engine::Vector3 worldPos,
                       int sortOrder, float opacity, std::optional<bool> isActive) {
    auto it = PlacedDecs.find(uid);
    if (it == PlacedDecs.end()) {
        Log::Warning("Dec with UID " + uid + " does not exist in the dictionary.");
        return;
    }
    auto& dec = it->second;
    dec.DecName = decName;
    dec.TankNumber = tankNumber;
    dec.Pos = Config::SerializableVector3(worldPos.x, worldPos.y - ViewBottom(*this), worldPos.z);
    // The depth is held here as well as in Pos, so the two have to be set together to agree.
    dec.RandomZPos = worldPos.z;
    dec.SortingOrder = sortOrder;
    dec.Opacity = opacity;
    // An empty value means leave the state alone, whereas AddDecoration stores the empty value
    // itself.
    if (isActive) dec.IsActive = isActive;
}

// Names are compared whole. GetRandomUnlockedDecoration looks for the table key followed by the
// skin, so a name stored in another form would not stop that item from being drawn.
void Player::UnlockDecoration(const std::string& decName) {
    for (const auto& name : shopDecorationsUnlocked)
        if (name == decName) {
            Log::Warning("Decoration '" + decName + "' is already unlocked!");
            return;
        }
    std::vector<std::string> names = shopDecorationsUnlocked;
    names.push_back(decName);
    shopDecorationsUnlocked = std::move(names);
}

// Draws from the decorations that are not yet unlocked, despite the name, and returns nothing when
// none is left. It does not unlock its pick; that is the work of UnlockDecoration.
std::optional<std::string> Player::GetRandomUnlockedDecoration() const {
    const std::set<std::string> unlocked(shopDecorationsUnlocked.begin(), shopDecorationsUnlocked.end());
    std::vector<std::string> candidates;
    for (const auto& [key, row] : Config::DecorationAttributesDict()) {
        if (key == "CompletionStar" || row.Category == "DecsPearls") continue;
        for (const auto& [skin, price] : row.SkinPrices) {
            // Each skin is an item of its own: a key "Rock" with skins "A" and "B" yields "RockA"
            // and "RockB", and unlocking one leaves the other in the draw.
            std::string item = key + skin;
            if (!unlocked.contains(item)) candidates.push_back(std::move(item));
        }
    }
    if (candidates.empty()) return std::nullopt;
    // Relies on Range leaving out its upper bound: 3 candidates give an index from 0 to 2. The
    // empty case has to be dealt with first, as there would be no valid index.
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// The two threes are the tank number and the wellbeing value. Sprites whose names differ only in
// their numbers give separate fish of the same type, and the tank limit is not consulted.
void Player::SpawnAllFish() {
    for (const auto& sprite : engine::SpriteAssets::LoadAll("Art/Fish"))
        AddFish(NewUid(), "Steve", 3, 3, Utility::RemoveNumbers(sprite->name()), false);
}

void Player::GenerateRandomFish() {
    auto sprites = engine::SpriteAssets::LoadAll("Art/Fish");
    if (sprites.empty()) return;
    const auto& sprite = sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
    // With the upper bounds left out, the tank is 0 or 1 and the wellbeing value 1 to 5.
    AddFish(NewUid(), "Steve", engine::Random::Range(0, 2), engine::Random::Range(1, 6), Utility::RemoveNumbers(sprite->name()),
            false);
}

// ---------------------------------------------------------------- first-time actions and items

bool Player::IsFirstTime(const std::string& actionKey) const {
    // The map holds "still the first time", not "done": a key never recorded reads as true, and
    // MarkActionCompleted stores false.
    auto it = FirstTimeActions.find(actionKey);
    return it == FirstTimeActions.end() ? true : it->second;
}

void Player::MarkActionCompleted(const std::string& actionKey) { FirstTimeActions.insert_or_assign(actionKey, false); }

// Enters the name in both sets, so that a bought item also counts as unlocked. Buying it again
// changes nothing. Heads and boats work the same way.
void Player::PurchaseTop(const std::string& name) {
    PurchasedTops.insert(name);
    UnlockedTops.insert(name);
}
void Player::PurchaseHead(const std::string& name) {
    PurchasedHeads.insert(name);
    UnlockedHeads.insert(name);
}
void Player::PurchaseBoat(const std::string& name) {
    PurchasedBoats.insert(name);
    UnlockedBoats.insert(name);
}

bool Player::IsTopUnlocked(const std::string& n) const {
    return ItemFlag(Config::TopCustomizationDict(), UnlockedTops, n, &Config::CustomizationItem::IsUnlocked);
}
bool Player::IsHeadUnlocked(const std::string& n) const {
    return ItemFlag(Config::HeadCustomizationDict(), UnlockedHeads, n, &Config::CustomizationItem::IsUnlocked);
}
bool Player::IsBoatUnlocked(const std::string& n) const {
    return ItemFlag(Config::BoatCustomizationDict(), UnlockedBoats, n, &Config::CustomizationItem::IsUnlocked);
}
bool Player::IsTopPurchased(const std::string& n) const {
    return ItemFlag(Config::TopCustomizationDict(), PurchasedTops, n, &Config::CustomizationItem::IsPurchased);
}
bool Player::IsHeadPurchased(const std::string& n) const {
    return ItemFlag(Config::HeadCustomizationDict(), PurchasedHeads, n, &Config::CustomizationItem::IsPurchased);
}
bool Player::IsBoatPurchased(const std::string& n) const {
    return ItemFlag(Config::BoatCustomizationDict(), PurchasedBoats, n, &Config::CustomizationItem::IsPurchased);
}

// The Equip methods ignore an empty name, so they cannot take an item off, and they neither check
// the unlock state nor save. UpdateSingleItem checks tops, heads and boats, accepts an empty name
// and saves.
void Player::EquipTop(const std::string& name) {
    if (!name.empty()) CurrentCustomization.TopName = name;
}
void Player::EquipHead(const std::string& name) {
    if (!name.empty()) CurrentCustomization.HeadName = name;
}
void Player::EquipBoat(const std::string& name) {
    if (!name.empty()) CurrentCustomization.BoatName = name;
}
void Player::EquipFace(const std::string& name) {
    if (!name.empty()) CurrentCustomization.FaceName = name;
}

// All or nothing: one locked top, head or boat leaves the whole current outfit as it was. Empty
// names pass, and the face and eye colour are taken over without a check. Nothing is saved here.
void Player::UpdateCustomization(const Config::CharacterCustomizationData& data) {
    if ((data.TopName.empty() || IsTopUnlocked(data.TopName)) && (data.HeadName.empty() || IsHeadUnlocked(data.HeadName)) &&
        (data.BoatName.empty() || IsBoatUnlocked(data.BoatName)))
        CurrentCustomization = data;
}

void Player::UpdateSingleItem(const std::string& itemName, CustomizationType type) {
    switch (type) {
        case CustomizationType::Top:
            if (itemName.empty() || IsTopUnlocked(itemName)) CurrentCustomization.TopName = itemName;
            break;
        case CustomizationType::Head:
            if (itemName.empty() || IsHeadUnlocked(itemName)) CurrentCustomization.HeadName = itemName;
            break;
        case CustomizationType::Boat:
            if (itemName.empty() || IsBoatUnlocked(itemName)) CurrentCustomization.BoatName = itemName;
            break;
        // Faces have no unlock state, so any name is accepted.
        case CustomizationType::Face:
            CurrentCustomization.FaceName = itemName;
            break;
    }
    // Runs even when a locked item was refused and nothing changed.
    SavePlayerAsync();
}

void Player::UpdateEyeColor(engine::Color color) {
    CurrentCustomization.EyeColor = color;
    SavePlayerAsync();
}

// ---------------------------------------------------------------- achievements and bred species

void Player::IncrementAchievementProgress(const std::string& achievementType, int amount) {
    // One action may advance several achievements, since every row of the matching type is
    // counted. Complex ones are left out because only CompleteComplexAchievement unlocks them.
    for (const auto& [id, row] : Config::AchievementsDict()) {
        if (row.Type != achievementType || row.IsComplexAchievement) continue;
        // emplace keeps an existing count and starts a missing one at 0.
        int& progress = AchievementProgress.emplace(id, 0).first->second;
        progress += amount;
        // Reaching or passing the goal unlocks: with 10 required, 8 plus 3 makes 11. The count is
        // not capped and goes on growing afterwards, so this also holds on later calls, which
        // UnlockAchievement ignores.
        if (progress >= row.RequiredAmount) UnlockAchievement(id);
    }
}

void Player::CompleteComplexAchievement(const std::string& achievementId) {
    const auto& table = Config::AchievementsDict();
    auto it = table.find(achievementId);
    // Unknown ids are ignored, and so are counted achievements, which cannot skip their required
    // amount this way.
    if (it != table.end() && it->second.IsComplexAchievement) UnlockAchievement(achievementId);
}

void Player::UnlockAchievement(const std::string& achievementId) {
    // The insert reports whether the id was new, which limits the notification to the first
    // unlock.
    if (!UnlockedAchievements.insert(achievementId)) return;
    // Without a notifier the unlock still stands, but its message is not shown later, because the
    // next call stops at the insert.
    if (AchievementNotifier* notifier = AchievementNotifier::Instance()) notifier->ShowAchievementNotification(achievementId);
}

void Player::AddBredSpecies(const std::string& species) {
    BredSpecies.insert(species);
    SavePlayerAsync();
}

// An empty list gives true, as there is no species left to miss.
bool Player::HasBredAllSpecies(const std::vector<std::string>& species) const {
    for (const auto& s : species)
        if (!BredSpecies.contains(s)) return false;
    return true;
}

// Pearl decorations have their own set, apart from shopDecorationsUnlocked;
// GetRandomUnlockedDecoration leaves their category out of its draw.
void Player::MarkDecorationAsPurchased(const std::string& name) {
    PurchasedPearlDecorations.insert(name);
    SavePlayerAsync();
}

// ---------------------------------------------------------------- backgrounds and rod parts

void Player::UnlockBackground(const std::string& name) {
    // emplace leaves an existing record alone, so only the unlock flag is raised and an earlier
    // purchase is kept.
    auto [it, added] = Backgrounds.emplace(name, Config::BackgroundData(true, false));
    if (!added) it->second.IsUnlocked = true;
}

void Player::PurchaseBackground(const std::string& name) {
    // A new record starts as both unlocked and purchased; in an existing one only the purchase
    // flag changes.
    auto [it, added] = Backgrounds.emplace(name, Config::BackgroundData(true, true));
    if (!added) it->second.IsPurchased = true;
}

bool Player::IsBackgroundUnlocked(const std::string& n) const { return Flag(Backgrounds, n, &Config::BackgroundData::IsUnlocked); }
bool Player::IsBackgroundPurchased(const std::string& n) const { return Flag(Backgrounds, n, &Config::BackgroundData::IsPurchased); }

// Draws a background that is still locked, despite the name. Only backgrounds with a record in the
// map can be drawn; one that has no record is not offered.
std::optional<std::string> Player::GetRandomUnlockedBackground() const {
    std::vector<std::string> candidates;
    for (const auto& [name, data] : Backgrounds)
        if (!data.IsUnlocked) candidates.push_back(name);
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void Player::UnlockFishingGear(const std::string& name) {
    auto [it, added] = FishingGear.emplace(name, Config::FishingGearData(true, false));
    if (!added) it->second.IsUnlocked = true;
}

void Player::PurchaseFishingGear(const std::string& name) {
    Log::Info("PurchaseFishingGear called for: " + name);
    auto it = FishingGear.find(name);
    if (it != FishingGear.end()) {
        Log::Info("Updating existing FishingGearData for " + name);
        it->second.IsPurchased = true;
    } else {
        Log::Info("Creating new FishingGearData for " + name);
        // The iterator is pointed at the new record so that the log line below can read it after
        // either branch.
        it = FishingGear.emplace(name, Config::FishingGearData(true, true)).first;
    }
    Log::Info(std::string("Purchase state after update: ") + (it->second.IsPurchased ? "True" : "False"));
}

bool Player::IsGearUnlocked(const std::string& n) const { return Flag(FishingGear, n, &Config::FishingGearData::IsUnlocked); }
bool Player::IsGearPurchased(const std::string& n) const { return Flag(FishingGear, n, &Config::FishingGearData::IsPurchased); }

// Walks the full table of rod parts rather than the player's records, so a part without a record
// counts as locked and can be drawn. This differs from GetRandomUnlockedBackground.
std::optional<std::string> Player::GetRandomUnlockedRodComponent() const {
    std::vector<std::string> candidates;
    for (const auto& [name, row] : Config::RodComponentDict())
        if (!IsGearUnlocked(name)) candidates.push_back(name);
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// ---------------------------------------------------------------- locations and collection

void Player::PurchaseLocation(const std::string& locationType) {
    // The river belongs to every player and is never stored, which is why IsLocationPurchased
    // answers for it by name. Unknown locations are refused without a save.
    if (locationType == "river" || !Config::LocationsDict().contains(locationType)) return;
    purchasedLocations.insert(locationType);
    SavePlayerAsync();
}

bool Player::IsLocationPurchased(const std::string& locationType) const {
    return locationType == "river" || purchasedLocations.contains(locationType);
}

// Creates the entry on first use and then overwrites the state whatever it was; no order is
// enforced, so a caller can also move a type back from owned.
void Player::UpdateFishCollectionState(const std::string& fishType, Config::FishCollectionState state) {
    auto& entry = FishCollectionStates.emplace(fishType, Config::FishCollectionData()).first->second;
    entry.State = state;
    // Going back to unseen keeps the last location noted.
    if (state != Config::FishCollectionState::Unseen) entry.LastSeenLocation = currentLocationName;
}

Config::FishCollectionState Player::GetFishCollectionState(const std::string& fishType) const {
    auto it = FishCollectionStates.find(fishType);
    return it == FishCollectionStates.end() ? Config::FishCollectionState::Unseen : it->second.State;
}

// Nothing is returned both for a type without an entry and for one whose entry has no location.
std::optional<std::string> Player::GetFishLastSeenLocation(const std::string& fishType) const {
    auto it = FishCollectionStates.find(fishType);
    return it == FishCollectionStates.end() ? std::nullopt : it->second.LastSeenLocation;
}

// Counts by collection state, which RemoveFish does not touch, so a type still counts after its
// last fish is gone. GetCompletionPercentage looks at the fish owned now.
int Player::GetUniqueFishCount() const {
    int n = 0;
    for (const auto& [type, entry] : FishCollectionStates) n += entry.State == Config::FishCollectionState::Owned ? 1 : 0;
    return n;
}

float Player::GetCompletionPercentage() const {
    // A set, so that several fish of one type count once: 5 different types out of 20 give 500 /
    // 20 = 25.
    std::set<std::string> owned;
    for (const auto& [uid, fish] : OwnedFish) owned.insert(fish.Type);
    const int total = Utility::GetTotalFishTypes();
    if (total <= 0) return 0;  // no fish types known: nothing to complete
    return static_cast<float>(owned.size()) * 100.0f / static_cast<float>(total);
}

// The species is matched as a prefix of the fish type, for owned fish and for sprites alike, so
// both counts follow the same rule.
float Player::GetSpeciesCompletionPercentage(const std::string& species) const {
    std::set<std::string> owned;
    for (const auto& [uid, fish] : OwnedFish)
        if (fish.Type.starts_with(species)) owned.insert(fish.Type);
    // The possible types come from the sprite names with their numbers removed; sprites that
    // differ only in number fall together as one type.
    std::set<std::string> possible;
    for (const auto& sprite : AssetManager::GetAllFishSprites()) {
        std::string type = Utility::RemoveNumbers(sprite->name());
        if (type.starts_with(species)) possible.insert(std::move(type));
    }
    Log::Info("Total possible types: " + std::to_string(possible.size()));
    // Avoids dividing by zero when no sprite matches the species, and keeps AddFish from granting
    // the achievement for it.
    if (possible.empty()) return 0;
    return static_cast<float>(owned.size()) * 100.0f / static_cast<float>(possible.size());
}

// ---------------------------------------------------------------- breeding boost

void Player::ApplyBreedingBoost(TimeSpan duration) {
    // Counts from now and replaces the old end instead of adding to it: with 10 minutes left, a
    // boost of 30 minutes ends 30 minutes from now.
    BreedingBoostEndTime = DateTime::Now().Add(duration);
    SavePlayerAsync();
}

// No end time means no boost was recorded. An expired end time is not cleared here; it simply
// compares as past, and the boost is already off at the exact end instant.
bool Player::IsBreedingBoostActive() const { return BreedingBoostEndTime && DateTime::Now() < *BreedingBoostEndTime; }
