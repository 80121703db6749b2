#pragma once
// The memory game's round as numbers: the grid's rows of three, the shuffle of the parade into
// the grid, what a right and a wrong tap do to the multiplier and the score, the seconds taken off
// at the end, and the texts they show.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class MemoryRules {
public:
    static constexpr int baseScore = 10;
    static constexpr float timeBonusFactor = 2.0f;
    // The timer shows at most ten minutes.
    static constexpr float kTimerCap = 600;

    int score = 0;
    int currentMultiplier = 1;
    int currentGuessIndex = 0;
    bool hadWrongGuess = false;

    // Places in each row: rows of three, the last holding the rest.
    static std::vector<int> RowSizes(int places);
    // 0 .. count-1 in one forward pass of swaps, each with a place drawn from i to the end.
    static std::vector<int> Shuffle(int count, std::mt19937& random);
    // The quick-tap bonus `seconds` after the grid appeared: the whole part of 2 / seconds, 0 when
    // no time has passed.
    static int Bonus(float seconds);
    // A right tap: the multiplier rises (no upper limit), then 10 x it plus the bonus count.
    int Correct(float seconds);
    // A wrong tap costs nothing but the multiplier.
    void Wrong();
    // The score after the whole seconds taken are taken off.
    int Deducted(float elapsed) const;

    static std::string ScoreText(int score) { return "Score: " + std::to_string(score); }
    static std::string MultiplierText(int m) { return "x" + std::to_string(m); }
    // x1 white, x2 green, x3 yellow, x4 and above red.
    static engine::Color MultiplierColor(int m);
    // "{0:00}:{1:00}" of the seconds, capped at ten minutes.
    static std::string TimerText(float seconds);

    // The best round: every right tap in a row, each `earliestTap` seconds after the grid showed
    // (the earliest a tap can come), less the one second at least that the count waits.
    static int MostPoints(int fish, double earliestTap);
};
