// "FishingScene": the boat on the water of the player's current fishing spot, with the rod, its
// tip and the float. The location screen sets the spot before it opens this scene.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/Backdrop.h"
#include "game/UI/UIFunctions.h"

using namespace engine;

namespace FishingScene {

namespace {

GameObject* SpriteObject(const char* name, Transform* parent, Vector3 position, AssetManager::SpritePtr sprite,
                         int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    // In front of the spot's picture, whichever layer order the last scene declared.
    r->SetSortingLayerName("Fish");
    r->SetSortingOrder(order);
    return go;
}

// The extra picture layers of the spots, each named after its spot so the spot finds it.
constexpr const char* kLayers[] = {"riverTrees",  "lakeSky",    "lakeClouds", "coastSky",    "coastClouds",
                                   "coastLighthouse", "oceanWaves", "oceanGulls", "jungleVines", "JungleParrot"};

void RegisterLayerTemplates() {
    for (const char* name : kLayers) {
        Templates::Register(std::string("Prefabs/FishingBackgroundElements/") + name, [name] {
            GameObject* go = GameObject::Create(name);
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSprite(SpriteAssets::Load(std::string("Art/FishingLayers/") + name));
            r->SetSortingLayerName("Background");
            const std::string key(name);
            if (key == "JungleParrot") {
                // The parrot perches on the far bank at its own size.
                go->transform()->SetPosition(Vector3(3.5f, 0.2f, 15));
                r->SetSortingOrder(4);
                return go;
            }
            // Full-picture layers over the spot's picture: sky, then clouds, then the rest.
            r->SetSortingOrder(key.find("Sky") != std::string::npos ? 1 : key.find("Clouds") != std::string::npos ? 2 : 3);
            go->transform()->SetPosition(Vector3(0, 0, 19));
            go->AddComponent<BackdropCover>();
            return go;
        });
    }
}

}  // namespace

void Build() {
    Player* player = Player::Instance();
    const std::string location = player && !player->currentLocationName.empty() ? player->currentLocationName : "river";
    const std::string boat = player ? player->CurrentCustomization.BoatName : "BasicBoat";

    SceneParts::MakeCamera();

    GameObject* scenery = GameObject::Create("Scenery");
    GameObject* background = GameObject::Create("Background", scenery->transform());
    background->transform()->SetPosition(Vector3(0, 0, 20));
    auto* bg = background->AddComponent<SpriteRenderer>();
    bg->SetSortingLayerName("Background");
    bg->SetSprite(AssetManager::GetFishingBackgroundSprite(location));
    background->AddComponent<BackdropCover>();
    if (UIFunctions* ui = UIFunctions::Instance.Get()) {
        // The layers live as long as the scene: they are children of the scenery.
        for (auto& layer : ui->SpawnExtraFishingBgElements(location, background)) (void)layer;
    }

    // The boat carries the character and the rod; the float starts at the rod's tip and is cast
    // out to the cast point.
    GameObject* boatGo = SpriteObject("Boat", nullptr, Vector3(-4, -2.5f, 0), AssetManager::GetBoatSprite(boat), 10);
    GameObject* rod = GameObject::Create("Rod", boatGo->transform());
    rod->transform()->SetLocalPosition(Vector3(1.5f, 0.5f, 0));
    GameObject* tip = GameObject::Create("RodTip", rod->transform());
    tip->transform()->SetLocalPosition(Vector3(2.5f, 2.5f, 0));
    std::string tackle = player ? std::get<2>(player->GetRodConfiguration()) : "Basic Tackle";
    std::string tackleKey;
    for (char c : tackle) {
        if (c != ' ') tackleKey += c;
    }
    GameObject* floatGo = SpriteObject("Float", nullptr, tip->transform()->position(),
                                       SpriteAssets::Load("Art/RodCustomization/MiniComponents/Tackles/" + tackleKey), 12);
    (void)floatGo;
    GameObject* castPoint = GameObject::Create("CastPoint");
    castPoint->transform()->SetPosition(Vector3(3, -3.5f, 0));
}

void Register() {
    RegisterLayerTemplates();
    SceneManager::Register(GameScenes::kFishingScene, Build);
}

}  // namespace FishingScene
