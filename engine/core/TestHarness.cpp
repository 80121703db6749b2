/*
 * Runs an engine on a data folder of its own. The constructor makes the folder, notes the current
 * data folder setting and builds the engine; the step methods advance it by the fixed frame time.
 */
#include "engine/core/TestHarness.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"

namespace engine {

TestHarness::TestHarness() : TestHarness(Options{}) {}

TestHarness::TestHarness(Options options) : options_(std::move(options)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "aquarium-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) dataFolder_ = made;
    previousDataFolder_ = Application::DataFolderSetting();
    EngineOptions eo;
    eo.headless = true;
    eo.dataFolder = dataFolder_;
    eo.assetRoot = options_.assetRoot;
    engine_ = std::make_unique<Engine>(eo);
    if (!options_.scene.empty()) engine_->LoadSceneNow(options_.scene);
}

TestHarness::~TestHarness() {
    // The engine goes first, while its folder still exists; the earlier setting returns next, and
    // the folder is removed last.
    engine_.reset();
    Application::SetPersistentDataPath(previousDataFolder_);
    std::error_code ec;
    if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ec);
}

void TestHarness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(options_.frameTime);
}

void TestHarness::StepSeconds(float seconds) {
    // Rounds up to whole frames; the 1e-4 absorbs float error. At 1/60, 0.5 s gives 30 frames and
    // 0.51 s gives 31.
    int frames = static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-4));
    StepFrames(frames);
}

}  // namespace engine
