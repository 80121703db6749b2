// The cavern run as it is played: the start button, then a tap away from the controls starts the
// run; holding lifts the fish and letting go lets it sink; a wall or an obstacle ends the run with
// the score so far, kept and posted; a run steered down the middle fills the play need and, at 40
// seconds, makes a cavern survivor.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"
#include "game/MiniGames/CavernDash/CavernObstacles.h"
#include "game/MiniGames/CavernDash/HoldReleaseMovement.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/PlayNeed.h"
#include "tests/game/MiniGameTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using minigametest::MiniGameWorld;
using State = CavernDashMiniGame::GameState;

class CavernDashTest : public MiniGameWorld {
protected:
    void SetUp() override {
        MiniGameWorld::SetUp();
        FixWallClock();
    }
    CavernDashMiniGame& Game() { return *CavernDashMiniGame::Instance(); }
    HoldReleaseMovement& Fish() { return *Game().playerMovement; }
    float FishY() { return Fish().transform()->position().y; }

    void Enter(const std::string& uid = "") {
        EnterGame(uid, GameScenes::kCavernDash);
        ASSERT_EQ(Game().CurrentState(), State::WaitingToStart);
    }
    // Open water in the middle of the view, clear of every control.
    Vector2 Water() {
        return {static_cast<float>(graphics->width()) * 0.6f, static_cast<float>(graphics->height()) * 0.45f};
    }
    void StartRun() {
        Tap(Game().startBtn);
        ASSERT_EQ(Game().CurrentState(), State::ReadyToPlay);
        EXPECT_FALSE(Game().startScreen->activeSelf());
        EXPECT_TRUE(Game().tapToStartText->gameObject()->activeSelf());
        TapAt(Water());
        ASSERT_EQ(Game().CurrentState(), State::Playing);
        EXPECT_FALSE(Game().tapToStartText->gameObject()->activeSelf());
    }
    void Hold() { engine::Input::InjectDown(Water()); }
    void Release() { engine::Input::InjectUp(Water()); }
    bool Steer(float seconds) { return SteerCavern(Game(), Water(), seconds); }
};

TEST_F(CavernDashTest, HoldingLiftsTheFishAndLettingGoLetsItSink) {
    Start();
    Enter();
    // The scene's own reset at its start is over however many frames the way in took.
    ASSERT_TRUE(Until([&] { return Fish().ActiveCollider() != nullptr; }, 5));
    // The reset keeps the fish's collider off for a tenth of a second.
    Tap(Game().startBtn);
    EXPECT_EQ(Fish().ActiveCollider(), nullptr);
    StepSeconds(0.15f);
    EXPECT_NE(Fish().ActiveCollider(), nullptr);
    // A press on a control does not start the run (and, let go elsewhere, is no tap of it either).
    {
        engine::LogCapture log;
        engine::Input::InjectDown(Centre(Game().backBtn->gameObject()));
        Step();
        EXPECT_EQ(Game().CurrentState(), State::ReadyToPlay);
        EXPECT_TRUE(log.Contains("ZOK: Tap/click was over UI element"));
        engine::Input::InjectMove(Water());
        Step();
        engine::Input::InjectUp(Water());
        Step();
        EXPECT_EQ(Scene(), GameScenes::kCavernDash);
        EXPECT_EQ(Game().CurrentState(), State::ReadyToPlay);
    }
    EXPECT_EQ(Game().currentScore, 0) << "the wait before the first tap scores nothing";

    // Held from the starting tap on: up, faster and nose up, the swim animation running.
    Hold();
    Step();
    ASSERT_EQ(Game().CurrentState(), State::Playing);
    const float from = FishY();
    StepSeconds(0.3f);
    EXPECT_GT(FishY(), from);
    EXPECT_GT(Fish().currentVelocity, 0);
    EXPECT_NEAR(Fish().currentRotation, 9, 0.6f);
    EXPECT_EQ(Fish().GetComponent<engine::Animator>()->speed, 2);
    // Let go: the speed turns, the fish sinks, nose down, still.
    Release();
    ASSERT_TRUE(Until([&] { return Fish().currentVelocity < 0; }, 2));
    const float top = FishY();
    StepSeconds(0.2f);
    ASSERT_EQ(Game().CurrentState(), State::Playing);
    EXPECT_LT(FishY(), top);
    EXPECT_LT(Fish().currentRotation, 0);
    EXPECT_EQ(Fish().GetComponent<engine::Animator>()->speed, 0);
}

// Held all the way up, the fish meets the top wall: the run ends once with the whole part of the
// score so far, which is kept, posted and shown when the scene comes again.
TEST_F(CavernDashTest, AWallEndsTheRunWithTheScoreSoFar) {
    Start();
    Enter();
    engine::LogCapture log;
    StartRun();
    Hold();
    ASSERT_TRUE(Until([&] { return Game().CurrentState() == State::GameOver; }, 30));
    Release();
    const int score = static_cast<int>(Game().currentScore);
    EXPECT_NEAR(Game().currentScore, 10 * Game().timeSinceStart, 0.01f);
    EXPECT_GT(score, 0);
    EXPECT_EQ(Game().scoreText->text(), std::to_string(score));
    EXPECT_EQ(log.Count("Game Over!"), 1u);
    EXPECT_TRUE(log.Contains("Player collided with cavern wall during gameplay"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CavernDashMiniGame::LAST_SCORE_KEY, -1), score);
    EXPECT_GE(Played("LoseSound"), 1);
    // Later contacts change nothing.
    Game().GameOver();
    EXPECT_TRUE(log.Contains("GameOver called but ignored"));

    CavernDashMiniGame* ended = &Game();
    ASSERT_TRUE(Until([&] { return CavernDashMiniGame::Instance() && CavernDashMiniGame::Instance() != ended; }, 30));
    Step();
    EXPECT_EQ(Game().CurrentState(), State::WaitingToStart);
    EXPECT_EQ(Game().lastScoreText->text(), std::to_string(score));
    EXPECT_EQ(Posted("CavernDash_Score"), score);
}

// An obstacle a scene puts in the cavern ends the run when it meets the fish.
TEST_F(CavernDashTest, AnObstacleEndsTheRun) {
    Start();
    Enter();
    StartRun();
    StepSeconds(0.3f);
    ASSERT_EQ(Game().CurrentState(), State::Playing);
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition(Fish().transform()->position() + Vector3(3, 0, 0));
    rock->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    rock->AddComponent<ObstacleMovement>()->Initialize(8, -100);
    ASSERT_TRUE(Until([&] { return Game().CurrentState() == State::GameOver; }, 5));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CavernDashMiniGame::LAST_SCORE_KEY, -1),
              static_cast<int>(Game().currentScore));
}

// Steered down the middle: the play need is full after about 25 seconds (0.04 a second) and the
// fish counts as played; at 40 seconds the run makes a cavern survivor. The gap has narrowed to 3.
TEST_F(CavernDashTest, ALongRunFillsThePlayNeedAndMakesACavernSurvivor) {
    Start();
    const std::string uid = AddFish("GuppyBlueDarkfins", 5);  // a small fish for a narrow cavern
    Enter(uid);
    PlayNeed& need = *Game().playNeed;
    EXPECT_EQ(need.fill(), 0);
    StartRun();
    const int wins = Played("WinSound");
    ASSERT_TRUE(Steer(24.5f)) << "the steering met a wall at " << Game().timeSinceStart << " s";
    EXPECT_LT(need.fill(), 1);
    EXPECT_TRUE(Utility::NeedsPlayWellbeing(uid));
    ASSERT_TRUE(Steer(1.0f));
    EXPECT_EQ(need.fill(), 1);
    EXPECT_EQ(Played("WinSound"), wins + 1);
    EXPECT_FALSE(Utility::NeedsPlayWellbeing(uid)) << "played just now";
    ASSERT_TRUE(Steer(5));
    EXPECT_EQ(Game().curve.currentCavernWidth, 7) << "narrowest after 30 s";
    EXPECT_FALSE(player().HasAchievement("CAVERN_SURVIVOR"));
    ASSERT_TRUE(Steer(10.5f)) << "the steering met a wall at " << Game().timeSinceStart << " s";
    EXPECT_TRUE(player().HasAchievement("CAVERN_SURVIVOR"));
    EXPECT_NEAR(Game().currentScore, 400, 12);
}

}  // namespace
