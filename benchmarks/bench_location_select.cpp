// One frame, update and drawing, of the game's own "LocationSelect" screen at each location (its
// picture covering the view with the location's layers, the title, the buttons), the locations
// owned, on the offscreen software renderer at 1280x720 and 1920x1080.
#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/BenchGame.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/LocationSwitcher.h"

namespace {

const char* const kLocations[] = {"river", "lake", "coast", "ocean", "jungle"};

struct Locations : BenchGame {
    Locations(const char* location, int width, int height) : BenchGame(width, height, 7) {
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        AssetManager::PreloadAllAssets();
        for (const char* owned : kLocations) player->purchasedLocations.insert(owned);
        player->currentLocationName = location;
        harness->LoadScene(GameScenes::kLocationSelect);
        harness->StepSeconds(1);  // the screen has come in
    }
    bool shown() const {
        auto* screen = engine::FindObjectOfType<LocationSwitcher>();
        return screen && screen->currentLocationName == player->currentLocationName;
    }
};

void BM_LocationSelectFrame(benchmark::State& state) {
    const char* location = kLocations[state.range(0)];
    Locations scene(location, int(state.range(1)), int(state.range(2)));
    if (!scene.shown()) return state.SkipWithError("the location is not shown");
    scene.SavePicture(std::string("location_select_") + location);
    scene.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        scene.Frame();
        benchmark::ClobberMemory();
    }
    state.SetLabel(location);
}
BENCHMARK(BM_LocationSelectFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1280}, {720}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1920}, {1080}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
