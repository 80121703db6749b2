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

using namespace engine;

namespace TankScene {

void Build() {
    SceneParts::MakeCamera();
    const float viewHeight = 2 * 5.0f;
    if (auto bg = SpriteAssets::Load("Art/Backgrounds/Tank/Seabed")) {
        GameObject* go = GameObject::Create("Background");
        go->AddComponent<SpriteRenderer>()->SetSprite(bg);
        const Vector2 size = bg->worldSize();
        const float scale = size.y > 0 ? viewHeight / size.y : 1;
        go->transform()->SetLocalScale(Vector3(scale, scale, 1));
    }
    // The bar outlives scenes; its coins are written again for the state just loaded.
    if (Player* player = Player::Instance()) player->RefreshMoney();
}

void Register() { SceneManager::Register(GameScenes::kTankScene, Build); }

}  // namespace TankScene
