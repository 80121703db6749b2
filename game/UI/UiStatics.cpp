/*
 * Registers one reset with the engine's end, which empties the interface's hooks, its player and
 * its window list.
 */
#include "game/UI/UiStatics.h"

#include "engine/core/Engine.h"
#include "game/UI/Components/FadeOutUI.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiPlayer.h"
#include "game/UI/UiWindows.h"

void UiStatics::Install() { engine::Engine::OnEngineEnd("game-ui", &UiStatics::Reset); }

void UiStatics::Reset() {
    // The slot holds a plain pointer that owns nothing, so it must be emptied before the player it
    // names can be used again by mistake.
    UiPlayer::SetCurrent(nullptr);
    SettingsManager::services = {};
    PlayerBar::openPearlWindow = nullptr;
    UIFunctions::onLoadingScreenRemoved = nullptr;
    FadeOutUI::isFishPanelOpen = nullptr;
    FadeOutUI::isDecoratorMode = nullptr;
    UIAnimationUtility::lastShakeTime = 0;
    UiWindows::Clear();
    UIFunctions::DropHandedControls();
}
