// One frame, update and drawing, of the game's own "StartScene" on its loading screen while the
// login is under way (the embedded backend's answers held back, so the screen stays up), on the
// offscreen software renderer at 1280x720 and 1920x1080.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "backend/client/Client.h"
#include "benchmarks/BenchGame.h"
#include "engine/core/SecureStore.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Prefabs/LoadingScreen.h"

namespace {

struct Start : BenchGame {
    std::vector<std::function<void()>> held;  // the backend's answers, never delivered
    std::unique_ptr<backend::Client> client;

    Start(int width, int height) : BenchGame(width, height, 7, Services::FromStartScene) {
        engine::SecureStore::UseMemoryOnly(true);
        client = std::make_unique<backend::Client>(
            GameBackend::Settings(PlayFabAuthManager::kTitleId, "", harness->dataFolder()),
            [this](std::function<void()> answer) { held.push_back(std::move(answer)); });
        GameBackend::SetClient(client.get());
        harness->LoadScene(GameScenes::kStartScene);
        harness->StepSeconds(0.5f);
    }
    ~Start() {
        // The game's end first, then the client its objects called, then the answers they never got.
        GameBackend::SetClient(nullptr);
        render.reset();
        harness.reset();
        client.reset();
        held.clear();
    }
};

void BM_StartSceneLoadingFrame(benchmark::State& state) {
    Start scene(int(state.range(0)), int(state.range(1)));
    if (!LoadingScreen::IsShown()) return state.SkipWithError("no loading screen");
    scene.SavePicture("start_loading");
    scene.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        scene.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StartSceneLoadingFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
