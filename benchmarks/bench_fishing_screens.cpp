// One frame of the game's own "FishingScene" with each of its screens open, update and drawing on
// the offscreen software renderer at 1280x720 and 1920x1080: the rod screen (the overview, and a
// part in focus with the picture zoomed), and the character customiser (the camera in on the
// angler, a slot being browsed).
#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/BenchGame.h"
#include "engine/core/Transform.h"
#include "game/CharacterCustomizer.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/RodCustomiser.h"

namespace {

// The fishing scene at the river, opened from a loaded tank, the boat in, with every rod part found.
struct FishingScreens : BenchGame {
    FishingScreens(int width, int height) : BenchGame(width, height, 7) {
        harness->LoadScene(GameScenes::kTankScene);
        harness->StepFrames(1);
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        player->OwnedTanks.insert_or_assign(0, Config::TankData("Seabed", "My First Tank"));
        player->OwnedFish.insert_or_assign(
            "fish", Config::OwnedFishData(0, 1, "GoldfishRedPlain", "Goldie", "", "", "", false));
        for (const auto& [name, row] : Config::RodComponentDict()) {
            (void)row;
            player->UnlockFishingGear(name);
        }
        player->NotifyDataLoaded();
        harness->StepFrames(1);
        AssetManager::PreloadAllAssets();
        player->currentLocationName = "river";
        harness->LoadScene(GameScenes::kFishingScene);
        harness->StepSeconds(2.5f);  // the boat is in
    }
    bool ready() const { return RodCustomiser::Instance() && CharacterCustomizer::Instance(); }
    void Measure(benchmark::State& state, const std::string& picture) {
        SavePicture(picture);
        // Textures reach the device on the first frame; the software device keeps a scaled copy of
        // a picture seen twice at one size, so the second makes them. A frame of the screen at rest
        // draws from those copies.
        render->DrawFrame();
        render->DrawFrame();
        for (auto _ : state) {
            Frame();
            benchmark::ClobberMemory();
        }
        state.SetLabel(std::to_string(graphics->width()) + "x" + std::to_string(graphics->height()));
    }
};

// range(0): 0 the overview, 1 the grip in focus (zoomed, the previous and next buttons, buy).
void BM_RodScreenFrame(benchmark::State& state) {
    FishingScreens scene(int(state.range(1)), int(state.range(2)));
    if (!scene.ready()) return state.SkipWithError("no rod screen in the scene");
    RodCustomiser& rod = *RodCustomiser::Instance();
    rod.OpenRodCustomizer();
    if (state.range(0) == 1) {
        rod.HandleComponentClick(RodCustomiser::SelectedComponent::Grip);
        rod.NextComponent();
    }
    scene.harness->StepSeconds(1);  // the tools and the zoom have come to rest
    scene.Measure(state, state.range(0) == 1 ? "rod_screen_grip" : "rod_screen");
}
BENCHMARK(BM_RodScreenFrame)
    ->ArgsProduct({{0, 1}, {1280}, {720}})
    ->ArgsProduct({{0, 1}, {1920}, {1080}})
    ->Unit(benchmark::kMillisecond);

// range(0): 0 the slot buttons, 1 the head slot browsed (arrows, buy).
void BM_CharacterCustomizerFrame(benchmark::State& state) {
    FishingScreens scene(int(state.range(1)), int(state.range(2)));
    if (!scene.ready()) return state.SkipWithError("no character customiser in the scene");
    CharacterCustomizer& customizer = *CharacterCustomizer::Instance();
    customizer.ZoomIn();
    if (state.range(0) == 1) {
        customizer.OnHeadBtnClicked();
        customizer.OnArrowRightClicked();
    }
    scene.harness->StepSeconds(2);  // the camera is in
    scene.Measure(state, state.range(0) == 1 ? "character_customizer_head" : "character_customizer");
}
BENCHMARK(BM_CharacterCustomizerFrame)
    ->ArgsProduct({{0, 1}, {1280}, {720}})
    ->ArgsProduct({{0, 1}, {1920}, {1080}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
