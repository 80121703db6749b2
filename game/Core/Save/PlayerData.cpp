/*
 * Builds the save record, either from fixed new-game values or from the live player, and converts
 * the character's look between its stored and live forms. The constructor sets some starting
 * values and then runs exactly one filler, LoadDefaults or LoadDataFromPlayer.
 * Player::LoadPlayerData reads the result back, so a new piece of lasting state needs a place in
 * the live filler and in that loader, and a starting value where an absent one will not do. Many
 * lists are optional, and the loader may treat an absent list differently from an empty one, so
 * the fillers create lists even when they have no rows.
 */
#include "game/Core/Save/PlayerData.h"


#include "game/Core/Save/Player.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

// Flattens a set into a list in the set's own iteration order; an empty set gives a present, empty
// list.
template <class Set>
std::vector<std::string> Members(const Set& set) {
    return std::vector<std::string>(set.begin(), set.end());
}

}  // namespace

// The eye colour is always filled in here, so a look saved from a live player has one, although
// the field is optional for reading.
PlayerData::SerializableCharacterCustomization::SerializableCharacterCustomization(
    const Config::CharacterCustomizationData& data)
    : topName(data.TopName),
      headName(data.HeadName),
      boatName(data.BoatName),
      faceName(data.FaceName),
      eyeColor(SerializableColor{data.EyeColor.r, data.EyeColor.g, data.EyeColor.b, data.EyeColor.a}) {}

Config::CharacterCustomizationData PlayerData::SerializableCharacterCustomization::ToCustomizationData() const {
    // A stored look without a colour record keeps the default eye colour rather than failing the load.
    engine::Color eye = Config::CharacterCustomizationData().EyeColor;
    if (eyeColor) eye = {eyeColor->r, eyeColor->g, eyeColor->b, eyeColor->a};
    return Config::CharacterCustomizationData(topName, headName, boatName, faceName, eye);
}

// The list is built on the first call and shared afterwards; callers get a reference and copy it
// if they need their own.
const std::vector<std::string>& PlayerData::DefaultShopDecorations() {
    static const std::vector<std::string> names = {
        "CastleWhite", "RockXsGrey", "ShadowSmSand", "ShadowSmGrey", "ShadowMdSand", "ShadowMdGrey",
        "SeagrassSmGreen", "SeagrassSmPearlsRed", "SeagrassSmPearlsBlue", "SeagrassSmPearlsPink",
        "SeagrassSmPearlsYellow", "SeagrassSmPearlsBrown", "StarfishSmYellow", "StarfishSmPearlsRed",
        "StarfishSmPearlsPink", "StarfishSmPearlsBlue", "StarfishSmPearlsGreen", "StarfishSmPearlsBrown",
        "ConchBlue", "ConchPearlsGrey", "ConchPearlsPink", "ConchPearlsYellow", "ConchPearlsRed", "RockXsGrey",
        "RockSmGrey", "RockClusterGrey", "SandMdFlat", "SandMdHilly", "SandSmMound", "SandSmLean",
        "SandpaleMdFlat", "SandpaleMdHilly", "SandpaleSmMound", "SandpaleSmLean", "SnailBlue", "SnailPearlsRed",
        "SnailPearlsYellow", "SnailPearlsPink", "SnailPearlsBrown", "RockPlantSmGreen", "RockPlantSmPearlsYellow",
        "RockPlantSmPearlsBlue", "RockPlantSmPearlsPink", "RockPlantSmPearlsBrown", "RockPlantSmPearlsRed",
        "SharkfinPearlsGrey", "BlobfishPearlsPink", "CrabMdPearlsOrange", "CrabMdPearlsRed", "CrabMdPearlsBlue",
        "CrabMdPearlsPink", "CrabMdPearlsGreen", "CrabMdPearlsBlack", "SubmarinePearlsYellow",
        "SubmarinePearlsRed", "SubmarinePearlsPink", "SubmarinePearlsGreen", "SubmarinePearlsBlack"};
    return names;
}

// Uses UTC and the same storage format as the breeding boost's end time.
std::string PlayerData::NowRoundTrip() { return Utility::FormatDateForStorage(DateTime::UtcNow()); }

// With loadDefaults set, the player is not read at all, so Player::LoadDefaults can pass itself
// while it is only partly reset. The owned decorations and the save time set here are kept by both
// fillers, whereas the unlocked shop decorations are replaced when a live player is saved.
PlayerData::PlayerData(const Player& player, bool loadDefaults) {
    ownedDecorations = std::vector<std::string>{"CastleWhite"};
    shopDecorationsUnlocked = DefaultShopDecorations();
    purchasedLocations = std::vector<std::string>{};
    lastSaveTime = NowRoundTrip();
    if (loadDefaults) LoadDefaults();
    else LoadDataFromPlayer(player);
}

// Describes the new game as an ordinary record. The first-time actions and the purchased tops,
// heads and boats are not filled in here: the loader sets each known action to true itself, and
// its migration derives the purchased tops and heads from the unlocked ones.
void PlayerData::LoadDefaults() {
    fishDataList.emplace();
    decDataList.emplace();
    tankDataList.emplace();
    breedingDataList.emplace();
    fishingGearDataList.emplace();
    fishCollectionStatesList.emplace();
    // The new game owns one tank, number 0.
    tankDataList->emplace_back(0, Config::TankData("Seabed", "My First Tank"));
    backgroundDataList.emplace();
    for (const auto& [name, row] : Config::BackgroundsInitDict())
        backgroundDataList->emplace_back(name, Config::BackgroundData(row.IsUnlocked, row.IsPurchased));
    currentLocationName = "river";
    // The loader refuses a record without this list, so it must be present.
    purchasedLocations = std::vector<std::string>{"river"};
    // The flag is the second argument of each row's gear data; the first is true for all nine. The
    // three rows marked true are the parts that rodConfig mounts below, so a change to the
    // starting rod has to be made in both places.
    static const std::pair<const char*, bool> gear[] = {
        {"Makeshift Grip", true}, {"Makeshift Blank", true}, {"Basic Tackle", true},
        {"Basic Grip", false},    {"Basic Blank", false},    {"Enticing Tackle", false},
        {"Pro Grip", false},      {"Sleek Blank", false},    {"Shiny Tackle", false}};
    for (const auto& [name, bought] : gear) fishingGearDataList->emplace_back(name, Config::FishingGearData(true, bought));
    unlockedTops = UnlockedItemsList();
    unlockedHeads = UnlockedItemsList();
    unlockedBoats = UnlockedItemsList();
    coins = 200;
    pearls = 0;
    // Writing through items relies on the default-constructed list above already holding a
    // present, empty vector.
    unlockedTops->items->push_back("BasicTop");
    unlockedHeads->items->push_back("BasicHead");
    unlockedBoats->items->push_back("BasicBoat");
    characterCustomization = SerializableCharacterCustomization(Config::CharacterCustomizationData());
    rodConfig = RodConfiguration("Makeshift Grip", "Makeshift Blank", "Basic Tackle");
    selectedMiniGameFishUID.reset();
    achievementProgressList.emplace();
    unlockedAchievements.emplace();
    bredSpeciesList.emplace();
    purchasedPearlDecorations.emplace();
    // Has to be false: it makes the loader run the migration that turns "BasicTop" and "BasicHead"
    // from unlocked into purchased.
    customizationDataMigrated = false;
}

// Takes a snapshot for saving and only reads the player. Each list is created anew before its rows
// are added, so nothing from the constructor's starting values is left in it.
void PlayerData::LoadDataFromPlayer(const Player& player) {
    shopDecorationsUnlocked = player.shopDecorationsUnlocked;
    currentLocationName = player.currentLocationName;
    coins = player.Coins;
    pearls = player.Pearls;
    breedingBoostEndTime.reset();
    // Without a running boost the field stays absent, which the loader reads as no boost.
    if (player.BreedingBoostEndTime) breedingBoostEndTime = Utility::FormatDateForStorage(*player.BreedingBoostEndTime);
    purchasedLocations = Members(player.purchasedLocations);

    fishDataList.emplace();
    fishDataList->reserve(player.OwnedFish.size());
    for (const auto& [uid, fish] : player.OwnedFish) fishDataList->emplace_back(uid, fish);
    // Present even when the player has no backgrounds; if it were absent, the loader would put the
    // configured table in its place.
    backgroundDataList.emplace();
    for (const auto& [name, bg] : player.Backgrounds) backgroundDataList->emplace_back(name, bg);
    decDataList.emplace();
    decDataList->reserve(player.PlacedDecs.size());
    for (const auto& [uid, dec] : player.PlacedDecs) decDataList->emplace_back(uid, dec);
    tankDataList.emplace();
    for (const auto& [number, tank] : player.OwnedTanks) tankDataList->emplace_back(number, tank);
    breedingDataList.emplace();
    for (const auto& [number, breeding] : player.BreedingData) breedingDataList->emplace_back(number, breeding);
    fishingGearDataList.emplace();
    for (const auto& [name, gear] : player.FishingGear) fishingGearDataList->emplace_back(name, gear);

    // If the player has no first-time entries, this saves an empty list, and the loader then
    // starts each known key at true again.
    firstTimeActionsList.emplace();
    for (const auto& [key, value] : player.FirstTimeActions) firstTimeActionsList->emplace_back(key, value);
    fishCollectionStatesList.emplace();
    for (const auto& [type, entry] : player.FishCollectionStates) fishCollectionStatesList->emplace_back(type, entry);

    characterCustomization = SerializableCharacterCustomization(player.CurrentCustomization);
    unlockedTops = UnlockedItemsList(player.UnlockedTops);
    unlockedHeads = UnlockedItemsList(player.UnlockedHeads);
    unlockedBoats = UnlockedItemsList(player.UnlockedBoats);
    purchasedTops = UnlockedItemsList(player.PurchasedTops);
    purchasedHeads = UnlockedItemsList(player.PurchasedHeads);
    purchasedBoats = UnlockedItemsList(player.PurchasedBoats);
    selectedMiniGameFishUID = player.SelectedMiniGameFishUID;
    // All three parts are strings, so only their position tells them apart: the order grip, blank,
    // tackle must match in GetRodConfiguration, here and in RodConfiguration.
    auto [grip, blank, tackle] = player.GetRodConfiguration();
    rodConfig = RodConfiguration(grip, blank, tackle);

    achievementProgressList.emplace();
    for (const auto& [id, count] : player.AchievementProgress) achievementProgressList->emplace_back(id, count);
    unlockedAchievements = Members(player.UnlockedAchievements);
    bredSpeciesList = Members(player.BredSpecies);
    purchasedPearlDecorations = Members(player.PurchasedPearlDecorations);
    // The purchased sets are saved in full above, so the migration must not run on this record.
    // With false, a top that is unlocked but not yet bought would count as purchased after the
    // next load.
    customizationDataMigrated = true;
}
