// Loading a save record into the player state, the new game, and friends' feedings.


#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/JsonDoc.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Core/Save/SaveBackend.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;

namespace {

// An unset hook is skipped here, because calling an empty std::function throws
// std::bad_function_call.
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

// Copies a record's key/value rows into a live map. An absent list adds nothing. emplace does not
// overwrite, so a repeated key throws, and LoadPlayerData then gives up the whole record: two tank
// rows with key 0 end in "duplicate key in tankDataList: 0". The map has to be empty beforehand,
// or entries left from an earlier load would count as duplicates.
template <class Map, class Pairs>
void AddAll(Map& map, const Pairs& pairs, const char* what) {
    if (!pairs) return;
    for (const auto& p : *pairs)
        if (!map.emplace(p.Key, p.Value).second)
            throw std::runtime_error(std::string("duplicate key in ") + what + ": " + std::to_string(p.Key));
}
// Keys that are already strings need no conversion for the message.
template <class Map, class Pairs>
void AddAllNamed(Map& map, const Pairs& pairs, const char* what) {
    if (!pairs) return;
    for (const auto& p : *pairs)
        if (!map.emplace(p.Key, p.Value).second) throw std::runtime_error(std::string("duplicate key in ") + what + ": " + p.Key);
}

// An absent list becomes an empty set. A name that is listed twice raises no error here, unlike a
// repeated key in AddAll.
OrderedSet<std::string> SetOf(const PlayerData::StringList& list) {
    OrderedSet<std::string> set;
    if (list)
        for (const auto& s : *list) set.insert(s);
    return set;
}
// Either level may be absent, the wrapper or the items inside it; both cases give an empty set.
OrderedSet<std::string> ItemsOf(const std::optional<PlayerData::UnlockedItemsList>& list) {
    return list ? SetOf(list->items) : OrderedSet<std::string>();
}

}  // namespace

// Empties only the collections named here. Other state, such as first-time actions, achievements
// and purchased locations, is replaced piece by piece in LoadPlayerData, so a new collection
// filled through AddAll or AddAllNamed needs a line here.
void Player::ClearArrays() {
    OwnedFish.clear();
    FishingGear.clear();
    PlacedDecs.clear();
    OwnedTanks.clear();
    BreedingData.clear();
    Backgrounds.clear();
    UnlockedTops.clear();
    UnlockedHeads.clear();
    UnlockedBoats.clear();
    PurchasedTops.clear();
    PurchasedHeads.clear();
    PurchasedBoats.clear();
    FishCollectionStates.clear();
}

// An exception that leaves Invoke goes on to the caller. Within LoadPlayerData it counts as a
// failed load and leads to the new game; LoadDefaults only logs it for its own extra call.
void Player::NotifyDataLoaded() {
    if (OnDataLoaded.Count() > 0) OnDataLoaded.Invoke();
}

engine::Task<void> Player::SavePlayerAsync() { return SaveSystem::SavePlayerAsync(*this); }

// Each problem with the record is thrown and ends in the one catch block below, which switches to
// the new game. The record itself may be changed on the way, since the migration sets its flag.
void Player::LoadPlayerData(std::shared_ptr<PlayerData> data) {
    Log::Info("ZOK: === LOAD PLAYER DATA STARTED ===");
    Log::Info(std::string("ZOK: Input data is null: ") + (data ? "False" : "True"));
    if (data)
        Log::Info("ZOK: Input data coins: " + std::to_string(data->coins) + ", fish count: " +
                  std::to_string(data->fishDataList ? data->fishDataList->size() : 0));
    // The hide hook at the end runs after success and after a caught failure alike. When a failed
    // load falls back to the new game, the inner load shows and hides the screen once more before
    // the outer call hides it.
    Call(loadHooks.showLoadingScreen);
    try {
        Call(loadHooks.preloadAllAssets);
        Log::Info("ZOK: Clearing existing arrays before loading new data");
        // Has to come before the lists are added: reloading over fish that are still present would
        // fail on their uids as duplicates.
        ClearArrays();
        // A null record takes the same way as a damaged one, through the catch block to the new
        // game.
        if (!data) throw std::runtime_error("there is no record to load");
        shopDecorationsUnlocked = data->shopDecorationsUnlocked.value_or(std::vector<std::string>{});
        currentLocationName = data->currentLocationName;
        Coins = data->coins;
        BreedingBoostEndTime.reset();
        // An empty or unreadable end time means no boost; it does not fail the load.
        if (data->breedingBoostEndTime && !data->breedingBoostEndTime->empty()) {
            DateTime end;
            if (Utility::TryParseAnyDate(*data->breedingBoostEndTime, end)) BreedingBoostEndTime = end;
        }
        // This list is mandatory, while an absent fish or tank list simply counts as empty.
        if (!data->purchasedLocations) throw std::runtime_error("the record has no purchasedLocations list");
        purchasedLocations = SetOf(data->purchasedLocations);
        // The river is owned whatever the record says, even when its list is empty.
        purchasedLocations.insert("river");
        CheckPendingFishFeeding();
        AddAllNamed(OwnedFish, data->fishDataList, "fishDataList");
        AddAllNamed(PlacedDecs, data->decDataList, "decDataList");
        AddAll(OwnedTanks, data->tankDataList, "tankDataList");
        AddAll(BreedingData, data->breedingDataList, "breedingDataList");
        AddAllNamed(FishingGear, data->fishingGearDataList, "fishingGearDataList");
        // Only an absent list falls back to the configured table. A list that is present but empty
        // leaves the player with no backgrounds.
        if (data->backgroundDataList) {
            AddAllNamed(Backgrounds, data->backgroundDataList, "backgroundDataList");
        } else {
            for (const auto& [name, row] : Config::BackgroundsInitDict())
                Backgrounds.emplace(name, Config::BackgroundData(row.IsUnlocked, row.IsPurchased));
        }
        // Must run before the migration below, which reads the worn top and head. Without a stored
        // look the current one stays.
        if (data->characterCustomization) CurrentCustomization = data->characterCustomization->ToCustomizationData();
        SelectedMiniGameFishUID = data->selectedMiniGameFishUID;
        if (data->rodConfig) SetRodConfiguration(data->rodConfig->Grip, data->rodConfig->Blank, data->rodConfig->Tackle);
        FirstTimeActions = {};
        // A new-game record carries no such list, so it takes the else branch, where each known
        // key starts as true. An empty list is treated the same way. Here a repeated key is no
        // error: the last value wins.
        if (data->firstTimeActionsList && !data->firstTimeActionsList->empty()) {
            for (const auto& p : *data->firstTimeActionsList) FirstTimeActions.insert_or_assign(p.Key, p.Value);
        } else {
            for (const auto& key : FirstTimeActionKeys::All()) FirstTimeActions.insert_or_assign(key, true);
        }
        // The unlocked and purchased sets are assigned before the migration, which adds to them;
        // assigning them afterwards would discard what it added.
        UnlockedTops = ItemsOf(data->unlockedTops);
        UnlockedHeads = ItemsOf(data->unlockedHeads);
        UnlockedBoats = ItemsOf(data->unlockedBoats);
        PurchasedTops = ItemsOf(data->purchasedTops);
        PurchasedHeads = ItemsOf(data->purchasedHeads);
        PurchasedBoats = ItemsOf(data->purchasedBoats);
        // Records built from a live player carry true and skip this. A new-game record carries
        // false, and that is how its unlocked starting top and head become purchased.
        if (!data->customizationDataMigrated) MigrateCustomizationData(*data);
        FishCollectionStates.clear();
        if (data->fishCollectionStatesList)
            for (const auto& e : *data->fishCollectionStatesList)
                FishCollectionStates.insert_or_assign(e.Key, Config::FishCollectionData(e.State, e.LastSeenLocation));
        AchievementProgress.clear();
        if (data->achievementProgressList)
            for (const auto& p : *data->achievementProgressList) AchievementProgress.insert_or_assign(p.Key, p.Value);
        UnlockedAchievements = SetOf(data->unlockedAchievements);
        PurchasedPearlDecorations = SetOf(data->purchasedPearlDecorations);
        BredSpecies = SetOf(data->bredSpeciesList);
        // Raised only once the whole state is in place, so handlers never see a half-loaded player
        // from this call. The save is started after them, and its task is not waited for.
        NotifyDataLoaded();
        SavePlayerAsync();
    } catch (const std::exception& e) {
        Log::Error(std::string("ZOK: Error loading player data: ") + e.what());
        Log::Error("ZOK: Stack trace: \n" + engine::CurrentStackTrace());
        Log::Info("ZOK: Loading defaults due to error");
        // Stops an endless loop: LoadPlayerData calls LoadDefaults on failure, and LoadDefaults
        // calls LoadPlayerData. The counter is 0 for an ordinary record and 1 while the new game
        // loads.
        if (defaultsDepth_ > 0) {
            // The new game itself did not load: trying again would only repeat the failure.
            Log::Error("ZOK: The new game could not be loaded either; not trying again");
        } else {
            // The stored copy stays on disk for recovery instead of being overwritten by the new game.
            SaveSystem::KeepLocalSaveAside();
            LoadDefaults();
        }
    }
    Call(loadHooks.hideLoadingScreen);
}

// Builds a new-game record and sends it through the same loader as a stored one, so both follow
// the same rules. That load also starts a save, which is why the failure path sets the stored copy
// aside before calling this.
void Player::LoadDefaults() {
    Log::Info("ZOK: === LOAD DEFAULTS CALLED ===");
    ClearArrays();
    purchasedLocations = {};
    purchasedLocations.insert("river");
    auto record = std::make_shared<PlayerData>(*this, true);
    Log::Info("ZOK: Created default data with coins: " + std::to_string(record->coins));
    Log::Info("ZOK: Loading default data into player");
    ++defaultsDepth_;
    LoadPlayerData(record);
    --defaultsDepth_;
    // This second raise lies outside the loader's try block and so needs its own. It also runs
    // when the new game failed to load, and a failing handler here no longer replaces any state.
    try {
        NotifyDataLoaded();
    } catch (const std::exception& e) {
        Log::Error(std::string("ZOK: Error raising the data-loaded event: ") + e.what());
    }
}

// Makes worn and unlocked tops and heads count as purchased. For a new game, UnlockedTops holds
// "BasicTop", so PurchasedTops receives "BasicTop" too. The worn items are added first because
// they may be missing from the unlocked set.
void Player::MigrateCustomizationData(PlayerData& data) {
    if (!CurrentCustomization.TopName.empty()) {
        UnlockedTops.insert(CurrentCustomization.TopName);
        PurchasedTops.insert(CurrentCustomization.TopName);
    }
    if (!CurrentCustomization.HeadName.empty()) {
        UnlockedHeads.insert(CurrentCustomization.HeadName);
        PurchasedHeads.insert(CurrentCustomization.HeadName);
    }
    for (const auto& top : UnlockedTops) PurchasedTops.insert(top);
    for (const auto& head : UnlockedHeads) PurchasedHeads.insert(head);
    data.customizationDataMigrated = true;
}

// Without a backend nothing happens. The handler goes through OwnedFish as it stands when the
// answer arrives, not as it was when the request was sent.
void Player::CheckPendingFishFeeding() {
    SaveBackend* backend = loadHooks.backend;
    if (!backend) return;
    backend->GetUserData(
        [this, backend](const SaveBackend::UserData& answer) {
            const SaveBackend::UserData data = answer;  // deletions below may change the backend's copy
            for (const auto& [key, value] : data) {
                // The user data may hold other entries as well; those are neither read nor
                // deleted.
                if (!key.starts_with("FishFed_")) continue;
                // Passing no value for the key asks the backend to delete it. A failed deletion is
                // only logged, so a record that is still there is read again on the next load.
                auto remove = [backend, key = key] {
                    backend->UpdateUserData({{key, std::nullopt}}, [] {}, [](const std::string& message) {
                        Log::Error("Failed to delete feeding record: " + message);
                    });
                };
                FishFeedingRecord record;
                JsonDoc doc;
                std::string why;
                bool ok = doc.Parse(value, 4, &why) && doc.Root().type == JsonDoc::Type::Object;
                if (ok) {
                    const auto* tank = doc.Member(doc.Root(), "TankNumber");
                    const auto* time = doc.Member(doc.Root(), "TimeStamp");
                    const auto* feeder = doc.Member(doc.Root(), "FeederId");
                    // The tank must be an integer and the time a string: a TankNumber of "2" in
                    // quotes is refused. FeederId is optional and stays empty when it is absent or
                    // not a string.
                    ok = tank && tank->type == JsonDoc::Type::Int && time && time->type == JsonDoc::Type::String;
                    if (ok) {
                        record.TankNumber = static_cast<int>(tank->integer);
                        record.TimeStamp = std::string(time->text);
                        if (feeder && feeder->type == JsonDoc::Type::String) record.FeederId = std::string(feeder->text);
                    } else {
                        why = "TankNumber or TimeStamp is missing";
                    }
                }
                // A friend's record is not trusted: an unreadable one is dropped (and does not hold up
                // the ones after it), and a time in the future counts as now.
                DateTime fed;
                if (ok && !Utility::TryParseAnyDate(record.TimeStamp, fed)) {
                    ok = false;
                    why = "unreadable time " + record.TimeStamp;
                }
                if (!ok) {
                    Log::Error("Skipping unreadable feeding record " + key + ": " + why);
                    remove();
                    continue;
                }
                // The parsed time serves only for this comparison; a time in the past is stored as
                // the text the record brought.
                if (fed > DateTime::UtcNow()) record.TimeStamp = Utility::FormatDateForStorage(DateTime::UtcNow());
                // A record for tank 2 sets the time on each fish whose TankNumber is 2. With
                // several records for one tank, the last one handled decides. A tank without fish
                // changes nothing, yet its record is still removed.
                for (auto& [uid, fish] : OwnedFish)
                    if (fish.TankNumber == record.TankNumber) fish.TimeLastFed = record.TimeStamp;
                remove();
            }
        },
        [](const std::string& message) { Log::Error("Failed to get feeding records: " + message); });
}
