// The game as it runs, headless, for the benchmarks of its scenes: saves written in line, the
// persistent player and services (unless the start scene is to make its own), every scene
// registered, the random generator seeded, and an offscreen software renderer of the given size
// with drawing left to the benchmark.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/TestHarness.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "game/Core/AchievementNotifier.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/InterfacePrefabs.h"
#include "game/Scenes/GameScenes.h"

struct BenchGame {
    std::unique_ptr<engine::TestHarness> harness;
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::unique_ptr<engine::RenderSystem> render;
    Player* player = nullptr;

    enum class Services { Built, FromStartScene };
    BenchGame(int width, int height, uint32_t seed, Services built = Services::Built) {
        engine::Log::SetQuiet(true);
        SaveSystem::Services services;
        services.runOnWorker = [](std::function<void()> job) { job(); };
        services.delayRealtime = [](double, std::function<void()> job) { job(); };
        SaveSystem::Configure(std::move(services), {}, nullptr);
        harness = std::make_unique<engine::TestHarness>();
        SaveSystem::Initialize(harness->dataFolder());
        graphics = engine::OffscreenGraphics::Create(width, height);
        render = std::make_unique<engine::RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
        engine::Random::Seed(seed);
        if (built == Services::Built) BuildServices();
        GameScenes::RegisterAll();
    }
    void BuildServices() {
        auto* go = engine::GameObject::Create("Persistent");
        player = go->AddComponent<Player>();
        player->loadHooks.preloadAllAssets = [] {};
        go->AddComponent<AchievementNotifier>();
        go->AddComponent<AssetManager>();
        InterfacePrefabs::BuildPersistentInterface();
    }

    ~BenchGame() {
        render.reset();
        harness.reset();
        engine::MainThread::DropAll();
        SaveSystem::ResetForTests();
    }
    // One frame's update and drawing, as a frame of the game runs.
    void Frame() {
        harness->StepFrames(1);
        render->DrawFrame();
    }
    // With AQUARIUM_BENCH_PICTURES set to a folder, draws the frame as it stands into
    // "<folder>/<name>_<width>x<height>.png", for looking at what a benchmark measures.
    void SavePicture(const std::string& name) {
        const char* folder = std::getenv("AQUARIUM_BENCH_PICTURES");
        if (!folder || !*folder || !graphics) return;
        render->DrawFrame();
        std::filesystem::create_directories(folder);
        graphics->SaveScreenshot(std::filesystem::path(folder) / (name + "_" + std::to_string(graphics->width()) + "x" +
                                                                  std::to_string(graphics->height()) + ".png"));
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
};
