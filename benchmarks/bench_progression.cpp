// The progression screens as a player has them open over the game's own "TankScene" (an empty
// tank): the collection book on a tab with owned, animated cards, the completion window and the
// achievements window with a trophy selected; and the "EndCredits" scene mid-roll with its fish.
// One frame's update and drawing on the offscreen software renderer at 1280x720 and 1920x1080.
#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/BenchGame.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Progression/AchievementsBehaviour.h"
#include "game/Progression/CollectionsBehaviour.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Tanks/TankNavigation.h"

namespace {

enum class Screen { Book, Completion, Achievements };

struct Progression : BenchGame {
    Progression(int width, int height, Screen screen) : BenchGame(width, height, 7) {
        harness->LoadScene(GameScenes::kTankScene);
        harness->StepFrames(1);
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        player->OwnedTanks.insert_or_assign(0, Config::TankData("Seabed", "My First Tank"));
        // Half the goldfish owned (each card a flip-book), the rest seen.
        int i = 0;
        for (const std::string& type : Config::AllFishTypes())
            if (type.rfind("Goldfish", 0) == 0)
                player->FishCollectionStates.insert_or_assign(
                    type, Config::FishCollectionData(i++ % 2 ? Config::FishCollectionState::Owned : Config::FishCollectionState::Seen, "river"));
        for (const char* id : {"CATCH_5_FISH", "RANK_3", "REEF_BARON"}) player->UnlockedAchievements.insert(id);
        AssetManager::PreloadAllAssets();
        player->NotifyDataLoaded();
        harness->StepFrames(2);
        auto& nav = *engine::FindObjectOfType<TankNavigation>();
        switch (screen) {
            case Screen::Book: nav.openCollection(); break;
            case Screen::Completion: nav.openCompletion(); break;
            case Screen::Achievements:
                nav.openAchievements();
                AchievementsBehaviour::Instance()->SelectTrophy(0);
                break;
        }
        harness->StepSeconds(1);
    }
};

void BM_ProgressionScreenFrame(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(2));
    Progression game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), screen);
    const char* names[] = {"progression_book", "progression_completion", "progression_achievements"};
    game.SavePicture(names[state.range(2)]);
    game.render->DrawFrame();  // textures reach the device once
    for (auto _ : state) {
        game.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProgressionScreenFrame)
    ->ArgNames({"w", "h", "screen"})
    ->ArgsProduct({{1280}, {720}, {0, 1, 2}})
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The credits 20 s in: the logo gone, the text scrolling, several fish across the view.
void BM_EndCreditsFrame(benchmark::State& state) {
    BenchGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 11);
    game.harness->LoadScene(GameScenes::kEndCredits);
    game.harness->StepSeconds(20);
    game.SavePicture("end_credits");
    game.render->DrawFrame();
    for (auto _ : state) {
        game.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EndCreditsFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
