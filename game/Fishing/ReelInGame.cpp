#include "game/Fishing/ReelInGame.h"

#include "engine/core/EngineStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Breeding/BottleWindow.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/StandInReelInGame.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"

namespace ReelInHooks {

GameMaker& game() {
    static engine::EngineStatic<GameMaker> slot;
    return *slot;
}

ResultShower& results() {
    static engine::EngineStatic<ResultShower> slot;
    return *slot;
}

ReelInGame* AddGame(const ReelInPlace& place) {
    if (const GameMaker& make = game()) {
        if (ReelInGame* made = make(place)) return made;
        engine::Log::Error("The reel-in game could not be made; the stand-in plays instead");
    }
    return place.host->AddComponent<StandInReelInGame>();
}

void ShowResult(const ReelInOutcome& outcome, std::function<void()> done) {
    if (const ResultShower& show = results()) {
        show(outcome, std::move(done));
        return;
    }
    Player* player = Player::Instance();
    const bool bottle = outcome.fish && outcome.fish->name().find("MessageInBottle") != std::string::npos;
    if (outcome.won && bottle) {
        // A bottle shows its riddle; the buttons come back when it is closed (which saves).
        BottleWindow::Open(std::move(done));
        return;
    }
    const bool kept = outcome.won && outcome.fish && !bottle && player;
    if (kept) {
        player->AddCaughtFish(outcome.fish->name());
        player->SavePlayerAsync();
    }
    if (done) done();
    // The first kept catch ends the beginner's lesson: its hint opens the way to the tank (the
    // tank and back buttons are hidden until then), back staying off until the next round.
    HintManager* hints = HintManager::Instance();
    if (kept && hints && player->IsFirstTime(FirstTimeActionKeys::FirstTimeFishCaught)) {
        const bool shown = hints->ShowHint(FirstTimeActionKeys::FirstTimeFishCaught, [] {
            UISoundManager::Play("click1");
            if (FishingManager* manager = FishingManager::Instance()) {
                if (manager->tankBtn) manager->tankBtn->gameObject()->SetActive(true);
                if (manager->backBtn) {
                    manager->backBtn->gameObject()->SetActive(true);
                    manager->backBtn->SetInteractable(false);
                }
            }
        });
        if (!shown) {
            if (FishingManager* manager = FishingManager::Instance()) manager->ToggleFishingUI(true);
        }
    }
}

}  // namespace ReelInHooks
