// The built tree read back through the engine's own loaders, as the game will read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/anim/AnimationAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAssets.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Tanks/TankManager.h"

using namespace engine;

class AssetEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::Root();
        Resources::SetRoot(std::filesystem::path(AQUARIUM_BINARY_DIR) / "assets");
    }
    void TearDown() override {
        AssetManager::ResetForTests();
        SpriteAssets::ClearCache();
        AnimationAssets::ClearCache();
        Resources::SetRoot(previous);
    }
    std::filesystem::path previous;
};

TEST_F(AssetEngineTest, FishFolderLoadsAsFourFramesOfEveryType) {
    LogCapture capture;
    auto sprites = SpriteAssets::LoadAll("Art/Fish");
    EXPECT_EQ(sprites.size(), (12u * 8u * 3u + 31u) * 4u);
    std::set<std::string> names;
    for (const auto& s : sprites) {
        names.insert(s->name());
        EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 16.0f) << s->name();
    }
    EXPECT_TRUE(names.count("GoldfishRedStriped_0"));
    EXPECT_TRUE(names.count("UniquePufferfish_3"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, ""));
}

TEST_F(AssetEngineTest, AnimatorsPlayTheirSheetsFrames) {
    struct Case {
        const char* path;
        size_t frames;
    };
    for (const Case& c : {Case{"Animators/Fish/GoldfishRedStriped", 4}, Case{"Animators/Fish/UniqueGar", 4},
                          Case{"Animators/Decorations/CrabMdPearls/CrabMdPearlsBlack", 4},
                          Case{"Animators/Decorations/KelpSm/KelpSmGreen", 4}}) {
        auto controller = AnimationAssets::LoadController(c.path);
        ASSERT_NE(controller, nullptr) << c.path;
        ASSERT_NE(controller->DefaultState(), nullptr) << c.path;
        EXPECT_EQ(controller->DefaultState()->clip->frames.size(), c.frames) << c.path;
    }
}

// The names that lists and scenes hold, rather than the tables, found through the game's own
// asset cache as a player's load fills it: a new game's shop unlocks and the one-off unlocks of
// every tank load, and each fishing spot's picture, state machine and clip, which the location
// screen and the fishing scene ask for by the spot's name. A miss would log a warning.
TEST_F(AssetEngineTest, EveryNameTheListsAndScenesAskForIsInTheAssetCache) {
    AssetManager::PreloadAllAssets();
    LogCapture capture;
    std::vector<std::string> decorations = PlayerData::DefaultShopDecorations();
    decorations.insert(decorations.end(), TankManager::OneOffDecorations().begin(), TankManager::OneOffDecorations().end());
    for (const std::string& name : decorations) {
        const auto* sprites = AssetManager::GetDecorationSprites(name);
        EXPECT_TRUE(sprites && !sprites->empty()) << name;
    }
    for (const auto& [location, price] : Config::LocationsDict()) {
        EXPECT_NE(AssetManager::GetFishingBackgroundSprite(location), nullptr) << location;
        auto animator = AssetManager::GetFishingBgAnimatorController(location);
        ASSERT_NE(animator, nullptr) << location;
        ASSERT_NE(animator->DefaultState(), nullptr) << location;
        EXPECT_EQ(animator->DefaultState()->clip->frames.size(), 4u) << location;
        auto clip = AssetManager::GetAnimationClip(location);
        ASSERT_NE(clip, nullptr) << location;
        EXPECT_EQ(clip->frames.size(), 4u) << location;
    }
    for (const LogEntry& e : capture.Entries()) ADD_FAILURE() << e.message;
}

TEST_F(AssetEngineTest, PanelsKeepTheirNineSliceBordersAndTheCoatIsFoundByItsKey) {
    auto panel = SpriteAssets::Load("Art/UI/Sliced/PanelBlue");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->border().empty());
    auto coat = SpriteAssets::LoadAll("Art/CharacterCustomization/Tops/Trenchcoat");
    ASSERT_EQ(coat.size(), 1u);
    EXPECT_EQ(coat[0]->name(), "TrenchCoat_0");
    auto button = SpriteAssets::LoadAll("Art/UI/BtnsArrows/BtnBlue");
    ASSERT_EQ(button.size(), 2u);
    EXPECT_EQ(button[1]->name(), "BtnBlue_1");
}

TEST_F(AssetEngineTest, ClipsAndTextLoadByTheirPaths) {
    for (const char* path : {"Sound/SFX/correct", "Sound/SFX/Correct", "Sound/SFX/Blue Energy Rise",
                             "Sound/SFX/fishsounds/goldfish", "Sound/Music/Iced Village", "Sound/Ambience/LakeAmbientQuiet"}) {
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.02f) << path;
    }
    EXPECT_GE(AudioClip::Load("Sound/Music/The Past")->length(), 30.0f);
    auto names = Resources::ReadText("Data/FishNames");
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(names->find("Bubbles\n"), std::string::npos);
}

// A tank backdrop fills the view edge to edge: its outermost pixel columns must look like the
// columns next to them, or a dark seam shows at both sides of the tank.
TEST_F(AssetEngineTest, TankBackdropsHaveNoDarkColumnAtTheirEdges) {
    auto brightness = [](Color c) { return c.r + c.g + c.b; };
    for (const auto& sprite : SpriteAssets::LoadAll("Art/Backgrounds/Tank")) {
        const Rect r = sprite->rect();
        const auto& texture = *sprite->texture();
        const int left = int(r.x), right = int(r.x + r.width) - 1;
        for (const auto& [edge, inside] : {std::pair{left, left + 1}, std::pair{right, right - 1}}) {
            // A seam is a run of rows where the edge is clearly darker; a line crossing the edge
            // darkens a pixel or two at most.
            int run = 0, longest = 0;
            for (int y = int(r.y); y < int(r.y + r.height); ++y) {
                const bool darker = brightness(texture.GetPixel(edge, y)) + 0.25f < brightness(texture.GetPixel(inside, y));
                run = darker ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            EXPECT_LE(longest, 3) << sprite->name() << " column " << edge;
        }
    }
}
