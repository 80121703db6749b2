#pragma once
// Players at chosen points of completion, from the real content tables: a new player, and one
// who owns everything a player can gain before the end credits (every fish, every coin decoration
// but the credits' own star, every location, rod part, coin cosmetic, background and achievement).
#include <memory>
#include <string>

#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Progression/CompletionRules.h"

namespace completiontest {

inline void MakeNew(Player& p) { p.LoadPlayerData(std::make_shared<PlayerData>(p, true)); }

inline void OwnAllFish(Player& p) {
    for (const std::string& type : Config::AllFishTypes())
        p.FishCollectionStates.insert_or_assign(type, Config::FishCollectionData(Config::FishCollectionState::Owned, "river"));
}

inline void OwnEverythingBeforeTheCredits(Player& p) {
    OwnAllFish(p);
    p.shopDecorationsUnlocked.clear();
    for (const auto& [name, dec] : Config::DecorationAttributesDict())
        if (dec.Category == "DecsCoins")
            for (const auto& [skin, price] : dec.SkinPrices)
                if (name + skin != CompletionRules::kCreditsDecoration) p.shopDecorationsUnlocked.push_back(name + skin);
    for (const auto& [name, price] : Config::LocationsDict()) p.purchasedLocations.insert(name);
    for (const auto& [name, part] : Config::RodComponentDict()) p.FishingGear.insert_or_assign(name, Config::FishingGearData(true, true));
    for (const auto& [name, item] : Config::TopCustomizationDict())
        if (!item.IsPearls) p.UnlockedTops.insert(name);
    for (const auto& [name, item] : Config::HeadCustomizationDict())
        if (!item.IsPearls) p.UnlockedHeads.insert(name);
    for (const auto& [name, item] : Config::BoatCustomizationDict())
        if (!item.IsPearls) p.UnlockedBoats.insert(name);
    for (const auto& [name, price] : Config::BackgroundPricesDict()) p.Backgrounds.insert_or_assign(name, Config::BackgroundData(true, true));
    for (const auto& [id, row] : Config::AchievementsDict()) p.UnlockedAchievements.insert(id);
}

}  // namespace completiontest
