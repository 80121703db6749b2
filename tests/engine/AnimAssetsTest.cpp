/*
 * Writes a small asset tree to a temporary folder and loads animator controllers and clips from it
 * by path, checking names, frame order, defaults and what bad files give. The fixture points a
 * TestHarness at that folder, and the loaders resolve their paths against it. Loaded assets stay
 * in static caches shared by the whole process, so the tests clear them whenever the root changes.
 * The last test does without the fixture and loads the real built tree, if there is one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AnimAssets : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's files. Tests
    // within one process share the path, so TearDown has to remove it.
    fs::path root = fs::temp_directory_path() / ("anim_assets_" + std::to_string(::getpid()));
    std::unique_ptr<TestHarness> h;

    // Opening a file for writing does not create its folders, so they are made first.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    void SetUp() override {
        fs::create_directories(root / "Art/Fish");
        // At 48 by 16 pixels the sheet holds exactly the three 16 by 16 cells its grid file
        // declares, which become Goldfish_0 to Goldfish_2.
        auto sheet = Texture::Create(48, 16, Color::White());
        ASSERT_TRUE(sheet->SavePng(root / "Art/Fish/Goldfish.png"));
        Write("Art/Fish/Goldfish.json", R"({"grid": {"w": 16, "h": 16, "count": 3}})");
        // The frames are listed out of sheet order and leave one out, so a loader that ignored the
        // list would be noticed.
        Write("Animators/Fish/Goldfish.json",
              R"({"sprites": "Art/Fish/Goldfish", "frames": ["Goldfish_2", "Goldfish_0"], "fps": 6, "loop": true})");
        // Valid JSON with a number where the sheet's path belongs: it gets past the parser and has
        // to fail later.
        Write("Animators/Fish/Broken.json", R"({"sprites": 5})");
        // The default is the second state, so taking simply the first would fail. Swim names no
        // frames and so stands for the whole sheet.
        Write("Animators/Decorations/Kelp/Puffer.json",
              R"({"default": "Puff", "states": [{"name": "Swim", "sprites": "Art/Fish/Goldfish"},
                  {"name": "Puff", "sprites": "Art/Fish/Goldfish", "frames": ["Goldfish_1"], "loop": false}]})");
        Write("Animations/FishingBackgrounds/riverAnimation.json", R"({"sprites": "Art/Fish/Goldfish", "fps": 2})");
        TestHarness::Options o;
        o.assetRoot = root;
        h = std::make_unique<TestHarness>(o);
        // The caches outlive a harness. Without this, a path loaded by an earlier test could
        // return an asset from a tree that is gone.
        AnimationAssets::ClearCache();
        SpriteAssets::ClearCache();
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Log::SetQuiet(false);
        AnimationAssets::ClearCache();
        SpriteAssets::ClearCache();
        h.reset();
        fs::remove_all(root);
    }
};

// A null frame becomes "-", so a missing sprite shows up in the comparison instead of crashing the
// test.
std::vector<std::string> FrameNames(const AnimationClip& c) {
    std::vector<std::string> out;
    for (const auto& f : c.frames) out.push_back(f ? f->name() : "-");
    return out;
}

}  // namespace

TEST_F(AnimAssets, ControllersAndClipsComeFromTheirFilesAndAreShared) {
    auto fish = AnimationAssets::LoadController("Animators/Fish/Goldfish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->name, "Goldfish");
    ASSERT_NE(fish->DefaultState(), nullptr);
    const AnimationClip& swim = *fish->DefaultState()->clip;
    EXPECT_EQ(FrameNames(swim), (std::vector<std::string>{"Goldfish_2", "Goldfish_0"}));
    EXPECT_FLOAT_EQ(swim.frameRate, 6);
    // Compares pointers: a second load must return the same object, not an equal copy.
    EXPECT_EQ(AnimationAssets::LoadController("Animators/Fish/Goldfish"), fish);

    auto puffer = AnimationAssets::LoadController("Animators/Decorations/Kelp/Puffer");
    ASSERT_TRUE(puffer);
    EXPECT_EQ(puffer->DefaultState()->name, "Puff");
    EXPECT_FALSE(puffer->DefaultState()->clip->loop);
    EXPECT_EQ(FrameNames(*puffer->FindState("Swim")->clip), (std::vector<std::string>{"Goldfish_0", "Goldfish_1", "Goldfish_2"}));

    auto river = AnimationAssets::LoadClip("Animations/FishingBackgrounds/riverAnimation");
    ASSERT_TRUE(river);
    EXPECT_EQ(river->name, "riverAnimation");
    EXPECT_FLOAT_EQ(river->frameRate, 2);
    EXPECT_EQ(river->frames.size(), 3u);
}

TEST_F(AnimAssets, MissingAndMalformedFilesGiveNothing) {
    LogCapture log;
    EXPECT_EQ(AnimationAssets::LoadController("Animators/Fish/Nobody"), nullptr);
    EXPECT_EQ(AnimationAssets::LoadController("Animators/Fish/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animators/Fish/Broken"));
    EXPECT_EQ(AnimationAssets::LoadController("../outside"), nullptr);
    // A folder load skips what it cannot read and names the rest after their files.
    auto all = AnimationAssets::LoadAllControllers("Animators");
    std::vector<std::string> names;
    for (const auto& c : all) names.push_back(c->name);
    // The order follows the paths, not the names: Decorations comes before Fish, so Puffer
    // precedes Goldfish. Broken is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Puffer", "Goldfish"}));
}

TEST(AnimAssetsBuilt, EveryAnimatorTheAssetBuildWritesLoadsWithFrames) {
    const fs::path tree = fs::path(AQUARIUM_BINARY_DIR) / "assets";
    if (!fs::exists(tree / "Animators")) GTEST_SKIP() << "no built asset tree";
    TestHarness::Options o;
    o.assetRoot = tree;
    TestHarness h(o);
    AnimationAssets::ClearCache();
    LogCapture log;
    auto all = AnimationAssets::LoadAllControllers("Animators");
    EXPECT_FALSE(all.empty());
    for (const auto& c : all) {
        const auto* state = c->DefaultState();
        ASSERT_NE(state, nullptr) << c->name;
        ASSERT_TRUE(state->clip) << c->name;
        EXPECT_FALSE(state->clip->frames.empty()) << c->name;
        EXPECT_GT(state->clip->frameRate, 0) << c->name;
    }
    // A folder load leaves out what it cannot read, so the loop above never sees a broken file;
    // only the log tells of it.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Animation asset"));
    AnimationAssets::ClearCache();
    SpriteAssets::ClearCache();  // other tests use other trees under the same paths
}
