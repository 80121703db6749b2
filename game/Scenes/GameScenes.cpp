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
#include "game/Backend/PlayFabClientService.h"
#include "game/Backend/PlayFabService.h"
#include "game/Core/Save/CurrencyCounters.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/InterfacePrefabs.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Sound/UISoundManager.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIFunctions.h"

using namespace engine;

Ref<GameServices> GameServices::Instance;

namespace {

Player* LivePlayer() { return Player::Instance(); }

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
    player_ = GetComponent<Player>();
    if (!player_) player_ = gameObject()->AddComponent<Player>();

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

    Player& player = *player_;
    player.loadHooks.showLoadingScreen = [] { LoadingScreen::Show(); };
    player.loadHooks.hideLoadingScreen = LoadingScreen::Hide;
    player.loadHooks.backend = PlayFabService::Current();
#ifdef AQUARIUM_HAVE_BACKEND_CLIENT
    if (auto* client = dynamic_cast<PlayFabClientService*>(PlayFabService::Current())) {
        pearls_ = std::make_unique<ClientPearlBackend>(client->client());
        player.hooks.pearls = pearls_.get();
    }
#endif
    player.hooks.counter = CurrencyCounters::Write;
    player.hooks.playSound = [](const std::string& clip, float volume, float pitch) {
        UISoundManager::Play(clip, volume, pitch);
    };

    PlayFabAuthManager::hooks.showLoadingScreen = [] { LoadingScreen::Show(); };
    PlayFabAuthManager::hooks.player = LivePlayer;
    // The balance is already in the player state when this is told.
    PlayFabAuthManager::hooks.showPearls = [](int) {
        if (PlayerBar* bar = PlayerBar::Instance.Get()) bar->UpdatePearlsText();
    };
    PlayFabAuthManager::hooks.updateAuthenticationUI = [] {
        if (SettingsManager* settings = SettingsManager::Instance.Get()) settings->UpdateAuthenticationUI();
    };
    SettingsManager::services.isFullyAuthenticated = [] {
        PlayFabAuthManager* auth = PlayFabAuthManager::Instance.Get();
        return auth && auth->IsFullyAuthenticated();
    };
    SettingsManager::services.signOut = [] {
        if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance.Get()) auth->SignOut();
    };
    // A removed screen leaves the bar empty for the next one.
    UIFunctions::onLoadingScreenRemoved = [] { UpdateLoadingProgress(0); };

    // The start-up road ends in the tank once the player state is there.
    loaded_ = player.OnDataLoaded.Subscribe([] {
        if (SceneManager::GetActiveScene().name == GameScenes::kStartScene) SceneManager::LoadScene(GameScenes::kTankScene);
    });
}

void GameServices::OnDestroy() {
    if (Instance.Get() != this) return;
    if (player_) {
        player_->OnDataLoaded.Unsubscribe(loaded_);
        player_->hooks = {};
    }
    PlayFabAuthManager::hooks = {};
    SettingsManager::services = {};
    UIFunctions::onLoadingScreenRemoved = nullptr;
    Instance = nullptr;
}

namespace GameScenes {

void BuildStartScene() {
    MakeCamera();
    // The player state first: the interface built next reads it when it wakes.
    GameObject* services = GameObject::Create("GameServices");
    services->AddComponent<Player>();
    services->AddComponent<GameServices>();
    services->AddComponent<StatisticsManager>();
    if (!UIFunctions::Instance) InterfacePrefabs::BuildPersistentInterface();
    // Last: its start shows the loading screen, which the interface above owns.
    services->AddComponent<PlayFabAuthManager>();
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
    // The bar outlives scenes; its coins are written again for the state just loaded.
    if (Player* player = Player::Instance()) player->RefreshMoney();
}

void RegisterAll() {
    LoadingScreen::Register();
    SceneManager::Register(kStartScene, BuildStartScene);
    SceneManager::Register(kTankScene, BuildTankScene);
}

}  // namespace GameScenes
