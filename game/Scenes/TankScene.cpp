// "TankScene": the player's aquarium.
#include "engine/core/SceneManager.h"
#include "game/Core/Save/Player.h"
#include "game/Scenes/GameScenes.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankSceneLayout.h"
#include "game/Tanks/TankStatics.h"

using namespace engine;

namespace TankScene {

void Build() {
    TankSceneLayout::Build();
    // The bar outlives scenes; its coins are written again for the state just loaded.
    if (Player* player = Player::Instance()) player->RefreshMoney();
}

void Register() {
    TankStatics::Install();
    TankManager::RegisterBehaviours();
    TankManager::RegisterTemplates();
    SceneManager::Register(GameScenes::kTankScene, Build);
}
}  // namespace TankScene
