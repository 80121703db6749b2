/*
 * Maps each statistic kind to its name as a view of a string literal, so the result needs no owner
 * and stays valid for the whole run.
 */
#include "game/Core/Data/Config.h"

std::string_view Config::GameStatTypeName(GameStatType type) {
    switch (type) {
        case GameStatType::TanksCollected: return "TanksCollected";
        case GameStatType::CoinsCollected: return "CoinsCollected";
        case GameStatType::PearlsCollected: return "PearlsCollected";
        case GameStatType::FishCaught: return "FishCaught";
        case GameStatType::TotalDoreruzoTimesPlayed: return "TotalDoreruzoTimesPlayed";
        case GameStatType::TotalBubbleBustTimesPlayed: return "TotalBubbleBustTimesPlayed";
        case GameStatType::TotalCavernDashTimesPlayed: return "TotalCavernDashTimesPlayed";
        case GameStatType::TotalJumpingFishTimesTapped: return "TotalJumpingFishTimesTapped";
        case GameStatType::UniqueFishCollected: return "UniqueFishCollected";
        case GameStatType::DifferentFishCollected: return "DifferentFishCollected";
    }
    // Reached only by a value outside 0..9, such as a cast integer; it gives an empty view.
    return {};
}
