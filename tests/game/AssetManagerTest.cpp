// The asset cache over a small asset tree: naming rules, fallbacks, misses and refills.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TestHarness.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/Texture.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Each test gets a small asset tree written to disk, with the resource root pointed at it. Nothing
// is preloaded here: a test may add its own files or templates first and then calls
// PreloadAllAssets itself.
class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The process id keeps test processes running side by side apart. Clearing the folder
        // first removes what an earlier run with the same id may have left.
        root_ = fs::temp_directory_path() / ("asset-cache-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Sheet("Art/Fish/GoldfishRed", 6);  // GoldfishRed_0 .. GoldfishRed_5
        Png("Art/Fish/UniqueNautilus");
        Sheet("Art/Decorations/CastleWhite", 3);
        Sheet("Art/Backgrounds/Tank/Seabed", 2);
        Png("Art/Backgrounds/Fishing/river");
        Sheet("Art/CharacterCustomization/Tops/BasicTop", 2);
        Png("Art/CharacterCustomization/Faces/ToneLight");
        // Ranks 1 and 12 are the two ends of the range; the gap between them lets a test tell
        // clamping to an end from a plain miss.
        Sheet("Art/RankBadges/Rank1", 1);
        Sheet("Art/RankBadges/Rank12", 1);
        // The capital in RiverAnimator and the small letter in riverAnimation are deliberate,
        // since the two lookups build their names differently from "river".
        Json("Animators/FishingBackgrounds/RiverAnimator.json", R"({"sprites": "Art/Backgrounds/Fishing/river"})");
        Json("Animations/FishingBackgrounds/riverAnimation.json", R"({"sprites": "Art/Backgrounds/Fishing/river"})");
        // Remembered before the switch, so that TearDown can put the root back for other tests in
        // the process.
        previous_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
        // Sprites and animations cached under the earlier root would otherwise hide the files of
        // this tree.
        engine::SpriteAssets::ClearCache();
        engine::AnimationAssets::ClearCache();
        // Returns the manager to its state before a load, which the first test depends on.
        AssetManager::ResetForTests();
        // The game's own spot layers stay registered after an earlier test in this process built its scenes.
        engine::Templates::RemoveUnder("Prefabs/FishingBackgroundElements");
    }
    // Caches are emptied and the root is restored before the folder goes, so later tests don't
    // work from a deleted tree.
    void TearDown() override {
        engine::Templates::RemoveUnder("Prefabs/FishingBackgroundElements");
        AssetManager::ResetForTests();
        engine::SpriteAssets::ClearCache();
        engine::AnimationAssets::ClearCache();
        engine::Resources::SetRoot(previous_);
        fs::remove_all(root_);
        engine::Log::SetQuiet(false);
    }
    // A failed ASSERT in here records the failure and leaves this helper, but the calling test
    // carries on.
    void Png(const std::string& path, int w = 16) {
        fs::create_directories((root_ / path).parent_path());
        ASSERT_TRUE(engine::Texture::Create(w, 16, engine::Color::White())->SavePng(root_ / (path + ".png")));
    }
    // One row of 16 by 16 cells: six frames make a picture 96 pixels wide, cut into slices named
    // with _0 to _5.
    void Sheet(const std::string& path, int frames) {
        Png(path, 16 * frames);
        Json(path + ".json", R"({"grid":{"w":16,"h":16}})");
    }
    void Json(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(root_ / path) << text;
    }
    fs::path root_, previous_;
    engine::TestHarness harness_;
};

}  // namespace

// No load has run, so single lookups give null with a warning and the bulk getters give empty
// lists. The warning for the top names both keys it tried, the plain one and the one with _0.
TEST_F(AssetManagerTest, BeforeTheFirstLoadEverythingMisses) {
    LogCapture log;
    EXPECT_EQ(AssetManager::GetFishSprites("GoldfishRed"), nullptr);
    EXPECT_EQ(AssetManager::GetTopSprite("BasicTop"), nullptr);
    EXPECT_EQ(AssetManager::GetRankSprite(3), nullptr);
    EXPECT_TRUE(AssetManager::GetAllFishSprites().empty());
    EXPECT_TRUE(AssetManager::GetAllTopSprites().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fish sprites not found in cache for type: GoldfishRed"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Top sprite not found in cache for name: BasicTop or BasicTop_0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rank badge sprite not found for rank: 3"));
}

TEST_F(AssetManagerTest, LookupsFollowTheNamingRules) {
    AssetManager::PreloadAllAssets();
    const auto* goldfish = AssetManager::GetFishSprites("GoldfishRed");
    ASSERT_NE(goldfish, nullptr);
    EXPECT_EQ(goldfish->size(), 6u);  // six frames, one entry
    // Counts frames, not types: six slices of GoldfishRed and the single picture of
    // UniqueNautilus.
    EXPECT_EQ(AssetManager::GetAllFishSprites().size(), 7u);

    struct Case {
        const char* what;
        // A plain function pointer is enough here because the lambdas capture nothing.
        AssetManager::SpritePtr (*get)();
        const char* expected;  // sprite name, or null for a miss
        // Read just for rows that expect a miss, so rows with a sprite can leave it null.
        const char* warning;
    };
    const Case cases[] = {
        {"decoration by base name", [] { return AssetManager::GetDecorationSprites("CastleWhite_2")->front(); }, "CastleWhite_0", nullptr},
        {"tank background", [] { return AssetManager::GetTankBackgroundSprite("Seabed"); }, "Seabed_0", nullptr},
        {"fishing background", [] { return AssetManager::GetFishingBackgroundSprite("river"); }, "river", nullptr},
        {"top falls back to the first slice", [] { return AssetManager::GetTopSprite("BasicTop"); }, "BasicTop_0", nullptr},
        {"face by exact name", [] { return AssetManager::GetFaceSprite("ToneLight"); }, "ToneLight", nullptr},
        {"rank below 1 is rank 1", [] { return AssetManager::GetRankSprite(-4); }, "Rank1_0", nullptr},
        {"rank above 12 is rank 12", [] { return AssetManager::GetRankSprite(15); }, "Rank12_0", nullptr},
        {"rank with no badge", [] { return AssetManager::GetRankSprite(5); }, nullptr, "Rank badge sprite not found for rank: 5"},
        {"missing head", [] { return AssetManager::GetHeadSprite("Cap"); }, nullptr,
         "Head sprite not found in cache for name: Cap or Cap_0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so a warning logged by an earlier row can't satisfy this
        // one.
        LogCapture log;
        auto sprite = c.get();
        if (c.expected) {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->name(), c.expected);
        } else {
            EXPECT_EQ(sprite, nullptr);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
    }
    LogCapture log;
    // The frame suffix is cut off before the lookup, so the warning names Anchor and not Anchor_1.
    EXPECT_EQ(AssetManager::GetDecorationSprites("Anchor_1"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Decoration sprites not found in cache for type: Anchor"));
    EXPECT_NE(AssetManager::GetFishingBgAnimatorController("river"), nullptr);  // looks up RiverAnimator
    EXPECT_NE(AssetManager::GetAnimationClip("river"), nullptr);                // looks up riverAnimation
    // The clip lookup uses the name as given: River asks for RiverAnimation, and the file is
    // riverAnimation. The animator lookup above capitalises the first letter instead.
    EXPECT_EQ(AssetManager::GetAnimationClip("River"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation clip not found in cache for: RiverAnimation"));
    EXPECT_EQ(AssetManager::GetFishingBgAnimatorController(""), nullptr);
}

TEST_F(AssetManagerTest, ExtraElementsMatchTheLocationWithoutCase) {
    // Registered before the preload, which is what collects them. "Lake" then matches lakeBoat and
    // LAKEBirds but not riverLog.
    for (const char* name : {"lakeBoat", "LAKEBirds", "riverLog"})
        engine::Templates::Register(std::string("Prefabs/FishingBackgroundElements/") + name,
                                    [] { return engine::GameObject::Create("x"); });
    AssetManager::PreloadAllAssets();
    auto lake = AssetManager::GetFishingBgElementsByLocation("Lake");
    ASSERT_EQ(lake.size(), 2u);
    EXPECT_EQ(AssetManager::GetFishingBgElementsByLocation("sea").size(), 0u);
    ASSERT_NE(AssetManager::GetExtraFishingBgElement("riverLog"), nullptr);
}

TEST_F(AssetManagerTest, EveryLoadRefillsTheCaches) {
    AssetManager::PreloadAllAssets();
    ASSERT_EQ(AssetManager::GetAllFishSprites().size(), 7u);
    auto held = AssetManager::GetFishSprites("GoldfishRed")->front();
    fs::remove(root_ / "Art/Fish/UniqueNautilus.png");
    // The sprite cache is emptied as well, so that the second load has to go back to the disk,
    // where one picture is now gone: 7 less 1 leaves 6.
    engine::SpriteAssets::ClearCache();
    AssetManager::PreloadAllAssets();
    EXPECT_EQ(AssetManager::GetAllFishSprites().size(), 6u);
    EXPECT_EQ(held->name(), "GoldfishRed_0");  // a sprite handed out stays valid
}

TEST_F(AssetManagerTest, SpeciesCompletionCountsTheCachedFishSprites) {
    Png("Art/Fish/GoldfishPink");
    AssetManager::PreloadAllAssets();
    Player p;
    struct Case {
        const char* type;
        const char* progress;
        bool collector;
    };
    // The rows share one player, so their order matters: GoldfishRed is one of two Goldfish types,
    // 50%, and GoldfishPink then completes them. The six frames of GoldfishRed count as one type.
    const Case cases[] = {
        {"KoiRed", "Species Collection Progress - Koi: 0% complete", false},  // no sprite of the species
        {"GoldfishRed", "Species Collection Progress - Goldfish: 50% complete", false},
        {"GoldfishPink", "Species Collection Progress - Goldfish: 100% complete", true},
        {"UniqueNautilus", "Species Collection Progress - UniqueNautilus: 100% complete", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared for each row; otherwise the achievement earned by one row would still be there
        // in the next.
        p.UnlockedAchievements = {};
        LogCapture log;
        p.AddFish(Player::NewUid(), "Shelly", 0, 1, c.type, true);
        EXPECT_TRUE(log.Contains(c.progress));
        EXPECT_EQ(p.HasAchievement("SPECIES_COLLECTOR"), c.collector);
    }
    LogCapture log;
    // With no type of the species in the cache the result is 0, not a division by zero.
    EXPECT_EQ(p.GetSpeciesCompletionPercentage("Koi"), 0.0f);
    EXPECT_TRUE(log.Contains("Total possible types: 0"));
}
