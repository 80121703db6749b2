// Wellbeing hearts from the stored times and the tank's decorations, and the achievements a
// tank earns by its contents.
#include <gtest/gtest.h>

#include "TankTestWorld.h"

using tanktest::HoursAgo;
using tanktest::TankFixture;

namespace {

// The whole and the part hearts are checked side by side, because the whole count is not the
// rounded sum of the parts.
class TankWellbeingTest : public TankFixture {};

TEST_F(TankWellbeingTest, HeartsFollowTheStoredTimes) {
    struct Case {
        std::string fed, played;
        float hunger, play;
        int whole;
    };
    // The rows fix the rate at which each heart empties: hunger is at half after 3 hours and gone
    // at 6, play is at half after 12 and gone at 24. A part heart still counts as a whole one, so
    // 0.5 and 0.5 give 2 and not 1. An empty or unreadable time gives no heart.
    const Case cases[] = {
        {HoursAgo(3), HoursAgo(12), 0.5f, 0.5f, 2},
        {HoursAgo(6), HoursAgo(24), 0, 0, 0},
        {HoursAgo(-2), HoursAgo(-1), 1, 1, 2},  // clock changes: a future time is a full heart
        {"", "not a date", 0, 0, 0},
        {HoursAgo(0), HoursAgo(30), 1, 0, 1},
    };
    Loaded();
    for (const Case& c : cases) {
        const std::string uid = AddFish("GoldfishRedStriped", 0, false, c.fed, c.played);
        const auto w = Tanks().GetFishWellbeing(uid);
        // The tolerance leaves room for time passing between writing the times and reading them:
        // 1e-4 of a six-hour heart is about 2 seconds.
        EXPECT_NEAR(w.HungerHearts, c.hunger, 1e-4) << c.fed;
        EXPECT_NEAR(w.PlayHearts, c.play, 1e-4) << c.played;
        EXPECT_EQ(w.DecorHearts, 0);
        EXPECT_EQ(w.WholeHearts, c.whole) << c.fed << " " << c.played;
    }
}

TEST_F(TankWellbeingTest, TenDecorationsThatAreNotShadowsGiveTheDecorationHeart) {
    const std::string uid = AddFish("GoldfishRedStriped", 1, false, HoursAgo(1), HoursAgo(1));
    // Nine castles and three shadows make 12 decorations, but only the nine count towards the
    // heart, one short of the ten needed.
    for (int i = 0; i < 9; ++i) AddDec("CastleWhite", {0, 0, 0.5f}, 2);
    for (int i = 0; i < 3; ++i) AddDec("ShadowSmGrey", {0, 0, 0.5f}, 2);
    Loaded();
    Tanks().currentTankNumber = 2;  // a fish of another tank gets the hearts of the tank on show
    EXPECT_EQ(Tanks().GetTankDecCount(false), 9);
    EXPECT_EQ(Tanks().GetTankDecCount(true), 12);
    EXPECT_EQ(Tanks().GetFishWellbeing(uid).DecorHearts, 0);
    // Added after loading, so the heart has to follow the current decorations and not a count
    // taken at load.
    AddDec("CastleWhite", {0, 0, 0.5f}, 2);
    const auto w = Tanks().GetFishWellbeing(uid);
    EXPECT_EQ(w.DecorHearts, 1);
    // Fed and played with an hour ago, the fish has about 0.83 and 0.96 of those hearts; each
    // counts whole, and the decoration heart makes 3.
    EXPECT_EQ(w.WholeHearts, 3);
}

TEST_F(TankWellbeingTest, TankAchievementsByContents) {
    struct Case {
        int count;
        bool twoColours;
        bool happy, species, identical;
    };
    // With 21 fish of one kind the tank is happy but earns neither single-kind achievement, while
    // 20 do. Twenty in two alternating colours, ten of each, are still one species but not
    // identical fish.
    for (Case c : {Case{21, false, true, false, false}, Case{20, true, true, true, false}, Case{20, false, true, true, true}}) {
        // The expected counts hold only if each case begins with an empty tank and no achievements
        // earned.
        Boot(1280, 720);
        for (int i = 0; i < 10; ++i) AddDec("CastleWhite", {0, 0, 0.5f});
        for (int i = 0; i < c.count; ++i)
            AddFish(c.twoColours && i % 2 ? "GoldfishBlueStriped" : "GoldfishRedStriped", 0, false, HoursAgo(1), HoursAgo(1));
        Loaded();
        EXPECT_EQ(player->HasAchievement("HAPPY_TANK"), c.happy) << c.count;
        EXPECT_EQ(player->HasAchievement("SINGLE_SPECIES_TANK"), c.species) << c.count << c.twoColours;
        EXPECT_EQ(player->HasAchievement("SINGLE_FISH_TANK"), c.identical) << c.count << c.twoColours;
    }
}

TEST_F(TankWellbeingTest, OneHungryFishKeepsTheTankFromBeingHappy) {
    for (int i = 0; i < 10; ++i) AddDec("CastleWhite", {0, 0, 0.5f});
    for (int i = 0; i < 19; ++i) AddFish("GoldfishRedStriped", 0, false, HoursAgo(1), HoursAgo(1));
    // Seven hours is past the six a hunger heart lasts, so this fish has none. It is also the
    // twentieth fish and a koi, which breaks the single species at the very count that would earn
    // it.
    AddFish("KoiRedLightbody", 0, false, HoursAgo(7), HoursAgo(1));
    Loaded();
    EXPECT_FALSE(player->HasAchievement("HAPPY_TANK"));
    EXPECT_FALSE(player->HasAchievement("SINGLE_SPECIES_TANK"));
}

}  // namespace
