// The friends panel open over the game's own "TankScene" (an empty tank) on the Friends tab with
// six friend items, each showing its friend's character. One frame's update and drawing on the
// offscreen software renderer at 1280x720 and 1920x1080.
#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/BenchGame.h"
#include "engine/core/GameObject.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Social/SocialPanelBehaviour.h"

namespace {

struct FriendsPanel : BenchGame {
    FriendsPanel(int width, int height) : BenchGame(width, height, 5) {
        harness->LoadScene(GameScenes::kTankScene);
        harness->StepFrames(1);
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        player->OwnedTanks.insert_or_assign(0, Config::TankData("Seabed", "My First Tank"));
        AssetManager::PreloadAllAssets();
        player->NotifyDataLoaded();
        harness->StepFrames(2);
        // Open as after a full login (no backend here: the items keep their template's look).
        SocialPanelBehaviour& panel = *SocialPanelBehaviour::Instance();
        panel.socialPanel->SetActive(true);
        for (int i = 0; i < 6; ++i) panel.CreateFriendItem("friend" + std::to_string(i), "id" + std::to_string(i));
        harness->StepSeconds(1);
    }
};

void BM_FriendsPanelFrame(benchmark::State& state) {
    FriendsPanel game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game.SavePicture("friends_panel");
    game.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        game.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FriendsPanelFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
