/*
 * StartMiniGame arms a timer; Update runs it down and reports the outcome once through the stored
 * callback.
 */
#include "game/Fishing/StandInReelInGame.h"

#include "engine/core/Time.h"

void StandInReelInGame::StartMiniGame(const ReelInRound& round, Finished finished) {
    round_ = round;
    finished_ = std::move(finished);
    elapsed_ = 0;
    inProgress_ = true;
}

void StandInReelInGame::Update() {
    if (!inProgress_) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < roundSeconds) return;
    // Cleared before the callback runs, so a round started from inside it keeps its own flag, fish
    // and callback.
    inProgress_ = false;
    ReelInOutcome outcome;
    outcome.won = win;
    outcome.fish = round_.fish;
    outcome.score = win ? 1.0f : 0.0f;
    // The callback may start the next round; hand it over before calling.
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    round_ = {};
    if (finished) finished(outcome);
}
