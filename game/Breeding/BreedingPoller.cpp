/*
 * Drives the scene from the current tank's breeding record and the clock. Nothing is remembered
 * between polls: every pass works the answer out again, so an extra poll does no harm. A record
 * leads to SetEffects on its two parents, no record leads to clearing the fish still marked as
 * breeding, and the navigation button follows the record's existence rather than the time left.
 */
#include "game/Breeding/BreedingPoller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Breeding/BreedingRules.h"
#include "game/Core/GameManager.h"
#include "game/Core/Save/Player.h"
#include "game/Fish/Move.h"
#include "game/Tanks/TankManager.h"
#include "game/Utils/Helpers/Utility.h"

engine::Ref<BreedingPoller> BreedingPoller::instance_;

void BreedingPoller::Start() {
    PollBreeding();
    StartCoroutine(Tick());
}

engine::Coroutine BreedingPoller::Tick() {
    while (true) {
        PollBreeding();
        co_await engine::WaitForSeconds(1);
    }
}

void BreedingPoller::PollBreeding() {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    const Config::BreedingData* record = nullptr;
    // While a friend's tank is visited the lookup is skipped, so the poll takes the no-record
    // path: effects are cleared and the button hides.
    if (player && tanks && !tanks->IsVisitingFriend()) record = player->BreedingData.get(tanks->currentTankNumber);
    if (record) {
        bool on = false;
        const auto elapsed = BreedingRules::ElapsedSeconds(record->BreedingStartTime, DateTime::UtcNow());
        // With an unreadable start, `on` stays false: the parents part, yet the button still shows
        // because the record exists.
        if (!elapsed) {
            engine::Log::Warning("Invalid or missing BreedingStartTime: '" + record->BreedingStartTime + "'");
        } else {
            // The unboosted time: with a boost the egg may be ready while the parents still court.
            const float minutes = Utility::GetBreedingTimeForFish(record->Fish1UID, player->OwnedFish);
            // For a 30 minute fish, 1799 seconds (29.98 minutes) is still on and 1800 is off.
            on = *elapsed / 60.0 < minutes;
        }
        SetEffects(record->Fish1UID, record->Fish2UID, on);
    } else {
        ClearAllBreedingEffectsInCurrentTank();
    }
    ToggleNavBarBtn(record != nullptr);
}

void BreedingPoller::SetEffects(const std::string& fish1UID, const std::string& fish2UID, bool state) {
    if (fish1UID.empty() || fish2UID.empty()) return;
    GameManager* gm = GameManager::Instance();
    engine::GameObject* fish1 = gm ? gm->FindFishByUID(fish1UID) : nullptr;
    engine::GameObject* fish2 = gm ? gm->FindFishByUID(fish2UID) : nullptr;
    Move* move1 = fish1 ? fish1->GetComponent<Move>() : nullptr;
    Move* move2 = fish2 ? fish2->GetComponent<Move>() : nullptr;
    // Both fish are needed because each is handed the other's transform; if one is missing,
    // neither is changed.
    if (!move1 || !move2) {
        engine::Log::Warning("BreedingPoller: Could not find fish with UIDs: " + fish1UID + " and/or " + fish2UID);
        return;
    }
    if (state) {
        move1->SetBreedingOn(fish2->transform());
        move2->SetBreedingOn(fish1->transform());
    } else {
        move1->SetBreedingOff();
        move2->SetBreedingOff();
    }
    move1->ShowHearts(state);
    move2->ShowHearts(state);
}

void BreedingPoller::ClearAllBreedingEffectsInCurrentTank() {
    for (Move* move : engine::FindObjectsOfType<Move>()) {
        // No record names the parents here, so the fish's own flag picks them out.
        if (!move->isBreeding) continue;
        move->SetBreedingOff();
        move->ShowHearts(false);
    }
}

void BreedingPoller::ToggleNavBarBtn(bool state) {
    if (engine::GameObject* button = navBarBtnBreed.Get()) button->SetActive(state);
}
