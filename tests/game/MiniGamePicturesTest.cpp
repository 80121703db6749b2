// Pictures of the minigames as a player sees them, at 16:9, 21:9 and 9:16: the chooser on each
// game, a bubble round in play, and the start screen after a round with its last score and the
// board (build/screenshots/minigame_*.png).
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/MinigameUtility.h"
#include "tests/game/MiniGameTestWorld.h"

namespace {

using minigametest::MiniGameWorld;

class MiniGamePicturesTest : public MiniGameWorld, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    std::string Size() { return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second); }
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
    BubbleBustMinigame* game = BubbleBustMinigame::Instance.Get();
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
    ASSERT_TRUE(Until([&] { return BubbleBustMinigame::Instance && BubbleBustMinigame::Instance.Get() != game; }, 30));
    LeaderboardPanel& board = *BubbleBustMinigame::Instance->leaderboard->panel;
    ASSERT_TRUE(Until([&] { return board.rows->transform()->childCount() >= 4; }, 30));
    StepSeconds(2);
    Screenshot("minigame_bubblebust_results_" + Size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MiniGamePicturesTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
