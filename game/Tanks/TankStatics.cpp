#include "game/Tanks/TankStatics.h"

#include "engine/core/Engine.h"
#include "game/Fish/FishInfo.h"
#include "game/Tanks/Food/FishFoodBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankSceneLayout.h"

void TankStatics::Install() { engine::Engine::OnEngineEnd("game-tanks", &TankStatics::Reset); }

void TankStatics::Reset() {
    TankManager::hooks() = {};
    TankSceneLayout::navigation() = {};
    FishInfo::panel() = {};
    FishFoodBehaviour::recordFriendFeeding = nullptr;
}
