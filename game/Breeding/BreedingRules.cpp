/*
 * Turns hearts, minutes, seconds and list positions into the numbers and labels of the breeding
 * cycle. Breeding times come in as minutes, while the label, price and elapsed time work in
 * seconds.
 */
#include "game/Breeding/BreedingRules.h"

#include <cmath>

#include "game/Utils/Helpers/Utility.h"

int BreedingRules::SuccessChance(int hearts1, int hearts2) {
    // Hearts of 3 and 2 give 40 + 2.5 * 20 = 90.
    const double chance = 40.0 + (hearts1 + hearts2) * 0.5 * 20.0;
    return static_cast<int>(std::nearbyint(chance));  // the default rounding: halves to even
}

double BreedingRules::BoostedDurationSeconds(float minutes, float multiplier) {
    return static_cast<double>(minutes / multiplier * 60.0f);
}

std::string BreedingRules::ShortDuration(double seconds) {
    // 90000 seconds is 1.04 days and reads "2D"; 3599 seconds stays below the hour and reads
    // "60m".
    if (seconds >= 86400) return std::to_string(static_cast<long long>(std::ceil(seconds / 86400))) + "D";
    if (seconds >= 3600) return std::to_string(static_cast<long long>(std::ceil(seconds / 3600))) + "H";
    return std::to_string(static_cast<long long>(std::ceil(seconds / 60))) + "m";
}

int BreedingRules::SpeedUpCost(double secondsLeft) {
    const double minutes = std::ceil(secondsLeft / 60);
    // 300 seconds costs 5 and 301 costs 6; a negative time also lands on 5.
    return minutes < 6 ? 5 : static_cast<int>(minutes);
}

int BreedingRules::Step(int index, int other, int count, int direction) {
    if (count <= 0) return 0;
    // C++ keeps the sign in %, so with 5 candidates -1 needs the added count to become 4.
    auto wrap = [count](int i) { return ((i % count) + count) % count; };
    int next = wrap(index + direction);
    if (next == other) next = wrap(next + direction);
    return next;
}

std::vector<std::string> BreedingRules::OffspringTypes(const std::string& type1, const std::string& type2) {
    const auto words1 = Utility::SplitType(type1);
    const auto words2 = Utility::SplitType(type2);
    if (words1.size() != 3 || words2.size() != 3 || words1[0] != words2[0]) return {};
    return Utility::GenerateOffspringCombinations(type1, type2);
}

std::optional<double> BreedingRules::ElapsedSeconds(const std::string& startTime, const DateTime& nowUtc) {
    DateTime start;
    if (startTime.empty() || !Utility::TryParseAnyDate(startTime, start)) return std::nullopt;
    // Negative when the stored start lies after `nowUtc`.
    return (nowUtc.ToUniversalTime() - start.ToUniversalTime()).TotalSeconds();
}
