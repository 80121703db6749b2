// Cost of choosing one catch: the whole rule chain and weighted draw over every fish type's four
// frames (as the asset cache hands them out), at each location and for a beginner. And one frame
// of the game's own "FishingScene" with the line out and the float bobbing: the update with
// drawing off, and update plus drawing on the offscreen software renderer at 1280x720 and 1920x1080.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "benchmarks/BenchGame.h"
#include "engine/render/Texture.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Fishing/CatchSelector.h"
#include "game/Fishing/FishingManager.h"

namespace {

const CatchSelector::SpriteList& AllFishSprites() {
    static const CatchSelector::SpriteList sprites = [] {
        CatchSelector::SpriteList out;
        auto texture = engine::Texture::Create(1, 1);
        for (const auto& type : Config::AllFishTypes()) {
            for (int frame = 0; frame < 4; ++frame) {
                auto s = engine::Sprite::Create(texture);
                s->set_name(type + "_" + std::to_string(frame));
                out.push_back(s);
            }
        }
        return out;
    }();
    return sprites;
}

const char* const kLocations[] = {"river", "lake", "coast", "ocean", "jungle"};

void BM_SelectCatch(benchmark::State& state) {
    const bool beginner = state.range(1) != 0;
    CatchSelector selector;
    CatchSelector::Angler angler;
    angler.currentLocationName = kLocations[state.range(0)];
    angler.isBeginnerMode = beginner;
    angler.isOwned = [](const std::string&) { return false; };
    angler.bottleFish = {"UniqueDace", "UniqueStripedbeakfish", "UniqueBitterling", "UniqueTadpole", "UniquePomfret"};
    auto bottle = engine::Sprite::Create(engine::Texture::Create(1, 1));
    std::mt19937 rng(42);
    const auto& sprites = AllFishSprites();
    for (auto _ : state) {
        benchmark::DoNotOptimize(selector.SelectFishWithProbability(sprites, angler, bottle, rng));
    }
    state.SetLabel(std::string(angler.currentLocationName) + (beginner ? " beginner" : ""));
}
BENCHMARK(BM_SelectCatch)->ArgsProduct({{0, 1, 2, 3, 4}, {0}})->Args({0, 1});

// The fishing scene at a spot, opened from a loaded tank, the line out and waiting for a bite.
struct Fishing : BenchGame {
    Fishing(const char* location, int width = 1280, int height = 720) : BenchGame(width, height, 7) {
        harness->LoadScene(GameScenes::kTankScene);
        harness->StepFrames(1);
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        player->OwnedTanks.insert_or_assign(0, Config::TankData("Seabed", "My First Tank"));
        player->NotifyDataLoaded();
        harness->StepFrames(1);
        player->currentLocationName = location;
        harness->LoadScene(GameScenes::kFishingScene);
        harness->StepSeconds(2.5f);  // the boat is in
        FishingManager* manager = FishingManager::Instance();
        if (!manager) return;
        manager->SetMaxBiteWaitTime(1e6f);  // no bite while measuring
        manager->BeginFishing();
        harness->StepSeconds(1.5f);  // the float has landed and bobs
    }
    bool fishing() const { return FishingManager::Instance() && FishingManager::Instance()->IsFishing(); }
};

void BM_FishingFrameUpdate(benchmark::State& state) {
    Fishing scene(kLocations[state.range(0)]);
    if (!scene.fishing()) return state.SkipWithError("the line is not out");
    for (auto _ : state) scene.harness->StepFrames(1);
    state.SetLabel(kLocations[state.range(0)]);
}
BENCHMARK(BM_FishingFrameUpdate)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_FishingFrame(benchmark::State& state) {
    Fishing scene(kLocations[state.range(0)], int(state.range(1)), int(state.range(2)));
    if (!scene.fishing()) return state.SkipWithError("the line is not out");
    scene.SavePicture(std::string("fishing_") + kLocations[state.range(0)]);
    scene.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        scene.harness->StepFrames(1);
        scene.render->DrawFrame();
        benchmark::ClobberMemory();
    }
    state.SetLabel(kLocations[state.range(0)]);
}
BENCHMARK(BM_FishingFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1280}, {720}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1920}, {1080}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
