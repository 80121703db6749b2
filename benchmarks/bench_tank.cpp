// The living tank of the game's own "TankScene": 20 fish of eleven species (shoalers, a
// jellyfish, an octopus, two pufferfish) and 25 decorations. One frame's update with drawing off,
// one frame drawn, and both together, on the offscreen software renderer at 1280x720 and 1920x1080.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchmarks/BenchGame.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "tests/game/TankShowcase.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

struct Tank : BenchGame {
    Tank(int width, int height) : BenchGame(width, height, 99) {
        harness->LoadScene(GameScenes::kTankScene);
        harness->StepFrames(1);
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        player->OwnedTanks.insert_or_assign(0, Config::TankData("Seabed", "My First Tank"));
        int n = 0;
        const std::string now = Utility::FormatDateForStorage(DateTime::UtcNow());
        // The showcase's fish and a second pufferfish, so one can be puffed while the other is not.
        auto addFish = [&](const char* type) {
            player->OwnedFish.insert_or_assign("f" + std::to_string(n++),
                                               Config::OwnedFishData(0, 1, type, "Fish", now, now, now, false));
        };
        for (const char* type : TankShowcase::kFish) addFish(type);
        addFish("UniquePufferfish");
        int i = 0;
        for (const char* dec : TankShowcase::kDecorations) {
            const float x = -6.0f + 12.0f * static_cast<float>(i) / 24.0f;
            player->PlacedDecs.insert_or_assign(
                "d" + std::to_string(i),
                Config::PlacedDecData(dec, 0, Config::SerializableVector3(x, 0.3f + 0.25f * static_cast<float>(i % 3), 0.6f),
                                      i % 5 - 2, 1, std::nullopt));
            ++i;
        }
        player->NotifyDataLoaded();
        harness->StepSeconds(3);  // past the first decisions, shoals forming
    }
};

void BM_TankFrameUpdate(benchmark::State& state) {
    Tank tank(1280, 720);
    for (auto _ : state) tank.harness->StepFrames(1);
}
BENCHMARK(BM_TankFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_TankFrameDraw(benchmark::State& state) {
    Tank tank(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    tank.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        tank.render->DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TankFrameDraw)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_TankFrame(benchmark::State& state) {
    Tank tank(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    tank.SavePicture("tank");
    tank.render->DrawFrame();
    for (auto _ : state) {
        tank.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TankFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
