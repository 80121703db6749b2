#pragma once
// The bubble popping game's round as numbers: the clock, the spawn rate, the combo multiplier and
// the score, the achievement clock, and the texts they show. No objects: the game drives it.
#include <string>

#include "engine/core/Math.h"

struct BubbleBustSettings {
    float gameDuration = 60;
    float initialSpawnRate = 1;
    float finalSpawnRate = 0.02f;
    float badBubbleChance = 0.3f;
    float baseRiseSpeed = 5;
    float sideMovementAmount = 2;
    float movementFrequency = 1;
    float spawnY = -6;
    float screenEdgeMargin = 1;
    int goodBubblePoints = 10;
    int badBubblePenalty = -50;
    int maxMultiplier = 10;
    float wellbeingIncrease = 0.02f;
};

class BubbleBustRules {
public:
    // The multiplier the achievement clock runs at (a fixed 10, whatever the highest multiplier).
    static constexpr int kMasterMultiplier = 10;
    static constexpr float kMasterSeconds = 20;

    BubbleBustSettings settings;
    int currentScore = 0;
    int currentMultiplier = 1;
    float currentTime = 0;
    float multiplierTimer = 0;
    bool isTrackingMultiplier = false;

    // A fresh round: score 0, multiplier 1, the whole duration left, the clock stopped.
    void Reset();
    // Seconds to the next bubble, from the time left now.
    float SpawnWait() const;
    // A uniform draw from 0 to 1 makes a good bubble when it is at least the bad chance.
    bool IsGood(float draw) const { return draw >= settings.badBubbleChance; }
    // The points of a pop (added with AddScore). A good pop raises the multiplier first, then
    // counts: 20 for the first of a chain. A bad one resets it.
    int GoodPop();
    int BadPop();
    void AddScore(int points) { currentScore += points; }
    void GoodEscaped() { currentMultiplier = 1; }

    struct Tick {
        bool bubbleMaster = false;  // the multiplier was held at 10 for 20 seconds
        bool timeUp = false;
    };
    // One frame of a running round.
    Tick Advance(float dt);

    // "01:00": whole minutes and whole seconds left.
    std::string TimerText() const;
    static std::string ScoreText(int score) { return "Score: " + std::to_string(score); }
    static std::string MultiplierText(int multiplier) { return "x" + std::to_string(multiplier); }
    // White below x2, then through green and yellow to red at the highest multiplier.
    static engine::Color MultiplierColor(int multiplier, int maxMultiplier);

    // The most bubbles one round can spawn: each wait is taken at its bubble's time and the waits
    // shrink, so at most 1 + the integral of 1 / wait over the round.
    static int MostBubbles(const BubbleBustSettings& s);
    // The best round: every bubble good and popped.
    static int MostPoints(const BubbleBustSettings& s);
};
