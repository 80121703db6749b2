// "StartScene": the persistent services on one object "GameServices" and the shared interface;
// the services are handed the interface's screens here.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "game/Backend/LoadingUI.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/AchievementNotifier.h"
#include "game/Core/AssetManager.h"
#include "game/Core/GameServices.h"
#include "game/Core/NotificationManager.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Core/Save/Player.h"
#include "game/Prefabs/InterfacePrefabs.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/Sound/UISoundManager.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/UI/CurrencyCounters.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIFunctions.h"

using namespace engine;

namespace {

void UpdateLoadingProgress(float value) {
    if (LoadingUI* ui = LoadingUI::Instance()) ui->UpdateProgress(value);
}

GameServices::Screens InterfaceScreens() {
    GameServices::Screens s;
    s.showLoadingScreen = [] { LoadingScreen::Show(); };
    s.hideLoadingScreen = LoadingScreen::Hide;
    s.updateLoadingProgress = UpdateLoadingProgress;
    s.writeCounter = CurrencyCounters::Write;
    s.showPearls = [] {
        if (PlayerBar* bar = PlayerBar::Instance()) bar->UpdatePearlsText();
    };
    s.updateAuthenticationUI = [] {
        if (SettingsManager* settings = SettingsManager::Instance()) settings->UpdateAuthenticationUI();
    };
    auto ui = [](void (UIFunctions::*call)()) {
        return [call] {
            if (UIFunctions* f = UIFunctions::Instance()) (f->*call)();
        };
    };
    s.showSavingIndicator = ui(&UIFunctions::ShowSavingIndicator);
    s.hideSavingIndicator = ui(&UIFunctions::HideSavingIndicator);
    s.showSavedConfirmation = ui(&UIFunctions::ShowSavedConfirmation);
    s.showSaveError = ui(&UIFunctions::ShowSaveError);
    s.showInfo = [](const std::string& text) {
        if (UIFunctions* f = UIFunctions::Instance()) f->ShowMessage(text, false, 4);
    };
    s.release = [] {
        SettingsManager::services() = {};
        UIFunctions::onLoadingScreenRemoved() = nullptr;
    };
    return s;
}

// The settings window's account calls, and the loading bar emptied for the next screen.
void ConnectInterface() {
    SettingsManager::services().isFullyAuthenticated = [] {
        PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
        return auth && auth->IsFullyAuthenticated();
    };
    SettingsManager::services().signOut = [] {
        if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) auth->SignOut();
    };
    // The deleted save's new game: the scene again through the switcher, which then starts no save.
    SettingsManager::services().reloadSceneSkippingSave = [](const std::string& scene) {
        if (SceneTransitionManager* switcher = SceneTransitionManager::Instance())
            switcher->SwitchScene(scene, true);
        else
            SceneManager::LoadScene(scene);
    };
    UIFunctions::onLoadingScreenRemoved() = [] { UpdateLoadingProgress(0); };
}

}  // namespace

namespace StartScene {

void Build() {
    SceneParts::Scene scene = SceneParts::Begin();
    // The player state first: the interface built next reads it when it wakes.
    GameObject* go = SceneParts::Managers(scene, "GameServices");
    go->AddComponent<Player>();
    auto* services = go->AddComponent<GameServices>();
    services->screens = InterfaceScreens();
    services->startScene = GameScenes::kStartScene;
    services->nextScene = GameScenes::kTankScene;
    ConnectInterface();
    go->AddComponent<StatisticsManager>();
    // The run's other persistent services: scene switching, reminders, the asset cache and the
    // achievement notice.
    go->AddComponent<SceneTransitionManager>()->bubbleTransitionPrefab = Prefab{"Prefabs/BubbleTransition"};
    go->AddComponent<NotificationManager>();
    go->AddComponent<AssetManager>();
    auto* achievements = go->AddComponent<AchievementNotifier>();
    achievements->noticePrefab = Prefab{Prefabs::kAchievementNotice};
    achievements->playSound = [](const std::string& clip, float volume, float pitch) { UISoundManager::Play(clip, volume, pitch); };
    if (!UIFunctions::Instance()) InterfacePrefabs::BuildPersistentInterface();
    // Last: its start shows the loading screen, which the interface above owns.
    go->AddComponent<PlayFabAuthManager>();
}

void Register() { SceneManager::Register(GameScenes::kStartScene, Build); }

}  // namespace StartScene
