/*
 * Keeps the memory game's arithmetic apart from its scene: grid layout, parade order, points and
 * clock text. Correct and Wrong change the running score and multiplier, while Deducted only
 * computes a result from the score. MostPoints repeats the scoring of Correct for a flawless
 * round, so the two must change together.
 */
#include "game/MiniGames/TotalDoreruzo/MemoryRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "game/MiniGames/BubbleBust/BubbleBustRules.h"

std::vector<int> MemoryRules::RowSizes(int places) {
    std::vector<int> rows;
    // Rounds up: 7 places give rows of 3, 3 and 1, and 0 places give no rows.
    const int count = (places + 2) / 3;
    for (int r = 0; r < count; ++r) rows.push_back(r == count - 1 && places % 3 != 0 ? places % 3 : 3);
    return rows;
}

std::vector<int> MemoryRules::Shuffle(int count, std::mt19937& random) {
    std::vector<int> order(static_cast<size_t>(std::max(0, count)));
    std::iota(order.begin(), order.end(), 0);
    for (int i = 0; i + 1 < count; ++i) {
        // The range includes i itself, so an entry may stay put and every order can come up.
        const int j = std::uniform_int_distribution<int>(i, count - 1)(random);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    return order;
}

int MemoryRules::Bonus(float seconds) {
    // Avoids dividing by zero. With a factor of 2, a tap at 0.8 s earns 2 and one after 2 s earns
    // nothing.
    if (seconds <= 0) return 0;
    const float bonus = std::floor(timeBonusFactor / seconds);
    // Far beyond any real tap, and never past what an int holds.
    return bonus >= static_cast<float>(INT_MAX) ? INT_MAX : std::max(0, static_cast<int>(bonus));
}

int MemoryRules::Correct(float seconds) {
    ++currentGuessIndex;
    ++currentMultiplier;
    const int points = baseScore * currentMultiplier + Bonus(seconds);
    score += points;
    return points;
}

void MemoryRules::Wrong() {
    hadWrongGuess = true;
    // The next right tap raises this to 2 before it counts, so it scores twice the base.
    currentMultiplier = 1;
}

int MemoryRules::Deducted(float elapsed) const {
    // Worked in double so the subtraction cannot overflow an int; 540 points after 12.7 s leave
    // 528.
    const double taken = std::floor(static_cast<double>(std::max(0.0f, elapsed)));
    return static_cast<int>(std::max(static_cast<double>(INT_MIN), static_cast<double>(score) - taken));
}

engine::Color MemoryRules::MultiplierColor(int m) {
    // The bubble game's stops, one a step: (m - 1) / 3 * 3.
    return BubbleBustRules::MultiplierColor(m < 2 ? 1 : m, 4);
}

std::string MemoryRules::TimerText(float seconds) {
    const float s = std::clamp(seconds, 0.0f, kTimerCap);
    const int minutes = static_cast<int>(std::floor(s / 60));
    const int rest = static_cast<int>(std::floor(std::fmod(s, 60.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

int MemoryRules::MostPoints(int fish, double earliestTap) {
    int points = 0;
    for (int k = 1; k <= fish; ++k) points += baseScore * (k + 1);
    // The clock's single precision can bring a tap at the earliest to just under it: the bonus
    // of the exact quotient.
    const int bonus = static_cast<int>(std::floor(timeBonusFactor / earliestTap + 1e-6));
    // The 1 is the least whole second that the end of a round takes off.
    return points + fish * bonus - 1;
}
