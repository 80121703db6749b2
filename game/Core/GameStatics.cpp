#include "game/Core/GameStatics.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/UI/Components/FadeOutUI.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiPlayer.h"

void GameStatics::Install() { engine::Engine::OnEngineEnd("game", &GameStatics::Reset); }

void GameStatics::Reset() {
    SaveSystem::ResetForTests();
    AssetManager::ResetForTests();
    engine::Input::Reset();
    GameBackend::SetClient(nullptr);
    UiPlayer::SetCurrent(nullptr);
    PlayFabAuthManager::hooks = {};
    SettingsManager::services = {};
    PlayerBar::openPearlWindow = nullptr;
    UIFunctions::onLoadingScreenRemoved = nullptr;
    FadeOutUI::isFishPanelOpen = nullptr;
    FadeOutUI::isDecoratorMode = nullptr;
    UIAnimationUtility::lastShakeTime.reset();
}
