// Pictures of the minigames as a player sees them, at 16:9, 21:9 and 9:16: the chooser on each
// game, a bubble round in play, the start screen after a round with its last score and the board,
// the cavern run in play and at its end, the memory game's parade and its grid mid-round
// (build/screenshots/minigame_*.png).
#include <gtest/gtest.h>

#include <iostream>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/MiniGames/TotalDoreruzo/MemoryGrid.h"
#include "game/MiniGames/TotalDoreruzo/TotalDoreruzo.h"
#include "tests/game/MiniGameTestWorld.h"

namespace {

using engine::Vector2;
using minigametest::MiniGameWorld;

class MiniGamePicturesTest : public MiniGameWorld, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        MiniGameWorld::SetUp();
        FixWallClock();
    }
    std::string Size() { return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second); }
    // A round's pictures hang on the game's clock (bubbles and parading fish sway by it, the
    // cavern's fish swims on from the scene's start) and on the generator, and how many frames it
    // took to get here on when the backend's and the save's threads answered: the scene comes
    // again, as it does after every round, at a set second of the run (well after any run gets
    // there) on a seeded generator, so its pictures come out the same every time.
    void SceneAgainAt(double seconds, const std::string& scene, uint32_t seed) {
        // A machine so slow that the threads' answers took longer is no fault of the game's:
        // only these pictures come out otherwise.
        if (engine::Time::timeAsDouble() >= seconds)
            std::cerr << "note: " << scene << " reached at " << engine::Time::timeAsDouble() << " s, after the "
                      << seconds << " s its pictures start at\n";
        while (engine::Time::timeAsDouble() + harness->frameTime() / 2 < seconds) Step();
        ASSERT_TRUE(harness->LoadScene(scene));
        engine::Random::Seed(seed);
        Step();
    }
};

TEST_P(MiniGamePicturesTest, ChooserRoundAndResults) {
    backend->AddPlayer("Ada", {{"BubbleBust_Score", 2400}});
    backend->AddPlayer("Bodhi", {{"BubbleBust_Score", 1850}});
    backend->AddPlayer("Cyril", {{"BubbleBust_Score", 900}});
    backend->AddPlayer("Dee", {{"BubbleBust_Score", 310}});
    minigametest::WorldOptions o;
    o.width = GetParam().first;
    o.height = GetParam().second;
    Start(o);
    const std::string uid = AddFish("KoiRedLightbody", 5);
    PlayWith(uid);
    MiniGameSelect& chooser = *engine::FindObjectOfType<MiniGameSelect>();
    for (int i = 0; i < 3; ++i) {
        StepSeconds(0.3f);
        Screenshot("minigame_chooser_" + chooser.minigameName + "_" + Size());
        Tap(chooser.nxtBtn);
    }
    ASSERT_EQ(chooser.minigameName, "CavernDash");
    Tap(chooser.prevBtn);
    Tap(chooser.playBtn);
    ASSERT_TRUE(InScene(GameScenes::kBubbleBust));
    SceneAgainAt(30, GameScenes::kBubbleBust, 1);
    BubbleBustMinigame* game = BubbleBustMinigame::Instance();
    Tap(game->startBtn);
    // Half a minute in, popping what comes by now and then.
    for (int i = 0; i < 60 * 30; ++i) {
        if (i % 20 == 0)
            for (BubbleBustBubble* b : engine::FindObjectsOfType<BubbleBustBubble>()) {
                const engine::Vector3 at = b->transform()->position();
                const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({at.x, at.y - 0.5f, 0});
                if (b->isGoodBubble() && b->GetComponent<engine::Collider2D>()->enabled() && s.y > 0.1f * o.height &&
                    s.y < 0.6f * o.height && s.x > 0 && s.x < o.width) {
                    TapAt({s.x, s.y});
                    break;
                }
            }
        Step();
    }
    Screenshot("minigame_bubblebust_round_" + Size());
    ASSERT_TRUE(Until([&] { return !game->isGameActive; }, 60));
    ASSERT_TRUE(Until([&] { return BubbleBustMinigame::Instance() && BubbleBustMinigame::Instance() != game; }, 30));
    LeaderboardPanel& board = *BubbleBustMinigame::Instance()->leaderboard->panel;
    ASSERT_TRUE(Until([&] { return board.rows->transform()->childCount() >= 4; }, 30));
    StepSeconds(2);
    Screenshot("minigame_bubblebust_results_" + Size());

    // The cavern run: some seconds in, then held into the roof.
    Tap(BubbleBustMinigame::Instance()->backBtn);
    ASSERT_TRUE(InScene(GameScenes::kMiniGameSelect));
    Tap(engine::FindObjectOfType<MiniGameSelect>()->playBtn);
    ASSERT_TRUE(InScene(GameScenes::kCavernDash));
    SceneAgainAt(130, GameScenes::kCavernDash, 2);
    CavernDashMiniGame& cavern = *CavernDashMiniGame::Instance();
    Tap(cavern.startBtn);
    const Vector2 water{0.6f * o.width, 0.45f * o.height};
    TapAt(water);
    // Steered down the middle for some seconds.
    EXPECT_TRUE(SteerCavern(cavern, water, 4)) << "the steering met a wall";
    Screenshot("minigame_cavern_play_" + Size());
    engine::Input::InjectDown(water);
    ASSERT_TRUE(Until([&] { return cavern.CurrentState() == CavernDashMiniGame::GameState::GameOver; }, 30));
    engine::Input::InjectUp(water);
    Step();
    Screenshot("minigame_cavern_gameover_" + Size());

    // The memory game: the parade under way, then the grid with a few found.
    Tap(cavern.backBtn);
    ASSERT_TRUE(InScene(GameScenes::kMiniGameSelect));
    MiniGameSelect& again = *engine::FindObjectOfType<MiniGameSelect>();
    Tap(again.nxtBtn);
    Tap(again.playBtn);
    ASSERT_TRUE(InScene(GameScenes::kTotalDoreruzo));
    SceneAgainAt(170, GameScenes::kTotalDoreruzo, 3);
    TotalDoreruzo& memory = *engine::FindObjectOfType<TotalDoreruzo>();
    Tap(memory.startBtn);
    std::vector<std::string> parade;
    auto watch = [&] {
        for (engine::Transform* t : memory.fishParent->transform()->children())
            if (std::find(parade.begin(), parade.end(), t->gameObject()->name()) == parade.end())
                parade.push_back(t->gameObject()->name());
    };
    for (int i = 0; i < 60 * 7; ++i, Step()) watch();
    Screenshot("minigame_memory_parade_" + Size());
    ASSERT_TRUE(Until(
        [&] {
            watch();
            return memory.GuessGridShown();
        },
        60));
    StepSeconds(1.5f);
    for (size_t k = 0; k < 3; ++k)
        for (size_t p = 0; p < memory.grid->places.size(); ++p) {
            const auto& place = memory.grid->places[p];
            if (place->fishImg->sprite() && Utility::RemoveNumbers(place->fishImg->sprite()->name()) == parade[k]) {
                Tap(place->button);
                break;
            }
        }
    StepSeconds(0.5f);
    Screenshot("minigame_memory_grid_" + Size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MiniGamePicturesTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
