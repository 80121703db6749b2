#include "game/Progression/PlayerRank.h"

#include <algorithm>
#include <cmath>

#include "game/Core/Save/Player.h"
#include "game/Utils/Helpers/Utility.h"

namespace PlayerRank {

namespace {

float Power(int exponent) { return std::pow(kBase, static_cast<float>(exponent)); }

// Rank 12 asks for every variant owned. A total of 0 (no fish art known yet) makes no one rank 12,
// and owned entries for variants the art lacks (an old save) do not keep a full collection from it.
bool OwnsEveryVariant(int n, int total) { return total > 0 && n >= total; }

}  // namespace

int GetPlayerRank(int n, int total) {
    if (OwnsEveryVariant(n, total)) return 12;
    for (int i = 1; i <= 11; ++i)
        if (Power(i - 1) > static_cast<float>(n)) return i == 1 ? 1 : i - 1;
    return 11;
}

int GetPlayerRank(int n) { return GetPlayerRank(n, Utility::GetTotalFishTypes()); }

float GetProgressToNextRank(int n, int total) {
    if (OwnsEveryVariant(n, total)) return 1;
    const int r = GetPlayerRank(n, total);
    const float lower = r == 1 ? 0.0f : Power(r - 1);
    const float upper = Power(r);
    const int span = static_cast<int>(std::ceil(upper)) - static_cast<int>(std::ceil(lower));
    const int needed = std::max(1, static_cast<int>(std::ceil(upper - static_cast<float>(n))));
    if (span <= 0) return 0;
    return std::clamp(static_cast<float>(span - needed) / static_cast<float>(span), 0.0f, 1.0f);
}

int OwnedCount() {
    const Player* player = Player::Instance();
    if (!player) return 0;
    int n = 0;
    for (const auto& [key, entry] : player->FishCollectionStates)
        if (entry.State == Config::FishCollectionState::Owned) ++n;
    return n;
}

int GetThisPlayerRank() { return GetPlayerRank(OwnedCount()); }

}  // namespace PlayerRank
