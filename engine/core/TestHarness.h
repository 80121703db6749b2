#pragma once
// Boots a headless engine on a fresh temporary data folder, optionally loads a scene, and steps
// frames or seconds at a fixed frame time. The folder is removed afterwards.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class TestHarness {
public:
    struct Options {
        std::string scene;  // loaded before the first frame when not empty
        float frameTime = 1.0f / 60.0f;
        std::filesystem::path assetRoot;  // empty: keep the current root
    };
    TestHarness();
    explicit TestHarness(Options options);
    // Boots and loads `scene` before the first frame.
    explicit TestHarness(const std::string& scene) : TestHarness(MakeOptions(scene)) {}
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    float frameTime() const { return options_.frameTime; }

    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds);
    bool LoadScene(const std::string& name) { return engine_->LoadSceneNow(name); }

private:
    static Options MakeOptions(const std::string& scene) {
        Options o;
        o.scene = scene;
        return o;
    }
    Options options_;
    std::filesystem::path dataFolder_;
    std::filesystem::path previousDataFolder_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
