#pragma once
// Breeding boosts sent by friends: the backend leaves one "BreedingBoost_" record in the player's
// user data per boost. When the tank scene has built the player's tank, any waiting records give
// one boost of an hour (breeding runs twice as fast), a notice with the newest sender's name, and
// are all deleted.

#include <functional>
#include <string>

class BreedingBoosts {
public:
    BreedingBoosts() = delete;
    static constexpr const char* kPrefix = "BreedingBoost_";

    // Fills the tank manager's boost hook (again for each tank scene).
    static void Install();
    // Applies the waiting boosts, if any; `onComplete` runs in every case, after the answer.
    static void CheckForBreedingBoosts(std::function<void()> onComplete);
};
