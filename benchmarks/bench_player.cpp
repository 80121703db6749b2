// A player load behind the loading screen: the large save record into the live state, and the
// asset cache's refill over the built asset tree (build/assets, found beside the benchmarks).

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestHarness.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Core/Save/SaveSystem.h"
#include "tests/game/SaveTestSupport.h"

namespace {

const PlayerData& Large() {
    static const PlayerData record(savetest::LargePlayer(), false);
    return record;
}

// A headless engine whose save system writes nowhere, so the load's closing save costs nothing.
struct Quiet {
    Quiet() {
        engine::Log::SetQuiet(true);
        SaveSystem::ResetForTests();
        SaveSystem::Services services;
        services.runOnWorker = [](std::function<void()> job) { job(); };
        services.delayRealtime = [](double, std::function<void()> job) { job(); };
        SaveSystem::Configure(std::move(services), {}, nullptr);
    }
    ~Quiet() { SaveSystem::ResetForTests(); }
    engine::TestHarness harness;
};

void Load(benchmark::State& state, bool refillAssets) {
    Quiet quiet;
    Player player;
    if (refillAssets) player.loadHooks.preloadAllAssets = [] { AssetManager::PreloadAllAssets(); };
    for (auto _ : state) {
        state.PauseTiming();
        auto record = std::make_shared<PlayerData>(Large());
        state.ResumeTiming();
        player.LoadPlayerData(record);
        engine::MainThread::Drain();
    }
    state.counters["fish"] = static_cast<double>(player.OwnedFish.size());
    state.counters["fishSprites"] = static_cast<double>(AssetManager::GetAllFishSprites().size());
}

void BM_PlayerLoad(benchmark::State& state) { Load(state, true); }
void BM_RecordToState(benchmark::State& state) { Load(state, false); }
void BM_AssetCacheRefill(benchmark::State& state) {
    Quiet quiet;
    for (auto _ : state) AssetManager::PreloadAllAssets();
    state.counters["fishSprites"] = static_cast<double>(AssetManager::GetAllFishSprites().size());
}

}  // namespace

BENCHMARK(BM_PlayerLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordToState)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssetCacheRefill)->Unit(benchmark::kMillisecond);
