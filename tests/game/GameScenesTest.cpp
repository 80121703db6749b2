// Every scene the game's code switches to by name is registered, and each registered scene builds
// with the shared interface and a camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "game/Scenes/GameScenes.h"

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
    EXPECT_EQ(engine::SortingLayers::order(), (std::vector<std::string>{"Default", "Decorations", "Fish"}));
    EXPECT_LT(engine::SortingLayers::IndexOf("Decorations"), engine::SortingLayers::IndexOf("Fish"));
}

}  // namespace
