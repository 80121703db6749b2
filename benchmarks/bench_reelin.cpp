// One frame of the reel-in game in the game's own "FishingScene" at the lake: a round under way
// with a mine warning, a chest on the track and the fish leaping, the bar steered by a held
// finger. The frame's update with drawing off, its drawing on the offscreen software renderer, and
// both together, at 1280x720 and 1920x1080.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchmarks/BenchGame.h"
#include "engine/input/Input.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Fishing/ReelGame.h"

namespace {

struct Round : BenchGame {
    FishingMinigame* game = nullptr;

    explicit Round(int width, int height, bool play = true) : BenchGame(width, height, 7) {
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        AssetManager::PreloadAllAssets();
        player->currentLocationName = "lake";
        harness->LoadScene(GameScenes::kFishingScene);
        harness->StepFrames(2);
        game = FishingMinigame::Instance();
        if (!game || !play) return;
        game->SetChestSpawnProbability(1);
        game->FishJumpMinWaitTime = game->FishJumpMaxWaitTime = 3;
        game->MineIntervalFactor = 0.05f;  // a mine about 1 to 2 s in
        game->ProgressDecreaseRate = game->ProgressIncreaseRate = 0;  // the round goes on
        FishingMinigame::Round round;
        for (const auto& s : AssetManager::GetAllFishSprites())
            if (s->name() == "KoiBlueSidestriped_0") round.fish = s;
        round.location = "lake";
        game->StartMiniGame(round);
        engine::Input::InjectDown({900, 100});  // held on the right half
        harness->StepSeconds(3.2f);
    }
    ~Round() { engine::Input::Reset(); }
};

void BM_ReelInFrameUpdate(benchmark::State& state) {
    Round round(1280, 720);
    if (!round.game || !round.game->GameInProgress()) return state.SkipWithError("no round under way");
    for (auto _ : state) round.harness->StepFrames(1);
    state.SetLabel(std::string(round.game->mines.Active() ? "mine " : "") +
                   (round.game->chest.Active() ? "chest " : "") + (round.game->leaps.Jumping() ? "leap" : ""));
}
BENCHMARK(BM_ReelInFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_ReelInFrameDraw(benchmark::State& state) {
    Round round(int(state.range(0)), int(state.range(1)));
    if (!round.game || !round.game->GameInProgress()) return state.SkipWithError("no round under way");
    round.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        round.render->DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReelInFrameDraw)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The same scene between rounds (the game's pieces hidden), for comparison.
void BM_FishingSceneIdleDraw(benchmark::State& state) {
    Round round(int(state.range(0)), int(state.range(1)), false);
    round.render->DrawFrame();
    for (auto _ : state) {
        round.render->DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FishingSceneIdleDraw)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_ReelInFrame(benchmark::State& state) {
    Round round(int(state.range(0)), int(state.range(1)));
    if (!round.game || !round.game->GameInProgress()) return state.SkipWithError("no round under way");
    round.SavePicture("reel_in");
    round.render->DrawFrame();
    for (auto _ : state) {
        round.harness->StepFrames(1);
        round.render->DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReelInFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
