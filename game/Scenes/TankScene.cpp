// "TankScene": the player's aquarium.
#include "engine/core/SceneManager.h"
#include "game/Core/Save/Player.h"
#include "game/Decorations/AmbientDecorations.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Scenes/GameScenes.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankSceneLayout.h"
#include "game/Tanks/TankStatics.h"
#include "game/UI/SettingsManager.h"

using namespace engine;

namespace TankScene {

void Build() {
    TankSceneLayout::BuildWorld();
    // The settings window over the tank's controls; the settings button opens it.
    Prefabs::BuildSettingsWindow(TankSceneLayout::BuildInterface());
    TankSceneLayout::navigation().openSettings = [] {
        if (SettingsManager* settings = SettingsManager::Instance.Get()) settings->OpenSettings();
    };
    // The bar outlives scenes; its coins are written again for the state just loaded.
    if (Player* player = Player::Instance()) player->RefreshMoney();
}

void Register() {
    TankStatics::Install();
    TankManager::RegisterBehaviours();
    AmbientDecorations::Register();
    TankManager::RegisterTemplates();
    SceneManager::Register(GameScenes::kTankScene, Build);
}
}  // namespace TankScene
