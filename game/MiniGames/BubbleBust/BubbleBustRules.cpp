/*
 * Keeps the arithmetic of one round: the running game calls Advance with each frame's time, takes
 * the wait before a bubble from SpawnWait, and passes what GoodPop or BadPop returns to AddScore.
 * Reset must come first, because the clock is 0 until then and the first Advance would report the
 * time as up. The pops and Advance share currentMultiplier, which also decides whether the
 * achievement clock runs. MostBubbles and MostPoints work from the settings alone and leave the
 * round untouched.
 */
#include "game/MiniGames/BubbleBust/BubbleBustRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void BubbleBustRules::Reset() {
    currentScore = 0;
    currentMultiplier = 1;
    currentTime = settings.gameDuration;
    multiplierTimer = 0;
    isTrackingMultiplier = false;
}

// The wait shortens in a straight line as time runs out: with 30 of 60 seconds left f is 0.5, so
// the wait is 1 + (0.02 - 1) * 0.5 = 0.51 seconds.
float BubbleBustRules::SpawnWait() const {
    const float f = engine::Mathf::Clamp01(1 - currentTime / settings.gameDuration);
    return settings.initialSpawnRate + (settings.finalSpawnRate - settings.initialSpawnRate) * f;
}

int BubbleBustRules::GoodPop() {
    currentMultiplier = std::min(currentMultiplier + 1, settings.maxMultiplier);
    return settings.goodBubblePoints * currentMultiplier;
}

int BubbleBustRules::BadPop() {
    currentMultiplier = 1;
    return settings.badBubblePenalty;
}

BubbleBustRules::Tick BubbleBustRules::Advance(float dt) {
    Tick tick;
    currentTime -= dt;
    if (currentMultiplier >= kMasterMultiplier) {
        // The frame that first sees the multiplier only starts the clock; its dt isn't counted.
        if (!isTrackingMultiplier) {
            isTrackingMultiplier = true;
            multiplierTimer = 0;
        } else {
            multiplierTimer += dt;
            if (multiplierTimer >= kMasterSeconds) {
                tick.bubbleMaster = true;
                // Starting again from 0 lets a longer hold report once more after another 20
                // seconds.
                multiplierTimer = 0;
            }
        }
    } else {
        isTrackingMultiplier = false;
        multiplierTimer = 0;
    }
    if (currentTime <= 0) {
        // Clamping keeps TimerText from showing negative time.
        currentTime = 0;
        tick.timeUp = true;
    }
    return tick;
}

std::string BubbleBustRules::TimerText() const {
    const int minutes = static_cast<int>(std::floor(currentTime / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(currentTime, 60.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

engine::Color BubbleBustRules::MultiplierColor(int multiplier, int maxMultiplier) {
    static constexpr engine::Color stops[] = {
        {1, 1, 1, 1}, {0.612f, 0.725f, 0.231f, 1}, {1, 0.847f, 0.196f, 1}, {0.851f, 0.141f, 0.235f, 1}};
    if (multiplier < 2) return stops[0];
    const float x = static_cast<float>(multiplier - 1) / static_cast<float>(maxMultiplier - 1) * 3;
    // With a maximum of 10, multiplier 5 gives x = 4 / 9 * 3 = 1.33, a third of the way from
    // stops[1] to stops[2].
    const int i = static_cast<int>(std::floor(x));
    // At the highest multiplier i is 3, and blending would read past the last stop.
    if (i >= 3) return stops[3];
    return engine::Color::Lerp(stops[i], stops[i + 1], engine::Mathf::Clamp01(x - static_cast<float>(i)));
}

int BubbleBustRules::MostBubbles(const BubbleBustSettings& s) {
    const double a = s.initialSpawnRate, b = s.finalSpawnRate, T = s.gameDuration;
    // The wait falls in a straight line from a to b over the round: its reciprocal integrates to
    // T / (b - a) * ln(b / a).
    const double integral = a == b ? T / a : T / (b - a) * std::log(b / a);
    // The default settings give an integral of about 239.5, so 240 bubbles.
    return 1 + static_cast<int>(std::floor(integral));
}

int BubbleBustRules::MostPoints(const BubbleBustSettings& s) {
    int points = 0, multiplier = 1;
    for (int i = 0; i < MostBubbles(s); ++i) {
        multiplier = std::min(multiplier + 1, s.maxMultiplier);
        points += s.goodBubblePoints * multiplier;
    }
    return points;
}
