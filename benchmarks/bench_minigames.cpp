// One frame of each minigame scene at its busiest, drawing included, on the offscreen software
// renderer at 1280x720 and 1920x1080: the bubble game with bubbles coming at the round's last and
// fastest rate (its clock held there); the cavern run at full speed, narrowed, the fish held
// level; the memory game's grid growing in over the last of the parade; the chooser.
#include <benchmark/benchmark.h>

#include "benchmarks/BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"
#include "game/MiniGames/CavernDash/HoldReleaseMovement.h"
#include "game/MiniGames/TotalDoreruzo/TotalDoreruzo.h"

namespace {

const int kSizes[][2] = {{1280, 720}, {1920, 1080}};

struct BubbleRound : BenchGame {
    BubbleBustMinigame* game = nullptr;
    explicit BubbleRound(int size) : BenchGame(kSizes[size][0], kSizes[size][1], 11) {
        harness->LoadScene(GameScenes::kBubbleBust);
        harness->StepFrames(2);
        game = BubbleBustMinigame::Instance();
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

// Measures frames of whatever scene `scene` has set up.
template <class Scene>
void Frames(benchmark::State& state, Scene& scene) {
    scene.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        scene.Step();
        scene.render->DrawFrame();
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(kSizes[state.range(0)][0]) + "x" + std::to_string(kSizes[state.range(0)][1]));
}

struct CavernRun : BenchGame {
    CavernDashMiniGame* game = nullptr;
    explicit CavernRun(int size) : BenchGame(kSizes[size][0], kSizes[size][1], 11) {
        harness->LoadScene(GameScenes::kCavernDash);
        harness->StepFrames(2);
        game = CavernDashMiniGame::Instance();
        if (!game) return;
        harness->StepSeconds(0.2f);  // the fish's collider is back on after the reset
        // The walls pass through the fish's place: it meets none, so the run goes on for ever.
        if (HoldReleaseMovement* fish = game->playerMovement.Get())
            for (auto* c : fish->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
        game->SetGameState(CavernDashMiniGame::GameState::Playing);
        game->timeSinceStart = 30;  // narrowest
        for (int i = 0; i < 60; ++i) Step();
    }
    // The fish held in the middle of the view.
    void Step() {
        if (HoldReleaseMovement* fish = game->playerMovement.Get()) {
            engine::Vector3 p = fish->transform()->position();
            fish->transform()->SetPosition({p.x, 0, p.z});
            fish->movementOn = false;
        }
        harness->StepFrames(1);
    }
};

void BM_CavernDashFrame(benchmark::State& state) {
    CavernRun run(static_cast<int>(state.range(0)));

    if (!run.game) return state.SkipWithError("no run");
    Frames(state, run);
    if (run.game->CurrentState() != CavernDashMiniGame::GameState::Playing) state.SkipWithError("the run ended");
}
BENCHMARK(BM_CavernDashFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

struct MemoryRound : BenchGame {
    TotalDoreruzo* game = nullptr;
    explicit MemoryRound(int size) : BenchGame(kSizes[size][0], kSizes[size][1], 11) {
        harness->LoadScene(GameScenes::kTotalDoreruzo);
        harness->StepFrames(2);
        game = engine::FindObjectOfType<TotalDoreruzo>();
        if (!game) return;
        game->StartGame();
        harness->StepSeconds(16.5f);  // the ninth fish is on its way
    }
    void Step() { harness->StepFrames(1); }
};

void BM_TotalDoreruzoFrame(benchmark::State& state) {
    MemoryRound round(static_cast<int>(state.range(0)));
    if (!round.game || !round.game->isGameActive) return state.SkipWithError("no round");
    Frames(state, round);
}
BENCHMARK(BM_TotalDoreruzoFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

struct Chooser : BenchGame {
    explicit Chooser(int size) : BenchGame(kSizes[size][0], kSizes[size][1], 11) {
        // A player past the first visit's lesson: the chooser alone.
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        harness->LoadScene(GameScenes::kMiniGameSelect);
        harness->StepFrames(2);
    }
    void Step() { harness->StepFrames(1); }
};

void BM_MiniGameSelectFrame(benchmark::State& state) {
    Chooser chooser(static_cast<int>(state.range(0)));

    Frames(state, chooser);
}
BENCHMARK(BM_MiniGameSelectFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
