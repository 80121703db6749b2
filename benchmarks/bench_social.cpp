// The social screens over the game's own "TankScene": the friends panel open (an empty tank behind
// it) on the Friends tab with six friend items, each showing its friend's character; and a friend's
// tank on a visit. One frame's update and drawing on the offscreen software renderer at 1280x720
// and 1920x1080.
#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/BenchGame.h"
#include "engine/core/GameObject.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "tests/game/TankShowcase.h"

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

// A friend's tank on a visit: the friend's 19 fish and 25 decorations (the showcase tank) built
// from the friend's save, the visit bar over it.
void BM_FriendTankFrame(benchmark::State& state) {
    FriendsPanel game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    nlohmann::json fish = nlohmann::json::array(), decs = nlohmann::json::array();
    int i = 0;
    for (const char* type : TankShowcase::kFish)
        fish.push_back(
            {{"Key", "f" + std::to_string(i++)}, {"Value", {{"TankNumber", 0}, {"Type", type}, {"Name", "x"}}}});
    i = 0;
    for (const char* dec : TankShowcase::kDecorations) {
        const float x = -6.0f + 12.0f * static_cast<float>(i) / 24.0f;
        decs.push_back({{"Key", "d" + std::to_string(i)},
                        {"Value",
                         {{"DecName", dec},
                          {"TankNumber", 0},
                          {"SortingOrder", i % 5 - 2},
                          {"Opacity", 1},
                          {"Pos",
                           {{"x", x},
                            {"y", 0.3f + 0.25f * static_cast<float>(i % 3)},
                            {"z", 0.5f + 0.02f * static_cast<float>(i)}}}}}});
        ++i;
    }
    nlohmann::json tanks =
        nlohmann::json::array({{{"Key", 0}, {"Value", {{"BackgroundName", "Seabed"}, {"TankName", "t"}}}}});
    const nlohmann::json save = {{"fishDataList", fish}, {"decDataList", decs}, {"tankDataList", tanks}};
    SocialPanelBehaviour::Instance()->socialPanel->SetActive(false);
    TankManager::Existing()->LoadFriendTank({{"SaveData", save.dump()}}, "friend");
    game.harness->StepSeconds(1);
    game.SavePicture("friend_tank");
    game.render->DrawFrame();
    for (auto _ : state) {
        game.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FriendTankFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
