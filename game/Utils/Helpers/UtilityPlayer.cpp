// The breeding and tank helpers over the live player state.

#include "engine/core/Log.h"
#include "game/Core/Save/Player.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

// The live owned fish, or nullptr (logged) before the player state exists.
const Utility::OwnedFishMap* LiveOwnedFish(const char* helper) {
    if (Player* player = Player::Instance()) return &player->OwnedFish;
    engine::Log::Error(std::string(helper) + ": no player state");
    return nullptr;
}

}  // namespace

float Utility::GetBreedingTimeForFish(const std::string& fishUID) {
    const OwnedFishMap* owned = LiveOwnedFish("GetBreedingTimeForFish");
    return owned ? GetBreedingTimeForFish(fishUID, *owned) : 1;
}

bool Utility::HasSpaceInCurrentTank(int currentTankNumber) {
    // Without a player state there is nowhere to put a fish.
    const OwnedFishMap* owned = LiveOwnedFish("HasSpaceInCurrentTank");
    return owned && HasSpaceInCurrentTank(*owned, currentTankNumber);
}

bool Utility::NeedsPlayWellbeing(const std::string& fishUID) {
    const OwnedFishMap* owned = LiveOwnedFish("NeedsPlayWellbeing");
    return owned && NeedsPlayWellbeing(fishUID, *owned);
}
