// One frame of each minigame at its busiest, drawing included, on the offscreen software renderer
// at 1280x720 and 1920x1080: the bubble game with bubbles coming at the round's last and fastest
// rate (its clock held there), about a hundred on their way up.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchGame.h"
#include "engine/core/Engine.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"

namespace {

const int kSizes[][2] = {{1280, 720}, {1920, 1080}};

struct BubbleRound : BenchGame {
    BubbleBustMinigame* game = nullptr;
    explicit BubbleRound(int size) : BenchGame(kSizes[size][0], kSizes[size][1], 11) {
        harness->LoadScene(GameScenes::kBubbleBust);
        harness->StepFrames(2);
        game = BubbleBustMinigame::Instance.Get();
        if (!game) return;
        game->StartGame();
        // The last second of the round, held: a bubble every 0.02 s or so.
        for (int i = 0; i < 180; ++i) Step();
    }
    void Step() {
        game->rules.currentTime = 0.5f;
        harness->StepFrames(1);
    }
};

void BM_BubbleBustFrame(benchmark::State& state) {
    BubbleRound round(static_cast<int>(state.range(0)));
    if (!round.game || !round.game->isGameActive) return state.SkipWithError("no round under way");
    round.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        round.Step();
        round.render->DrawFrame();
        benchmark::ClobberMemory();
    }
    state.counters["bubbles"] = static_cast<double>(engine::FindObjectsOfType<BubbleBustBubble>().size());
    state.SetLabel(std::to_string(kSizes[state.range(0)][0]) + "x" + std::to_string(kSizes[state.range(0)][1]));
}
BENCHMARK(BM_BubbleBustFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
