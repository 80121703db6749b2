// A fishing location's extra background layers: made beside the background in the order sky,
// clouds, background, with the location's animation on the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/TestHarness.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/Texture.h"
#include "game/Core/AssetManager.h"
#include "game/UI/UIFunctions.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Each test gets its own asset folder on disk in which only the lake has an animator and an
// animation, and a small scene with a background to put layers around. The asset root, the caches
// and the templates are shared by the whole process, so SetUp replaces them and TearDown puts them
// back.
class UIFunctionsFishingBgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("fishing-bg-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Art/Backgrounds/Fishing");
        ASSERT_TRUE(Texture::Create(16, 16, Color::White())->SavePng(root_ / "Art/Backgrounds/Fishing/lake.png"));
        Json("Animators/FishingBackgrounds/LakeAnimator.json", R"({"sprites": "Art/Backgrounds/Fishing/lake"})");
        Json("Animations/FishingBackgrounds/lakeAnimation.json", R"({"sprites": "Art/Backgrounds/Fishing/lake"})");
        // Read before the root is replaced, since TearDown needs it to restore the old one.
        previous_ = Resources::Root();
        Resources::SetRoot(root_);
        // Assets cached under the old root would otherwise be served in place of the files just
        // written.
        SpriteAssets::ClearCache();
        AnimationAssets::ClearCache();
        // Leaves the five layers registered below as the only ones, so the layer counts in the
        // tests are exact.
        Templates::RemoveUnder("Prefabs/FishingBackgroundElements");
        // Registered out of order on purpose: the order comes from the names, not the cache.
        for (const char* name : {"lakeClouds", "lakeReeds", "LakeSky", "coastSky", "riverMist"})
            Templates::Register(std::string("Prefabs/FishingBackgroundElements/") + name,
                                [name] { return GameObject::Create(name); });
        AssetManager::ResetForTests();
        // Comes after the files and the templates are in place, so that the preload can find them.
        AssetManager::PreloadAllAssets();
        ui_ = GameObject::Create("UIFunctions")->AddComponent<UIFunctions>();
        scenery_ = GameObject::Create("Scenery");
        // Water is made before the background on purpose: the expected order later has the
        // background ahead of it, which shows that the background itself is moved.
        GameObject::Create("Water", scenery_->transform());
        background_ = GameObject::Create("Background", scenery_->transform());
    }
    // The caches are emptied before the old root returns, so nothing loaded from the temporary
    // folder reaches a later test. The folder goes last.
    void TearDown() override {
        Templates::RemoveUnder("Prefabs/FishingBackgroundElements");
        AssetManager::ResetForTests();
        SpriteAssets::ClearCache();
        AnimationAssets::ClearCache();
        Resources::SetRoot(previous_);
        fs::remove_all(root_);
    }
    void Json(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    // Names in sibling order, which is the order the layer test compares.
    std::vector<std::string> Siblings() const {
        std::vector<std::string> names;
        Transform* t = scenery_->transform();
        for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
        return names;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the engine is there
    // for both. The raw pointers below own nothing.
    TestHarness harness_;
    fs::path root_, previous_;
    UIFunctions* ui_ = nullptr;
    GameObject* scenery_ = nullptr;
    GameObject* background_ = nullptr;
};

TEST_F(UIFunctionsFishingBgTest, LayersGoSkyCloudsBackgroundAndTheBackgroundTakesTheAnimation) {
    auto* stale = background_->AddComponent<Animator>();
    // The reference turns false once the component is destroyed, which a raw pointer could not
    // show.
    Ref<Animator> staleRef(stale);
    LogCapture log;
    auto layers = ui_->SpawnExtraFishingBgElements("lake", background_);
    // Sky, clouds and reeds. LakeSky is matched although the location is given as "lake", so case
    // does not matter, and the coast and river layers stay out.
    ASSERT_EQ(layers.size(), 3u);
    for (const auto& layer : layers) EXPECT_EQ(layer->transform()->parent(), scenery_->transform());
    // Sky and clouds go to the front of the list and the background follows them, ahead of Water.
    // The reeds are neither sky nor clouds and stay at the end.
    EXPECT_EQ(Siblings(), (std::vector<std::string>{"LakeSky(Clone)", "lakeClouds(Clone)", "Background", "Water",
                                                    "lakeReeds(Clone)"}));

    EXPECT_FALSE(staleRef);  // replaced at once, not at the end of the frame
    auto animators = background_->GetComponents<Animator>();
    // Exactly one: the new animator takes the place of the stale one instead of joining it.
    ASSERT_EQ(animators.size(), 1u);
    EXPECT_NE(animators[0]->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(log.Contains("Animator controller loaded successfully"));
    EXPECT_TRUE(log.Contains("New animator component added and controller assigned"));
    auto* clip = background_->GetComponent<Animation>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(UIFunctionsFishingBgTest, LocationsWithoutLayersOrAnimationAndAMissingBackground) {
    struct Case {
        const char* location;
        size_t layers;
        const char* warning;
    };
    // Coast matches only coastSky and river only riverMist; jungle matches nothing and is the one
    // case that must warn.
    const Case cases[] = {
        {"coast", 1, nullptr},
        {"river", 1, nullptr},
        {"jungle", 0, "No elements found at path: jungle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // Added again for each case, because the call under test removes it.
        background_->AddComponent<Animator>();
        // A capture for each case, so a warning logged for one location cannot satisfy the check
        // for another.
        LogCapture log;
        auto layers = ui_->SpawnExtraFishingBgElements(c.location, background_);
        EXPECT_EQ(layers.size(), c.layers);
        // A null warning means that the log is not checked, not that it must be empty.
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
        // No state machine for the location: the old one goes and none takes its place.
        EXPECT_EQ(background_->GetComponent<Animator>(), nullptr);
        EXPECT_EQ(background_->GetComponent<Animation>(), nullptr);
        // Destroyed at once, so the layers of one location are not still beside the background
        // when the next is tried.
        for (auto& layer : layers) DestroyImmediate(layer.Get());
    }
    LogCapture log;
    // Without a background the call returns no layers and logs an error, even for a location that
    // has them.
    EXPECT_TRUE(ui_->SpawnExtraFishingBgElements("lake", nullptr).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Background"));
}

}  // namespace
