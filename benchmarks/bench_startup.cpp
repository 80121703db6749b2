// Start of a run to a playable tank (the tank scene built, the loading screen gone), on the
// embedded backend: a fresh data folder (new account, new game, first save) and a second start on
// the same folder (existing account and save). Each run starts as a new process does, with
// nothing loaded: the interned sprites, clips and animations of the run before are let go. And the
// asset preload alone, from nothing, with its time per asset.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "backend/client/Client.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "engine/core/TestHarness.h"
#include "engine/render/SpriteAssets.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Scenes/GameScenes.h"
#include "game/Tanks/TankManager.h"

namespace {

namespace fs = std::filesystem;

void ForgetLoadedAssets() {
    AssetManager::ClearCaches();
    engine::SpriteAssets::ClearCache();
    engine::AnimationAssets::ClearCache();
    engine::AudioClip::UnloadUnused();
}

bool Playable() {
    TankManager* tanks = TankManager::Existing();
    return engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene && tanks && tanks->isInitialized &&
           !LoadingScreen::IsShown();
}

// One run from the first scene until the tank can be played; false on time-out.
bool RunToTank(const fs::path& copyFrom, fs::path* keep) {
    ForgetLoadedAssets();
    SaveSystem::ResetForTests();
    engine::TestHarness h;
    if (!copyFrom.empty())
        for (const auto& e : fs::directory_iterator(copyFrom)) fs::copy(e.path(), h.dataFolder() / e.path().filename());
    auto client = GameBackend::MakeClient(PlayFabAuthManager::kTitleId, "", h.dataFolder());
    GameBackend::SetClient(client.get());
    GameScenes::RegisterAll();
    h.LoadScene(GameScenes::kStartScene);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool ok = false;
    while (std::chrono::steady_clock::now() < end) {
        h.StepFrames(1);
        if (Playable()) {
            ok = true;
            break;
        }
        std::this_thread::yield();
    }
    for (int i = 0; i < 600 && SaveSystem::IsSaving(); ++i) h.StepFrames(1);
    client->WaitForPending(std::chrono::milliseconds(3000));
    if (keep) {
        fs::create_directories(*keep);
        for (const auto& e : fs::directory_iterator(h.dataFolder())) fs::copy(e.path(), *keep / e.path().filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    GameBackend::SetClient(nullptr);
    engine::MainThread::DropAll();
    return ok;
}

void BM_StartToPlayableTank_FreshFolder(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::SecureStore::UseMemoryOnly(true);
    for (auto _ : state)
        if (!RunToTank({}, nullptr)) state.SkipWithError("start-up did not reach the tank");
}

void BM_StartToPlayableTank_SecondStart(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::SecureStore::UseMemoryOnly(true);
    const fs::path first = fs::temp_directory_path() / "aquarium-bench-startup";
    fs::remove_all(first);
    fs::path keep = first;
    if (!RunToTank({}, &keep)) state.SkipWithError("first start failed");
    for (auto _ : state)
        if (!RunToTank(first, nullptr)) state.SkipWithError("start-up did not reach the tank");
    fs::remove_all(first);
}

// The preload from nothing loaded (sprites, animations, clips of the whole tree), with the time
// per asset file it read: it must stay flat as the tree grows.
void BM_PreloadAllAssets(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    size_t files = 0;
    for (const auto& e : engine::Resources::ListRecursive(""))
        files += !e.isFolder && (e.extension == ".png" || e.extension == ".wav" || e.extension == ".json");
    for (auto _ : state) {
        state.PauseTiming();
        ForgetLoadedAssets();
        state.ResumeTiming();
        AssetManager::PreloadAllAssets();
    }
    state.counters["files"] = double(files);
    state.counters["per_file"] = benchmark::Counter(double(files) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PreloadAllAssets)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK(BM_StartToPlayableTank_FreshFolder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToPlayableTank_SecondStart)->Unit(benchmark::kMillisecond)->Iterations(5);
