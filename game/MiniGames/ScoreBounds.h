#pragma once
// What one round of each minigame can score, worked out from the games' rules at the settings their
// scenes use. The client posts its own scores, so the backend refuses anything outside these (the
// embedded service through GameBackend, the server program from the same table). Header only, so the
// server program can take it without the game.
#include <cstdint>

namespace ScoreBounds {

struct Bound {
    const char* statistic;
    int64_t min, max;
};

// Bubble popping: a 60 s round; a bubble every 1 s at the start down to 0.02 s at the end, the wait
// after a bubble taken from the time of that bubble, so the waits shrink and the bubbles of a round
// number at most 1 + the integral of 1 / (1 - 0.98 t / 60) over the round,
// 1 + 60 / 0.98 * ln(50) = 240.5: 240 bubbles. All good and all popped: 20, 30, ... 100 for the first
// nine (the multiplier rises before it counts, up to 10), then 100 each: 540 + 231 * 100. All bad:
// 240 * -50. Pops after the time ran out are not in the posted score.
inline constexpr Bound kBubbleBust{"BubbleBust_Score", -12000, 23640};

// Cavern run: 10 points a second of play and no time limit, so the score is bounded only by its
// single-precision sum: each frame adds 10 x the frame time (at most 1/3 s, the engine's cap), and
// from 2^26 on, 3.33 is less than half the spacing of floats there, so the sum stops growing.
// It never goes below 0.
inline constexpr Bound kCavernDash{"CavernDash_Score", 0, 67108864};

// Memory game: nine correct taps score 20, 30, ... 100 (540), each with a bonus of the whole part of
// 2 / the seconds since the grid appeared. The grid shows in one frame, a press can reach it in the
// next at the earliest and the tap is its release, a frame later still: two frames, which the game's
// frame pacing (60 a second, never two frames within 1/60 s, or fixed 1/60 s steps headless) makes
// at least 1/60 s, so a bonus is at most 120. At the end the whole seconds since the grid appeared
// are taken off, at least 1 (the count waits a second after the last tap). The round has no time
// limit, so there is no lowest score.
inline constexpr Bound kTotalDoreruzo{"TotalDoreruzo_Score", INT32_MIN, 540 + 9 * 120 - 1};

inline constexpr Bound kAll[] = {kBubbleBust, kCavernDash, kTotalDoreruzo};

}  // namespace ScoreBounds
