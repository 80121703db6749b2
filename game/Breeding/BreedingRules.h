#pragma once
// The breeding cycle's arithmetic, apart from any screen: the pair's success chance, how long a
// breeding runs, the labels for a number of seconds, the speed-up price, stepping between the
// candidates and the hatch's draw. Everything here is a function of its arguments.

#include <optional>
#include <string>
#include <vector>

#include "game/Utils/Helpers/DateTime.h"

class BreedingRules {
public:
    BreedingRules() = delete;

    // Percent, from the two parents' whole hearts (0..3 each): 40 to 100 in steps of 10.
    static int SuccessChance(int hearts1, int hearts2);
    // Seconds a breeding of `minutes` takes at the speed multiplier.
    static double BoostedDurationSeconds(float minutes, float multiplier);
    // "{n}D", "{n}H" or "{n}m", each rounded up: days from a day on, hours from an hour on.
    static std::string ShortDuration(double seconds);
    // Pearls to finish now: one a started minute left, never less than 5 (also when due).
    static int SpeedUpCost(double secondsLeft);
    // The next candidate index stepping forward (+1) or back (-1) from `index`, skipping `other`.
    static int Step(int index, int other, int count, int direction);
    // The hatch succeeds on a draw of 0..99 that does not exceed the chance.
    static bool HatchSucceeds(int successChance, int draw) { return !(successChance < draw); }
    // The offspring types of two parents of one species, each of three words (species, colour,
    // markings); empty for any other pair, so nothing is drawn from a list that cannot be made.
    static std::vector<std::string> OffspringTypes(const std::string& type1, const std::string& type2);
    // Seconds since the stored start (universal time), or none when the text cannot be read.
    static std::optional<double> ElapsedSeconds(const std::string& startTime, const DateTime& nowUtc);
};
