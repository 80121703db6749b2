/*
 * Pages through a fixed list of minigames and starts the chosen one or returns to the tank. Start
 * wires the buttons and draws the first page; NextGame and PreviousGame move currentGameIndex and
 * redraw through UpdateMinigameDisplay. That method also sets minigameName, which LoadSelectedGame
 * later uses as the scene to load.
 */
#include "game/MiniGames/MiniGameSelect.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/Player.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/UIFunctions.h"

namespace Log = engine::Log;

std::string MiniGameSelect::SpacedTitle(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // The casts matter because islower and isupper are undefined for negative char values. A
        // run of capitals gets no spaces, since the letter before must be lower case.
        if (i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) &&
            std::isupper(static_cast<unsigned char>(name[i])))
            out += ' ';
        out += name[i];
    }
    return out;
}

void MiniGameSelect::Start() {
    UIFunctions* ui = UIFunctions::Instance();
    if (ui) ui->TogglePlayerBar(false);
    if (engine::PlayerPrefs::GetInt("IsFishPlayed", 0) == 1) {
        if (ui) ui->ShowMessage(kAlreadyPlayed, false, 4);
        // Set back to 0 at once, or the message would come up on each later visit.
        engine::PlayerPrefs::SetInt("IsFishPlayed", 0);
    }
    engine::Ref<MiniGameSelect> self(this);
    // The listeners outlive Start, so they copy the Ref and the method pointer and test the Ref at
    // each tap.
    auto wire = [&](const engine::Ref<engine::Button>& b, void (MiniGameSelect::*action)()) {
        if (engine::Button* button = b.Get())
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire(playBtn, &MiniGameSelect::LoadSelectedGame);
    wire(nxtBtn, &MiniGameSelect::NextGame);
    wire(prevBtn, &MiniGameSelect::PreviousGame);
    wire(tankBtn, &MiniGameSelect::LoadTankScene);
    UpdateMinigameDisplay();
    Player* player = Player::Instance();
    HintManager* hints = HintManager::Instance();
    if (player && hints && player->IsFirstTime("FirstTimeMiniGame"))
        hints->ShowHint("FirstTimeMiniGame", [] { UISoundManager::Play("click1"); });
}

// Must follow each change of currentGameIndex, which has to stay a valid index of
// availableMinigames. Otherwise the title, the frame and the scene behind the play button would
// still belong to the page before.
void MiniGameSelect::UpdateMinigameDisplay() {
    minigameName = availableMinigames[static_cast<size_t>(currentGameIndex)];
    engine::Text* title = minigameNameText.Get();
    if (title) title->SetText(SpacedTitle(minigameName));
    // The old frames go before the new one is made, so pages do not pile up. The new frame is
    // placed beside the title, under the same parent.
    for (auto& frame : instantiatedFrames)
        if (engine::GameObject* go = frame.Get()) engine::Destroy(go);
    instantiatedFrames.clear();
    engine::Transform* parent = title ? title->transform()->parent() : nullptr;
    if (engine::GameObject* frame = engine::Instantiate(kFramesFolder + minigameName, parent))
        instantiatedFrames.emplace_back(frame);
    // A game whose scene is not in this build cannot be started.
    if (engine::Button* play = playBtn.Get()) play->SetInteractable(engine::SceneManager::IsRegistered(minigameName));
}

void MiniGameSelect::NextGame() {
    currentGameIndex = (currentGameIndex + 1) % static_cast<int>(availableMinigames.size());
    UpdateMinigameDisplay();
    UISoundManager::Play("click1");
}

void MiniGameSelect::PreviousGame() {
    // Going back needs its own wrap because the remainder of a negative number is negative in C++:
    // -1 % 3 is -1, not 2.
    if (--currentGameIndex < 0) currentGameIndex = static_cast<int>(availableMinigames.size()) - 1;
    UpdateMinigameDisplay();
    UISoundManager::Play("click1");
}

void MiniGameSelect::LoadSelectedGame() {
    UISoundManager::Play("click1");
    SceneTransitionManager* switcher = SceneTransitionManager::Instance();
    if (!switcher) {
        Log::Error("SceneTransitionManager instance not found!");
        return;
    }
    switcher->SwitchScene(minigameName, false);
}

void MiniGameSelect::LoadTankScene() {
    UISoundManager::Play("click2");
    Player* player = Player::Instance();
    // Stored before ClearSelectedMiniGameFish below, after which the choice could no longer be
    // read. When no fish was chosen, the key keeps what it held.
    if (player && player->SelectedMiniGameFishUID)
        engine::PlayerPrefs::SetString("LastMiniGameFishUID", *player->SelectedMiniGameFishUID);
    SceneTransitionManager* switcher = SceneTransitionManager::Instance();
    // Returning here leaves the chosen fish selected, since the player stays in this scene.
    if (!switcher) {
        Log::Error("SceneTransitionManager instance not found!");
        return;
    }
    // Cleared before the save the switch starts: the tank loads the player from it, and a choice
    // kept there would come back.
    if (player) player->ClearSelectedMiniGameFish();
    switcher->SwitchScene(GameScenes::kTankScene, false);
}
