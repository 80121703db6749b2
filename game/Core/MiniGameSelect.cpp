/*
 * Passes state between scenes through PlayerPrefs: a flag read on arrival, a fish id written on
 * leaving.
 */
#include "game/Core/MiniGameSelect.h"

#include "engine/core/PlayerPrefs.h"
#include "game/Core/Save/Player.h"
#include "game/Core/SceneTransitionManager.h"

void MiniGameSelect::Start() {
    if (engine::PlayerPrefs::GetInt("IsFishPlayed", 0) != 1) return;
    if (showInfo) showInfo(kAlreadyPlayed);
    // Cleared once read, so the message shows once for each time the flag is set to 1.
    engine::PlayerPrefs::SetInt("IsFishPlayed", 0);
}

void MiniGameSelect::BackToTank() {
    Player* player = Player::Instance();
    // With no fish selected the stored id keeps its earlier value.
    if (player && player->SelectedMiniGameFishUID)
        engine::PlayerPrefs::SetString("LastMiniGameFishUID", *player->SelectedMiniGameFishUID);
    if (SceneTransitionManager* switcher = SceneTransitionManager::Instance()) switcher->SwitchScene("TankScene");
}
