// Start of a run to the player loaded, on the embedded backend: a fresh data folder (new account,
// new game, first save) and a second start on the same folder (existing account and save).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "engine/core/TestHarness.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "backend/client/Client.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

// One run from the first scene until the tank scene is entered; false on time-out.
bool RunToTank(const fs::path& copyFrom, fs::path* keep) {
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
        if (engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene) {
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

void BM_StartToPlayerLoaded_FreshFolder(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::SecureStore::UseMemoryOnly(true);
    for (auto _ : state)
        if (!RunToTank({}, nullptr)) state.SkipWithError("start-up did not reach the tank");
}

void BM_StartToPlayerLoaded_SecondStart(benchmark::State& state) {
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

}  // namespace

BENCHMARK(BM_StartToPlayerLoaded_FreshFolder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToPlayerLoaded_SecondStart)->Unit(benchmark::kMillisecond)->Iterations(5);
