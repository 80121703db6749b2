// The breeding cycle's arithmetic: chance, durations and their labels, the speed-up price,
// stepping between candidates, the hatch's draw and the offspring of a pair.
#include <gtest/gtest.h>

#include "game/Breeding/BreedingRules.h"
#include "game/Breeding/BreedingUIScaler.h"

namespace {

// The chance is 40 plus 10 for each heart of either parent: hearts of 2 and 1 give 70, and 3 and 3
// reach 100.
TEST(BreedingRulesTest, SuccessChanceFollowsTheParentsHearts) {
    struct Case {
        int h1, h2, chance;
    };
    for (const Case& c : {Case{0, 0, 40}, Case{1, 0, 50}, Case{2, 1, 70}, Case{3, 2, 90}, Case{3, 3, 100}})
        EXPECT_EQ(BreedingRules::SuccessChance(c.h1, c.h2), c.chance) << c.h1 << "+" << c.h2;
}

// The unit is chosen before rounding, so 3599 seconds read 60m and not 1H, and 86399 read 24H.
// Zero and negative times both read 0m.
TEST(BreedingRulesTest, DurationsRoundUpToMinutesHoursOrDays) {
    struct Case {
        double seconds;
        const char* label;
    };
    const Case cases[] = {{30, "1m"},     {60, "1m"},     {61, "2m"},      {3599, "60m"}, {3600, "1H"},
                          {3601, "2H"},   {86399, "24H"}, {86400, "1D"},   {86401, "2D"}, {0, "0m"},
                          {-30, "0m"},    {8 * 3600, "8H"}, {16 * 3600, "16H"}};
    for (const Case& c : cases) EXPECT_EQ(BreedingRules::ShortDuration(c.seconds), c.label) << c.seconds;
    // Takes minutes and a divisor: 480 minutes are 28800 seconds, halved to 14400. One minute
    // halved keeps its 30 seconds instead of rounding to a whole minute.
    EXPECT_DOUBLE_EQ(BreedingRules::BoostedDurationSeconds(480, 1), 28800);
    EXPECT_DOUBLE_EQ(BreedingRules::BoostedDurationSeconds(480, 2), 14400);
    EXPECT_DOUBLE_EQ(BreedingRules::BoostedDurationSeconds(1, 2), 30);
}

// Minutes round up, with a floor of five: 301 seconds are just over five minutes and cost 6. Time
// already past costs 5, not less.
TEST(BreedingRulesTest, TheSpeedUpCostsAPearlAStartedMinuteAndNeverLessThanFive) {
    struct Case {
        double secondsLeft;
        int pearls;
    };
    for (const Case& c : {Case{30, 5}, Case{300, 5}, Case{301, 6}, Case{61 * 60, 61}, Case{0, 5}, Case{-500, 5}})
        EXPECT_EQ(BreedingRules::SpeedUpCost(c.secondsLeft), c.pearls) << c.secondsLeft;
}

// Steps wrap around at both ends and pass over the other side's index. From 3 of 4 going on, 0 is
// taken, so it lands on 1. With two fish the step comes back to where it began.
TEST(BreedingRulesTest, SteppingSkipsTheOtherSidesFish) {
    struct Case {
        int index, other, count, direction, next;
    };
    const Case cases[] = {{0, 2, 4, +1, 1}, {0, 1, 4, +1, 2}, {3, 0, 4, +1, 1}, {1, 0, 4, -1, 3},
                          {2, 1, 3, -1, 0}, {0, 2, 3, -1, 1}, {0, 1, 2, +1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BreedingRules::Step(c.index, c.other, c.count, c.direction), c.next)
            << c.index << " past " << c.other << " of " << c.count << " by " << c.direction;
}

// A draw equal to the chance still wins, so a chance of 40 wins on 0 to 40, which is 41 draws.
// Going through all 100 draws makes the count exact, not statistical.
TEST(BreedingRulesTest, AChanceBelowAHundredSucceedsOnOneMoreDrawsThanItsValue) {
    for (int chance : {40, 70, 100}) {
        int wins = 0;
        for (int draw = 0; draw < 100; ++draw) wins += BreedingRules::HatchSucceeds(chance, draw) ? 1 : 0;
        EXPECT_EQ(wins, chance == 100 ? 100 : chance + 1) << chance;
    }
}

// Each colour is paired with each marking and repeats are dropped: two of both give four types,
// equal parents give one. The lists are compared in order, with the first parent's colour leading.
TEST(BreedingRulesTest, OffspringMixColoursAndMarkingsOfOneSpeciesOnly) {
    struct Case {
        const char* a;
        const char* b;
        std::vector<std::string> offspring;
    };
    const Case cases[] = {
        {"GoldfishRedStriped", "GoldfishYellowLightfins",
         {"GoldfishRedStriped", "GoldfishRedLightfins", "GoldfishYellowStriped", "GoldfishYellowLightfins"}},
        {"GoldfishRedStriped", "GoldfishRedStriped", {"GoldfishRedStriped"}},
        {"KoiRedLightbody", "KoiBlueLightbody", {"KoiRedLightbody", "KoiBlueLightbody"}},
        // No list to draw from: other species, rare fish, short or damaged types.
        {"GoldfishRedStriped", "KoiRedLightbody", {}},
        {"UniquePufferfish", "UniquePufferfish", {}},
        {"GoldfishRed", "GoldfishBlue", {}},
        {"GoldfishRedStriped", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(BreedingRules::OffspringTypes(c.a, c.b), c.offspring) << c.a << " x " << c.b;
}

// The offset is applied before subtracting: 13:58 at +02:00 is 11:58 universal time, 120 seconds
// before noon. A start in the future stays negative, and unreadable text gives no value instead of
// zero.
TEST(BreedingRulesTest, ElapsedTimeIsTakenInUniversalTimeFromAnyStoredForm) {
    const DateTime now(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    struct Case {
        const char* start;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"2026-06-01T11:59:00.0000000Z", 60},
        {"2026-06-01T13:58:00.0000000+02:00", 120},  // a local time elsewhere
        {"2026-06-01T12:01:00Z", -60},               // a clock set back
        {"", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BreedingRules::ElapsedSeconds(c.start, now), c.seconds) << c.start;
}

}  // namespace

namespace {

// The scale goes in steps: 0.7 up to an aspect of 1.1, 0.8 from 1.2 to 1.433, and full size from
// 1.5. Fixed steps are why the floats can be compared exactly.
TEST(BreedingUIScalerTest, NarrowScreensShrinkTheBreedingInterface) {
    struct Case {
        float aspect, scale;
    };
    for (const Case& c : {Case{1.0f, 0.7f}, Case{1.1f, 0.7f}, Case{1.2f, 0.8f}, Case{1.433f, 0.8f}, Case{1.5f, 1},
                          Case{16.0f / 9, 1}})
        EXPECT_EQ(BreedingUIScaler::ScaleFor(c.aspect), c.scale) << c.aspect;
}

}  // namespace
