#pragma once
// What the completion window sums up: seven categories of the player's progress, each an owned
// count over a total from the content tables, and the total completion over all of them.
#include <string>

class Player;

namespace CompletionRules {

struct Category {
    int owned = 0;
    int total = 0;
};

struct Counts {
    Category fish, decorations, locations, rodComponents, cosmetics, backgrounds, achievements;
};

// The seven categories for this player. Names the tables do not hold count for nothing. The three
// free starting cosmetics count twice (once as the player's, once as the tables' own), so a player
// owning every coin cosmetic has three more than the total.
Counts Count(const Player& player);

// Every owned count over every total (single precision) as a whole percentage, rounded down.
int TotalCompletion(const Counts& counts);

// "MAX RANK" at rank 12, else "N FISH": how many more fish the next rank asks (at least one).
std::string FishUntilNextRankText(int ownedFish, int fishTypes);

// "FISH: <color=#FFD700>3/319</color>" and the like.
std::string CountLine(const std::string& label, const Category& category);

// The decoration only the end credits give.
inline constexpr const char* kCreditsDecoration = "CompletionStarPurple";

}  // namespace CompletionRules
