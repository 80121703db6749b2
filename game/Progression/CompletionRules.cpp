/*
 * Compares the player's saved progress with the content tables and turns the result into numbers
 * and lines of text. Count fills one owned and total pair per category, and TotalCompletion pools
 * those pairs into a single percentage. The rank text works from the fish pair alone, passed in as
 * two numbers. Totals come from the tables and not from the player, so new content lowers the
 * percentage of an existing save.
 */
#include "game/Progression/CompletionRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Progression/PlayerRank.h"
#include "game/Utils/Helpers/Utility.h"

namespace CompletionRules {

namespace {

// Looks up the player's names in the table and not the reverse, so a name the table has lost adds
// nothing.
template <class Set, class Table>
int CountKnown(const Set& names, const Table& table) {
    int n = 0;
    for (const auto& name : names)
        if (table.contains(name)) ++n;
    return n;
}

// Names in the player's list whose table item is a coin item, and the table's coin items.
template <class Set>
void AddCosmetics(Category& c, const Set& unlocked, const OrderedMap<std::string, Config::CustomizationItem>& table) {
    // Pearl items are left out here and in the total below, so buying one does not move the
    // category. Both loops add to the category, which lets Count run several tables into the same
    // one.
    for (const auto& name : unlocked)
        if (const Config::CustomizationItem* item = table.get(name); item && !item->IsPearls) ++c.owned;
    for (const auto& [name, item] : table) {
        if (item.IsPearls) continue;
        ++c.total;
        if (item.IsUnlocked && item.IsPurchased) ++c.owned;
    }
}

}  // namespace

Counts Count(const Player& player) {
    Counts c;
    for (const auto& [type, entry] : player.FishCollectionStates)
        if (entry.State == Config::FishCollectionState::Owned && Config::IsKnownFishType(type)) ++c.fish.owned;
    c.fish.total = Utility::GetTotalFishTypes();

    const auto& unlocked = player.shopDecorationsUnlocked;
    for (const auto& [name, decoration] : Config::DecorationAttributesDict()) {
        // Decorations of other categories add to neither the owned count nor the total.
        if (decoration.Category != "DecsCoins") continue;
        // Each skin is an item of its own: a decoration with 3 skins adds 3 to the total. The
        // player's list holds the two names joined, such as "Castle" + "Red" as "CastleRed".
        for (const auto& [skin, price] : decoration.SkinPrices) {
            ++c.decorations.total;
            if (std::find(unlocked.begin(), unlocked.end(), name + skin) != unlocked.end()) ++c.decorations.owned;
        }
    }

    c.locations = {CountKnown(player.purchasedLocations, Config::LocationsDict()),
                   static_cast<int>(Config::LocationsDict().size())};

    for (const auto& [name, gear] : player.FishingGear)
        if (gear.IsPurchased && Config::RodComponentDict().contains(name)) ++c.rodComponents.owned;
    c.rodComponents.total = static_cast<int>(Config::RodComponentDict().size());

    AddCosmetics(c.cosmetics, player.UnlockedTops, Config::TopCustomizationDict());
    AddCosmetics(c.cosmetics, player.UnlockedHeads, Config::HeadCustomizationDict());
    AddCosmetics(c.cosmetics, player.UnlockedBoats, Config::BoatCustomizationDict());

    for (const auto& [name, background] : player.Backgrounds)
        if (background.IsPurchased && Config::BackgroundPricesDict().contains(name)) ++c.backgrounds.owned;
    c.backgrounds.total = static_cast<int>(Config::BackgroundPricesDict().size());

    c.achievements = {CountKnown(player.UnlockedAchievements, Config::AchievementsDict()),
                      static_cast<int>(Config::AchievementsDict().size())};
    return c;
}

int TotalCompletion(const Counts& c) {
    float owned = 0, total = 0;
    // Items are pooled and the categories are not averaged, so large categories weigh more. Having
    // 10 of 100 fish and 5 of 5 locations gives 15 / 105, which is 14 percent, where an average
    // would give 55. The result is not capped at 100.
    for (const Category* k : {&c.fish, &c.decorations, &c.locations, &c.rodComponents, &c.cosmetics, &c.backgrounds,
                              &c.achievements}) {
        owned += static_cast<float>(k->owned);
        total += static_cast<float>(k->total);
    }
    engine::Log::Info("totalCosmetics: " + std::to_string(c.cosmetics.total));
    if (total <= 0) return 0;
    return static_cast<int>(std::floor(owned / total * 100.0f));
}

std::string FishUntilNextRankText(int owned, int fishTypes) {
    const int rank = PlayerRank::GetPlayerRank(owned, fishTypes);
    // The top rank leaves early, since there is no further threshold to compute.
    if (rank == 12) return "MAX RANK";
    // The next threshold is the base raised to the current rank. If it came to 20.3 with 18 fish
    // owned, the gap of 2.3 would be rounded up to 3, as 2 more would fall short.
    const float next = std::pow(PlayerRank::kBase, static_cast<float>(rank));
    const int needed = std::max(1, static_cast<int>(std::ceil(next - static_cast<float>(owned))));
    return std::to_string(needed) + " FISH";
}

std::string CountLine(const std::string& label, const Category& k) {
    return label + ": <color=#FFD700>" + std::to_string(k.owned) + "/" + std::to_string(k.total) + "</color>";
}

}  // namespace CompletionRules
