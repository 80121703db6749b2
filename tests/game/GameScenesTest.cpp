// Every scene the game's code switches to by name is registered, and each registered scene builds
// with a camera and the game's sorting layers, whatever was declared before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"

namespace {

// Scenes the code already names whose own issues build them.
const std::set<std::string> kNotBuiltYet = {};

TEST(GameScenesTest, EverySceneTheCodeSwitchesToIsRegistered) {
    engine::TestHarness harness;
    GameScenes::RegisterAll();
    for (const char* name : GameScenes::Names()) EXPECT_TRUE(engine::SceneManager::IsRegistered(name)) << name;

    const std::regex call(R"re((SwitchScene|LoadScene|kScene\w*\s*=)\s*\(?\s*"([^"]+)")re");
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AQUARIUM_SOURCE_DIR "/game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it)
            named.insert((*it)[2]);
    }
    EXPECT_TRUE(named.count("TankScene"));  // the scan sees the switches
    for (const std::string& name : named) {
        if (kNotBuiltYet.count(name)) continue;
        EXPECT_TRUE(engine::SceneManager::IsRegistered(name)) << name << " is switched to but not registered";
    }
}

TEST(GameScenesTest, TheSortingLayersAreDeclaredOnce) {
    engine::TestHarness harness;
    GameScenes::RegisterAll();
    const std::vector<std::string> layers(std::begin(SceneParts::kSortingLayers), std::end(SceneParts::kSortingLayers));
    EXPECT_EQ(engine::SortingLayers::order(), layers);
    EXPECT_LT(engine::SortingLayers::IndexOf("Background"), engine::SortingLayers::IndexOf("Decorations"));
    EXPECT_LT(engine::SortingLayers::IndexOf("Decorations"), engine::SortingLayers::IndexOf("Fish"));
}

// A scene started directly ("aquarium --scene LocationSelect") draws with the game's layers, not
// with what an earlier scene (or none) left declared.
TEST(GameScenesTest, ASceneStartedDirectlyDrawsWithItsOwnLayers) {
    const std::vector<std::string> layers(std::begin(SceneParts::kSortingLayers), std::end(SceneParts::kSortingLayers));
    for (const char* name : GameScenes::Names()) {
        SCOPED_TRACE(name);
        engine::TestHarness::Options o;
        o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
        engine::TestHarness harness(o);
        auto graphics = engine::OffscreenGraphics::Create(320, 180);
        engine::RenderSystem render(harness.engine(), graphics.get());
        render.SetDrawing(false);
        GameScenes::RegisterAll();
        engine::SortingLayers::SetOrder({"Default"});
        engine::LogCapture log;
        ASSERT_TRUE(harness.LoadScene(name));
        harness.StepFrames(2);
        render.DrawFrame();
        EXPECT_EQ(engine::SortingLayers::order(), layers);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "SortingLayers: unknown layer"));
        EXPECT_NE(engine::Camera::main(), nullptr);
    }
}

}  // namespace
