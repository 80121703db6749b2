#include "game/Scenes/GameScenes.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Backend/LoadingUI.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Backend/PlayFabService.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Statistics/StatisticsManager.h"

using namespace engine;

Ref<GameServices> GameServices::Instance;

namespace {

Player* LivePlayer() {
    GameServices* s = GameServices::Instance.Get();
    return s ? &s->player : nullptr;
}

void UpdateLoadingProgress(float value) {
    if (LoadingUI* ui = LoadingUI::instance.Get()) ui->UpdateProgress(value);
}

GameObject* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor(Color(0.06f, 0.25f, 0.42f, 1));
    return go;
}

}  // namespace

void GameServices::Awake() {
    if (!ClaimSingleton(Instance, this)) return;
    DontDestroyOnLoad(gameObject());

    SaveSystem::Hooks hooks;
    hooks.player = LivePlayer;
    hooks.loadPlayerData = [](std::shared_ptr<PlayerData> d) {
        if (Player* p = LivePlayer()) p->LoadPlayerData(std::move(d));
    };
    hooks.loadDefaults = [] {
        if (Player* p = LivePlayer()) p->LoadDefaults();
    };
    hooks.showLoadingScreen = [] { LoadingScreen::Show(); };
    hooks.hideLoadingScreen = LoadingScreen::Hide;
    hooks.updateProgress = UpdateLoadingProgress;
    SaveSystem::Configure({}, std::move(hooks), PlayFabService::Current());
    SaveSystem::Initialize(Application::DataFolder());

    player.loadHooks.showLoadingScreen = [] { LoadingScreen::Show(); };
    player.loadHooks.hideLoadingScreen = LoadingScreen::Hide;
    player.loadHooks.backend = PlayFabService::Current();

    PlayFabAuthManager::hooks.showLoadingScreen = [] { LoadingScreen::Show(); };
    PlayFabAuthManager::hooks.player = LivePlayer;
    StatisticsManager::playerSource = LivePlayer;

    // The start-up road ends in the tank once the player state is there.
    loaded_ = player.OnDataLoaded.Subscribe([] {
        if (SceneManager::GetActiveScene().name == GameScenes::kStartScene) SceneManager::LoadScene(GameScenes::kTankScene);
    });
}

void GameServices::OnDestroy() {
    if (Instance.Get() != this) return;
    player.OnDataLoaded.Unsubscribe(loaded_);
    PlayFabAuthManager::hooks = {};
    StatisticsManager::playerSource = nullptr;
    Instance = nullptr;
}

namespace GameScenes {

void BuildStartScene() {
    MakeCamera();
    GameObject* services = GameObject::Create("GameServices");
    services->AddComponent<GameServices>();
    services->AddComponent<PlayFabAuthManager>();
    services->AddComponent<StatisticsManager>();
}

void BuildTankScene() {
    GameObject* camera = MakeCamera();
    const float viewHeight = 2 * 5.0f;
    if (auto bg = SpriteAssets::Load("Art/Backgrounds/Tank/Seabed")) {
        GameObject* go = GameObject::Create("Background");
        go->AddComponent<SpriteRenderer>()->SetSprite(bg);
        const Vector2 size = bg->worldSize();
        const float scale = size.y > 0 ? viewHeight / size.y : 1;
        go->transform()->SetLocalScale(Vector3(scale, scale, 1));
    }
    (void)camera;
}

void RegisterAll() {
    LoadingScreen::Register();
    SceneManager::Register(kStartScene, BuildStartScene);
    SceneManager::Register(kTankScene, BuildTankScene);
}

}  // namespace GameScenes
