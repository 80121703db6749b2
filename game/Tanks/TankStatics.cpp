/*
 * Empties the static slots the tank filled, so callables from one engine run are not called in the
 * next.
 */
#include "game/Tanks/TankStatics.h"

#include "engine/core/Engine.h"
#include "game/Fish/FishInfo.h"
#include "game/Tanks/Food/FishFoodBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/Utils/Helpers/Utility.h"

void TankStatics::Install() { engine::Engine::OnEngineEnd("game-tanks", &TankStatics::Reset); }

void TankStatics::Reset() {
    // Assigning an empty value drops all the hooks at once.
    TankManager::hooks() = {};
    FishInfo::panel() = {};
    FishFoodBehaviour::recordFriendFeeding = nullptr;
    // The tank scene's registration gives the table's behaviours their classes again.
    for (const std::string& name : Utility::BehaviourClassNames()) Utility::RegisterBehaviour(name, nullptr);
}
