/*
 * Carries a round's score from its end to the next start of the scene. The last score lives in
 * PlayerPrefs under a key the caller chooses, so it survives the scene reload and is removed on
 * the way back to the chooser.
 */
#include "game/MiniGames/MiniGameRound.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/Core/Save/Player.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/Sound/UISoundManager.h"

namespace MiniGameRound {

void ShowLastScore(engine::Text* lastScoreText, const std::string& key) {
    if (!lastScoreText) return;
    // HasKey tells a stored score of 0, which is shown, from no score at all.
    const bool stored = engine::PlayerPrefs::HasKey(key);
    lastScoreText->gameObject()->SetActive(stored);
    if (stored) lastScoreText->SetText(std::to_string(engine::PlayerPrefs::GetInt(key)));
}

void StoreLastScore(const std::string& key, int score) {
    engine::PlayerPrefs::SetInt(key, score);
    engine::PlayerPrefs::Save();
}

void BackToMiniGameSelect(const std::string& lastScoreKey) {
    engine::PlayerPrefs::DeleteKey(lastScoreKey);
    engine::PlayerPrefs::Save();
    UISoundManager::Play("close");
    if (SceneTransitionManager* switcher = SceneTransitionManager::Instance()) {
        switcher->SwitchScene(kChooserScene, false);
        return;
    }
    engine::Log::Error("SceneTransitionManager instance not found!");
    // Without the switcher the player's save is started here, before the direct load.
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
    engine::SceneManager::LoadScene(kChooserScene);
}

engine::Coroutine SubmitScoreAndReloadScene(std::string minigameName, int score) {
    // The flag is shared with the callback, which may run after this coroutine has ended; a
    // captured reference to a local would dangle then.
    auto answered = std::make_shared<bool>(false);
    MinigameUtility::SubmitScore(minigameName, score, [answered] { *answered = true; });
    // Together with the half second below, a silent backend delays the reload by about 3.5
    // seconds.
    float waited = 0;
    while (!*answered && waited < 3) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    co_await engine::WaitForSeconds(0.5f);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

}  // namespace MiniGameRound
