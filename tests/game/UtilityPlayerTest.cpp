// The breeding and tank helpers read the live player state, and answer safely without one.
#include <gtest/gtest.h>

#include <string>

#include "PlayerTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "game/Core/Data/Config.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

// Without a last-played text the fish counts as never played.
Config::OwnedFishData Fish(int tank, const std::string& type, const std::string& lastPlayed = "") {
    return Config::OwnedFishData(tank, 1, type, "Finn", "", lastPlayed, "", false);
}

TEST(UtilityPlayerTest, HelpersReadTheLivePlayersFish) {
    playertest::World w;
    Player& p = *w.player;
    // Stamped with the current time, so this fish has just been played with; "bored" has no stamp
    // and needs play.
    p.OwnedFish.emplace("koi", Fish(0, "KoiRedLightbody", Utility::FormatDateForStorage(DateTime::UtcNow())));
    p.OwnedFish.emplace("bored", Fish(0, "GoldfishRedStriped"));
    // Fills tank 1 exactly to the limit, while tank 0 holds just the two fish above.
    for (int i = 0; i < Config::TankLimit; ++i) p.OwnedFish.emplace("t1-" + std::to_string(i), Fish(1, "GuppyRedDarkfins"));

    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("koi"), 480);
    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("nobody"), 1);
    EXPECT_TRUE(Utility::HasSpaceInCurrentTank(0));
    EXPECT_FALSE(Utility::HasSpaceInCurrentTank(1));
    EXPECT_FALSE(Utility::NeedsPlayWellbeing("koi"));
    EXPECT_TRUE(Utility::NeedsPlayWellbeing("bored"));
}

TEST(UtilityPlayerTest, WithoutAPlayerStateNothingIsClaimed) {
    engine::TestHarness harness;
    // A player left over from elsewhere would make the helpers read its fish instead of taking the
    // fallbacks.
    ASSERT_EQ(Player::Instance(), nullptr);
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("koi"), 1);
    EXPECT_FALSE(Utility::HasSpaceInCurrentTank(0));  // no tank to put a fish in
    // No state means no need is reported, whereas a known fish without a stamp does report one.
    EXPECT_FALSE(Utility::NeedsPlayWellbeing("koi"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HasSpaceInCurrentTank: no player state"));
}

}  // namespace
