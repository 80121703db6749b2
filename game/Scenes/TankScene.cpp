// "TankScene": the player's aquarium.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Save/Player.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/Backdrop.h"

using namespace engine;

namespace TankScene {

void Build() {
    SceneParts::MakeCamera();
    if (auto bg = SpriteAssets::Load("Art/Backgrounds/Tank/Seabed")) {
        GameObject* go = GameObject::Create("Background");
        go->AddComponent<SpriteRenderer>()->SetSprite(bg);
        go->AddComponent<BackdropCover>();
        go->AddComponent<BackdropFrames>();
    }
    // The bar outlives scenes; its coins are written again for the state just loaded.
    if (Player* player = Player::Instance()) player->RefreshMoney();
}

void Register() { SceneManager::Register(GameScenes::kTankScene, Build); }

}  // namespace TankScene
