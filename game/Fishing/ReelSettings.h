#pragma once
// The reel-in game's values: plain fields, which the rod screen writes from the equipped rod parts
// before a round. The game and its pieces read them while the round runs.
#include <algorithm>

#include "engine/core/Math.h"

struct ReelSettings {
    // ---- the rod's values ----
    float Acceleration = 400, MaxVelocity = 200, BounceMultiplier = 0.8f;
    float ProgressIncreaseRate = 0.1f, ProgressDecreaseRate = 0.1f;
    float PlayerBarSizeMultiplier = 1;
    bool GhostlyBlankActive = false, WeightedTackleActive = false, BoostGripActive = false, SteadyBlankActive = false;
    float FishJumpMinWaitTime = 20, FishJumpMaxWaitTime = 30;
    float MineSpawnMinInterval = 5, MineSpawnMaxInterval = 10;
    // Factor on the location's pause between mines (the Safety Blank's longer pauses); the
    // location's interval replaces the two above at every start.
    float MineIntervalFactor = 1;
    float ChestSpawnProbability() const { return chestSpawnProbability_; }
    void SetChestSpawnProbability(float p) { chestSpawnProbability_ = std::clamp(p, 0.0f, 1.0f); }

    // ---- fixed tuning ----
    float mineWarningDuration = 4, mineProgressPenalty = 0.3f;
    float chestSpawnMinInterval = 2, chestSpawnMaxInterval = 4;
    float chestFillRate = 0.2f, chestDrainRate = 0.1f;
    float minPitch = 0.8f, maxPitch = 1.2f;
    float playerBarSizeIncrease = 5, bonusDuration = 3;
    float desktopDamping = 0.99f, mobileDamping = 0.95f;
    float characterMoveDistance = 0.5f, characterLerpSpeed = 5;
    bool isMobilePlatform = false;
    static constexpr float hintThreshold = 3;
    engine::Color barColorGreen{0.6117647f, 0.7254902f, 0.23137255f, 1};
    engine::Color barColorRed{0.8509804f, 0.14117648f, 0.23529412f, 1};

private:
    float chestSpawnProbability_ = 1;
};
