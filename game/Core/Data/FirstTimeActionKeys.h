/*
 * Gives the one-time actions their text keys, as compile-time constants that need no object. Other
 * code names a key through its constant, so a misspelt name fails to compile, while a misspelt
 * literal would just miss its map entry. All() hands the same keys out as a list for code that has
 * to walk them. The constants and that list are separate, so a key added or renamed here has to be
 * carried into All() as well.
 */
#pragma once
// Keys of the one-time actions (each also names the hint panel shown the first time). Every
// constant equals its own name; All() lists them in declaration order, the order a new game's
// first-time map is filled in. The player state exposes this as Player::FirstTimeActionKeys.

#include <string>
#include <vector>

class FirstTimeActionKeys {
public:
    // Deleted because the class is only a named scope: everything in it is static.
    FirstTimeActionKeys() = delete;

    // These are plain character pointers, so == between two of them compares addresses, not text.
    // Compare through std::string, as a lookup in a string-keyed map does. Changing the text
    // changes the key: a map filled under the old text has no entry under the new one.
    static constexpr const char* FirstTimeFishing = "FirstTimeFishing";
    static constexpr const char* FirstTimeFishHooked = "FirstTimeFishHooked";
    static constexpr const char* FirstTimeMine = "FirstTimeMine";
    // A numbered key is an entry of its own, matched by its full text: marking "FirstTimeMine"
    // leaves "FirstTimeMine2" untouched.
    static constexpr const char* FirstTimeMine2 = "FirstTimeMine2";
    static constexpr const char* FirstTimeChest = "FirstTimeChest";
    static constexpr const char* FirstTimeChest2 = "FirstTimeChest2";
    static constexpr const char* FirstTimeUniqueFishHooked = "FirstTimeUniqueFishHooked";
    static constexpr const char* FirstTimeRodCustomization = "FirstTimeRodCustomization";
    static constexpr const char* FirstTimeFishCaught = "FirstTimeFishCaught";
    static constexpr const char* FirstTimeFishJumped = "FirstTimeFishJumped";
    static constexpr const char* FirstTimeFishLost = "FirstTimeFishLost";
    static constexpr const char* FirstTimeClickHint = "FirstTimeClickHint";
    static constexpr const char* FirstTimeBreeding = "FirstTimeBreeding";
    static constexpr const char* FirstTimeBreeding2 = "FirstTimeBreeding2";
    static constexpr const char* FirstTimeBreedingFailed = "FirstTimeBreedingFailed";
    static constexpr const char* FirstTimeCompatibleFish = "FirstTimeCompatibleFish";
    static constexpr const char* FirstTimeLocationSelect = "FirstTimeLocationSelect";
    static constexpr const char* FirstTimeLocationLocked = "FirstTimeLocationLocked";
    static constexpr const char* FirstTimeLocationUnlocked = "FirstTimeLocationUnlocked";
    static constexpr const char* FirstTimeLocationPurchased = "FirstTimeLocationPurchased";
    static constexpr const char* FirstTimeCharCustomiser = "FirstTimeCharCustomiser";
    static constexpr const char* FirstTimeTank = "FirstTimeTank";
    static constexpr const char* FirstTimeFishOwned = "FirstTimeFishOwned";
    static constexpr const char* FirstTimeDecoratorMode = "FirstTimeDecoratorMode";
    static constexpr const char* FirstTimeFishInfo = "FirstTimeFishInfo";
    static constexpr const char* FirstTimeFishInfo2 = "FirstTimeFishInfo2";
    static constexpr const char* FirstTimeTankSwitcher = "FirstTimeTankSwitcher";
    static constexpr const char* FirstTimeTankSwitcher2 = "FirstTimeTankSwitcher2";
    static constexpr const char* FirstTimeSellFishBadPrice = "FirstTimeSellFishBadPrice";
    static constexpr const char* FirstTimeCompletionWindow = "FirstTimeCompletionWindow";
    static constexpr const char* FirstTimeAreYouLostHint1 = "FirstTimeAreYouLostHint1";
    static constexpr const char* FirstTimeAreYouLostHint2 = "FirstTimeAreYouLostHint2";
    static constexpr const char* FirstTimeAreYouLostHint3 = "FirstTimeAreYouLostHint3";
    static constexpr const char* FirstTimeExplore = "FirstTimeExplore";
    static constexpr const char* FirstTimeFeeding1 = "FirstTimeFeeding1";
    static constexpr const char* FirstTimeFeeding2 = "FirstTimeFeeding2";
    static constexpr const char* FirstTimeSuggestRodCustomiser = "FirstTimeSuggestRodCustomiser";
    static constexpr const char* FirstTimeShop = "FirstTimeShop";
    static constexpr const char* FirstTimeShopPearls = "FirstTimeShopPearls";
    static constexpr const char* FirstTimeShopShadows = "FirstTimeShopShadows";
    static constexpr const char* FirstTimeCollections = "FirstTimeCollections";
    static constexpr const char* FirstTimeCollections2 = "FirstTimeCollections2";
    static constexpr const char* FirstTimeMiniGame = "FirstTimeMiniGame";
    // The one key without the "FirstTime" prefix, so code that picks keys by that prefix would
    // miss it. It also isn't the last in order, since the end credits key follows.
    static constexpr const char* FinalHint = "FinalHint";
    static constexpr const char* FirstTimeEndCredits = "FirstTimeEndCredits";

    // Returns a reference to a shared constant list, so callers walk it without a copy. Its
    // entries are std::string, which compare by text.
    static const std::vector<std::string>& All();
};
