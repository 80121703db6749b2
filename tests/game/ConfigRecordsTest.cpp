/*
 * Builds single Config records by hand and checks what their constructors derive or default,
 * without reading the content tables. Each test stands alone and shares no state. The enumeration
 * test also fixes numeric values and the text names of statistics.
 */
#include "game/Core/Data/Config.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigRecordsTest, PlacedDecorationDepthFollowsPosition) {
    // The position's third component, 3, must also come back as RandomZPos; no separate depth is
    // passed.
    Config::PlacedDecData dec("CastleWhite", 2, Config::SerializableVector3(1, 2, 3), 7, 0.5f, std::nullopt);
    EXPECT_EQ(dec.RandomZPos, 3.0f);
    EXPECT_EQ(dec.Pos, Config::SerializableVector3(1, 2, 3));
    EXPECT_EQ(dec.TankNumber, 2);
    EXPECT_EQ(dec.SortingOrder, 7);
    EXPECT_EQ(dec.Opacity, 0.5f);
    // Untoggled and "off" both show the first sprite; only a toggle gives a value.
    EXPECT_FALSE(dec.IsActive.has_value());
    EXPECT_FALSE(dec.IsActive.value_or(false));
}

TEST(ConfigRecordsTest, VectorConvertsBothWays) {
    // Three different values, one of them negative, would show a swapped axis or a lost sign.
    Config::SerializableVector3 v(engine::Vector3(4, -5, 6));
    engine::Vector3 back = v.ToVector3();
    EXPECT_EQ(back.x, 4);
    EXPECT_EQ(back.y, -5);
    EXPECT_EQ(back.z, 6);
}

// The short constructor fills in COMPLEX and an amount of 0, while the long one keeps the given
// type and amount and clears the complex flag.
TEST(ConfigRecordsTest, OneOffAchievementIsComplexWithNoAmount) {
    Config::AchievementData oneOff("Headonism", "Place 10 Easter Island heads in one tank");
    EXPECT_EQ(oneOff.Type, "COMPLEX");
    EXPECT_TRUE(oneOff.IsComplexAchievement);
    EXPECT_EQ(oneOff.RequiredAmount, 0);
    Config::AchievementData counted("Novice Angler", "Catch 5 Fish", 5, "FISH_CAUGHT");
    EXPECT_EQ(counted.Type, "FISH_CAUGHT");
    EXPECT_FALSE(counted.IsComplexAchievement);
    EXPECT_EQ(counted.RequiredAmount, 5);
}

TEST(ConfigRecordsTest, DefaultCharacterLook) {
    Config::CharacterCustomizationData look;
    EXPECT_EQ(look.TopName, "BasicTop");
    EXPECT_EQ(look.HeadName, "BasicHead");
    EXPECT_EQ(look.BoatName, "BasicBoat");
    EXPECT_EQ(look.FaceName, "ToneLight");
    EXPECT_EQ(look.EyeColor, engine::Color(0.016f, 0.082f, 0.157f, 1.0f));
}

TEST(ConfigRecordsTest, BreedingOffspringStartsUndecided) {
    // The empty optional means no offspring type has been chosen yet, which differs from an empty
    // type name.
    Config::BreedingData breeding("uid1", "uid2", "2026-01-01T00:00:00.0000000Z", std::nullopt, 75);
    EXPECT_FALSE(breeding.OffspringType.has_value());
    EXPECT_EQ(breeding.SuccessChance, 75);
}

// The casts fix the numbers themselves, so putting a new enumerator ahead of these fails here.
TEST(ConfigRecordsTest, EnumerationValuesAndStatNames) {
    EXPECT_EQ(static_cast<int>(Config::FishCollectionState::Unseen), 0);
    EXPECT_EQ(static_cast<int>(Config::FishCollectionState::Seen), 1);
    EXPECT_EQ(static_cast<int>(Config::FishCollectionState::Owned), 2);
    EXPECT_EQ(static_cast<int>(Config::RodComponent::Type::Tackle), 2);
    EXPECT_EQ(Config::GameStatTypeName(Config::GameStatType::TanksCollected), "TanksCollected");
    EXPECT_EQ(static_cast<int>(Config::GameStatType::DifferentFishCollected), 9);
    EXPECT_EQ(Config::GameStatTypeName(Config::GameStatType::DifferentFishCollected), "DifferentFishCollected");
}

}  // namespace
