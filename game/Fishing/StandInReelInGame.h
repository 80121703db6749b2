#pragma once
// The reel-in game until the real one is registered (ReelInHooks::game()): the round is decided
// after `roundSeconds` of game time, won or lost as `win` says, with a perfect score.
#include "game/Fishing/ReelInGame.h"

class StandInReelInGame : public ReelInGame {
public:
    bool win = true;
    float roundSeconds = 1.5f;

    void StartMiniGame(const ReelInRound& round, Finished finished) override;
    bool GameInProgress() const override { return inProgress_; }
    void Update() override;

private:
    bool inProgress_ = false;
    float elapsed_ = 0;
    ReelInRound round_;
    Finished finished_;
};
