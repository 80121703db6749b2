// The reel-in game in the game's own fishing scene, driven through the real pointer: steering the
// bar, progress and the round's end, mines, the chest, leaps, the speed boost and beginner hints.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/ReelGame.h"
#include "game/Fishing/ReelLayout.h"
#include "tests/game/TankTestWorld.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;

// What the win callback handed over, copied out so that a test can read it after the game has
// reset itself. A null sprite is recorded as an empty name.
struct Won {
    std::string fish;
    int chests = 0;
    float score = 0;
};

// Each test plays in the loaded scene with the game that scene created. SetUp silences chests,
// leaps and mines, so a hazard that turns up comes from a setting the test wrote itself.
class ReelGameTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        Loaded();
        AssetManager::PreloadAllAssets();
        player->currentLocationName = "river";
        ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
        Step();
        // The scene's own game, which the fishing loop hands its catches to.
        game = FishingMinigame::Instance();
        ASSERT_NE(game, nullptr);
        // Both callbacks capture the fixture and only record, so the tests judge a round's outcome
        // by which optional has been filled.
        game->onWon = [this](const FishingMinigame::SpritePtr& fish, int chests, float score) {
            won = Won{fish ? fish->name() : "", chests, score};
        };
        game->onLost = [this](int chests) { lostChests = chests; };
        // Nothing but what a test switches on.
        game->SetChestSpawnProbability(0);
        // Leaps take their wait directly, while mines scale the location's pause. At a factor of
        // 1000 the river's 30 s become 30000 s, far beyond what any test here steps through.
        game->FishJumpMinWaitTime = game->FishJumpMaxWaitTime = 1000;
        game->MineIntervalFactor = 1000;
        Step();
    }
    // Settings such as the bar multiplier and the mine factor have to be written before this call,
    // because starting a round works out the round's values from them. The ASSERT leaves only this
    // helper, so after a missing sprite the calling test carries on without a new round.
    void Start(const std::string& sprite = "GoldfishRedStriped_0", bool beginner = false, const std::string& location = "river") {
        FishingMinigame::Round round;
        round.fish = Sprite(sprite);
        ASSERT_NE(round.fish, nullptr) << sprite;
        round.beginnerMode = beginner;
        round.location = location;
        game->StartMiniGame(round);
    }
    // Matches the whole name, frame suffix included, and gives null when no fish sprite has it.
    static FishingMinigame::SpritePtr Sprite(const std::string& name) {
        for (const auto& s : AssetManager::GetAllFishSprites())
            if (s->name() == name) return s;
        return nullptr;
    }
    // Holds a point of the screen (the left mouse button, the first finger) for `frames` frames.
    void Hold(Vector2 at, int frames) {
        // The pointer stays down through all the stepped frames. The extra frame after the release
        // lets the game see it go up before the caller reads any state.
        Input::InjectDown(at);
        Step(frames);
        Input::InjectUp(at);
        Step();
    }
    Vector2 ScreenCentreOf(GameObject* go) {
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->worldRect();
        return r.center();
    }
    // Runs until `done` or the time is up; true when it came.
    template <class F>
    bool StepUntil(F done, float seconds) {
        // Counts 60 frames to the second, so 3.5 s allow 210 steps. The condition is tested before
        // each step, so one that already holds costs no frame, and once more at the end to catch
        // the last step.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Step();
        return done();
    }

    FishingMinigame* game = nullptr;
    // Empty means that the callback has not fired, which differs from a win or loss with zero
    // chests.
    std::optional<Won> won;
    std::optional<int> lostChests;
};

TEST_F(ReelGameTest, HoldingAHalfOfTheScreenSteersTheBar) {
    Start();
    EXPECT_TRUE(game->GameInProgress());
    Hold({900, 100}, 20);
    const float right = game->bar.Offset();
    EXPECT_GT(right, 0);
    // Held three times as long as the push to the right, so that the leftover rightward speed is
    // used up and the bar really travels back.
    Hold({300, 100}, 60);
    EXPECT_LT(game->bar.Offset(), right);
    // Hold has already released the pointer here, so the bar keeps its speed after the press. That
    // is why the velocity is cleared before the checks that expect no movement.
    EXPECT_LT(game->velocity, 0);
    // Exactly the middle, and x = 0, steer nothing.
    game->velocity = 0;
    for (Vector2 at : {Vector2(640, 100), Vector2(0, 100)}) {
        const float before = game->bar.Offset();
        Hold(at, 10);
        EXPECT_FLOAT_EQ(game->bar.Offset(), before) << at.x;
    }
    // A finger's first frame steers nothing; held, it does.
    game->velocity = 0;
    // No further touch events are injected until the end, so the five later frames count as the
    // same finger being held.
    Input::InjectTouch(7, engine::TouchPhase::Began, {1000, 50});
    Step();
    EXPECT_FLOAT_EQ(game->velocity, 0);
    Step(5);
    EXPECT_GT(game->velocity, 0);
    Input::InjectTouch(7, engine::TouchPhase::Ended, {1000, 50});
    Step();
}

// Every pass takes two frames: one with the pointer up, on which progress is compared, and one
// that steers. The fish has to be seen both inside and outside the bar for the test to mean
// anything.
TEST_F(ReelGameTest, ProgressFollowsTheFishInsideTheBarAndDecidesTheRound) {
    Start();
    int rising = 0, falling = 0;
    for (int i = 0; i < 240 && game->GameInProgress(); ++i) {
        const float before = game->progress;
        Step();
        // A finished round puts progress back to one half, so comparing it with the value before
        // the step would say nothing about the fish.
        if (!game->GameInProgress()) break;
        const bool inside = game->IsFishInsideBar();
        if (inside) {
            EXPECT_GT(game->progress, before);
            ++rising;
        } else {
            EXPECT_LT(game->progress, before);
            ++falling;
        }
        // Steer toward the fish, as a player would.
        const bool toRight = ScreenCentreOf(GameObject::Find("FishThrashing")).x > ScreenCentreOf(GameObject::Find("PlayerBar")).x;
        Input::InjectDown(toRight ? Vector2(1100, 80) : Vector2(180, 80));
        Step();
        // No step follows at once. The release is picked up by the step at the top of the next
        // pass, which is the measured one.
        Input::InjectUp({0, 0});
    }
    // Without these two counts the loop could pass having checked only one of its branches.
    EXPECT_GT(rising, 0);
    EXPECT_GT(falling, 0);
    // Time outside cost catch score, on the scene's score bar.
    EXPECT_LT(FishingManager::Instance()->scoreUI->CurrentScore(), 1);
}

// Both rounds start from half progress. A bar that always covers the fish can only climb to 1, and
// one too narrow to hold it can only sink to 0.
TEST_F(ReelGameTest, AFullProgressWinsAndAnEmptyOneLoses) {
    struct Case {
        float barFactor;
        bool wins;
    };
    for (const Case c : {Case{5.0f, true}, Case{0.1f, false}}) {
        SCOPED_TRACE(c.barFactor);
        // Both cases share one fixture, so a win left over from the first would make the second
        // look won as well.
        won.reset();
        lostChests.reset();
        game->PlayerBarSizeMultiplier = c.barFactor;  // the whole track, or narrower than the fish
        Start();
        ASSERT_TRUE(StepUntil([&] { return !game->GameInProgress(); }, 6));
        EXPECT_EQ(won.has_value(), c.wins);
        EXPECT_EQ(lostChests.has_value(), !c.wins);
        if (c.wins) {
            EXPECT_EQ(won->fish, "GoldfishRedStriped_0");
            EXPECT_FLOAT_EQ(won->score, 1);  // never outside
        }
        // Reset for the next round: half progress, centred bar of the scene's width, no fish.
        EXPECT_FLOAT_EQ(game->progress, 0.5f);
        // The multiplier is still 5 or 0.1 at this point, so a width of 40 shows that the scaling
        // belongs to the round and is undone with it.
        EXPECT_FLOAT_EQ(game->bar.Offset(), 0);
        EXPECT_FLOAT_EQ(game->bar.Width(), 40);
        EXPECT_EQ(game->fish.FishOnLine(), nullptr);
    }
}

TEST_F(ReelGameTest, TheBarBouncesOrStopsAtTheEndsOrWrapsRound) {
    game->PlayerBarSizeMultiplier = 1;
    struct Case {
        float bounce;
        bool wrap;
    };
    for (const Case c : {Case{0.8f, false}, Case{0, false}, Case{0.8f, true}}) {
        SCOPED_TRACE(testing::Message() << c.bounce << " wrap " << c.wrap);
        game->BounceMultiplier = c.bounce;
        game->GhostlyBlankActive = c.wrap;
        game->ProgressDecreaseRate = game->ProgressIncreaseRate = 0;  // the round never ends
        Start();
        Step();
        // The offset is measured between centres, so the bar's edge meets the track's end half a
        // bar early. A 40 wide bar on a track of 200, for example, could reach 100 - 20 = 80.
        const float limit = game->bar.TrackWidth() / 2 - game->bar.Width() / 2;
        bool wrapped = false;
        float last = game->bar.Offset();
        Input::InjectDown({1200, 60});
        for (int i = 0; i < 200; ++i) {
            Step();
            // Steering here is always to the right, and a bounce gives back only a little per
            // frame. A drop of more than 50 within one frame can therefore only be the jump to the
            // other end.
            if (game->bar.Offset() < last - 50) wrapped = true;  // came round from the other end
            last = game->bar.Offset();
            if (!c.wrap) {
                EXPECT_LE(game->bar.Offset(), limit + 1e-3f);
            }
        }
        Input::InjectUp({1200, 60});
        Step();
        if (c.wrap) {
            EXPECT_TRUE(wrapped);
        } else {
            // Held against the end: at rest there (stopped dead) or pushed back off it each time.
            EXPECT_NEAR(game->bar.Offset(), limit, c.bounce == 0 ? 0.5f : 5.0f);
            EXPECT_FALSE(wrapped);
        }
        // With zero rates the round would run on into the next case's Start, so it is finished by
        // hand. The next pass sets both rates to zero again.
        game->velocity = 0;
        game->progress = 1;  // ends the round
        game->ProgressIncreaseRate = 0.1f;
        StepUntil([&] { return !game->GameInProgress(); }, 1);
    }
}

TEST_F(ReelGameTest, AnArmedMineCostsItsProgressAndAWarningOneNothing) {
    game->PlayerBarSizeMultiplier = 5;  // the bar covers the track, and every mine
    // Slow enough that the round is not won first: about five seconds of covering add only 0.1 to
    // the starting 0.5.
    game->ProgressIncreaseRate = 0.02f;
    game->MineIntervalFactor = 0.01f;   // the river's 30 to 60 s become under a second
    Start();
    // The river's 30 s times 0.01. The upper end becomes 0.6 s, so the one second allowed below is
    // enough for a mine to appear.
    EXPECT_NEAR(game->MineSpawnMinInterval, 0.3f, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return game->mines.Active() != nullptr; }, 1));
    const float warned = game->progress;
    StepSeconds(3.5f);
    EXPECT_FALSE(game->mines.Armed());
    EXPECT_GT(game->progress, warned);  // covered all through its warning: no harm
    // Counted before the hit, so that the check looks at the difference and not at the total.
    const int explosions = Played("explosion");
    ASSERT_TRUE(StepUntil([&] { return game->hitMineThisRound; }, 1));
    EXPECT_EQ(Played("explosion"), explosions + 1);
    // About four seconds of gain less the mine's cost of 0.3. A mine that appears at 0.51 leaves
    // 0.51 + 0.08 - 0.3 = 0.29, and the tolerance equals one second of gain.
    EXPECT_NEAR(game->progress, warned + 0.02f * 4 - 0.3f, 0.02f);
    Step();
    EXPECT_EQ(game->mines.Active(), nullptr);
    // Landing the fish after the hit earns the recovery.
    game->progress = 0.999f;
    ASSERT_TRUE(StepUntil([&] { return won.has_value(); }, 1));
    EXPECT_TRUE(player->HasAchievement("MINE_RECOVERY"));
}

TEST_F(ReelGameTest, TheSafetyBlankLengthensTheLocationsPauseBetweenMines) {
    struct Case {
        const char* location;
        float factor, min, max;
    };
    // The coast's figures are its own 15 and 40 s times 1.5. The made-up name expects the same 5
    // to 30 s as the jungle, so an unknown location still gets a pause.
    for (const Case c : {Case{"river", 1, 30, 60}, Case{"jungle", 1, 5, 30}, Case{"Coast", 1.5f, 22.5f, 60},
                         Case{"nowhere", 1, 5, 30}}) {
        SCOPED_TRACE(c.location);
        // Values that no case expects, so a Start that failed to write the intervals would show
        // up.
        game->MineSpawnMinInterval = game->MineSpawnMaxInterval = 1;
        game->MineIntervalFactor = c.factor;
        Start("GoldfishRedStriped_0", false, c.location);
        EXPECT_FLOAT_EQ(game->MineSpawnMinInterval, c.min);
        EXPECT_FLOAT_EQ(game->MineSpawnMaxInterval, c.max);
        game->progress = 1;
        StepUntil([&] { return !game->GameInProgress(); }, 1);
    }
}

TEST_F(ReelGameTest, AChestCoveredLongEnoughIsCollectedAndGoesWithTheWin) {
    game->SetChestSpawnProbability(1);
    game->PlayerBarSizeMultiplier = 5;
    // From one half, a full bar takes 0.5 / 0.05 = 10 s. The chest may need up to 4.1 s to appear
    // and 5.1 s to be collected, so it is in hand before the win.
    game->ProgressIncreaseRate = 0.05f;
    Start();
    ASSERT_TRUE(StepUntil([&] { return game->chest.Active() != nullptr; }, 4.1f));
    EXPECT_EQ(Played("bitealert"), 1);
    ASSERT_TRUE(StepUntil([&] { return game->chest.Collected() == 1; }, 5.1f));
    EXPECT_TRUE(player->HasAchievement("SPEED_LOOTER"));
    StepSeconds(0.2f);
    EXPECT_EQ(game->chest.Active(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return won.has_value(); }, 10));
    // The win reports the chest although the game's own count is zero again afterwards, so the
    // count has to be handed over before the reset.
    EXPECT_EQ(won->chests, 1);
    EXPECT_EQ(game->chest.Collected(), 0);
}

TEST_F(ReelGameTest, AnUncoveredChestStaysWhereItWasPlacedAndItsGaugeDrains) {
    game->SetChestSpawnProbability(1);
    game->PlayerBarSizeMultiplier = 0.5f;
    // Keeps the round from being lost during the more than 30 s that the chest is watched.
    game->ProgressDecreaseRate = 0;
    Start();
    ASSERT_TRUE(StepUntil([&] { return game->chest.Active() != nullptr; }, 4.1f));
    Step();
    auto* chest = game->chest.Active()->GetComponent<engine::RectTransform>();
    const Vector2 placed = chest->anchoredPosition();
    EXPECT_GT(std::abs(placed.x), 10);  // away from the centred bar, not at its holder's origin
    EXPECT_FLOAT_EQ(placed.y, 0.7f);
    Step(30);
    EXPECT_EQ(chest->anchoredPosition(), placed);
    EXPECT_FLOAT_EQ(game->chest.Gauge(), 0);
    // Left alone it blinks and goes after 30 s.
    StepSeconds(33);
    EXPECT_EQ(game->chest.Active(), nullptr);
    EXPECT_EQ(game->chest.Collected(), 0);
}

TEST_F(ReelGameTest, ATapDuringALeapCountsOnceWidensTheBarAndNeverSteers) {
    game->FishJumpMinWaitTime = game->FishJumpMaxWaitTime = 1;
    game->ProgressDecreaseRate = game->ProgressIncreaseRate = 0;
    game->PlayerBarSizeMultiplier = 1;  // the bar at its full 40 units, not the new rod's 0.95
    const std::string key = "GoldfishRedStriped";
    // The collection is keyed by the sprite's name without its "_0" suffix. The fish is owned
    // beforehand to show that a leap does not lower it to merely seen.
    player->FishCollectionStates.insert_or_assign(key, Config::FishCollectionData(Config::FishCollectionState::Owned, "lake"));
    Start();
    // A tap before the leap does nothing.
    Hold(ScreenCentreOf(game->fish.FishOnLine()), 1);
    EXPECT_EQ(player->AchievementProgress.get("FISH_TAPPER"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return game->leaps.Jumping(); }, 1.2f));
    EXPECT_EQ(player->GetFishCollectionState(key), Config::FishCollectionState::Owned);  // stays owned
    StepSeconds(0.3f);
    game->velocity = 0;
    const float offset = game->bar.Offset();
    // The fish moves during its leap, so its place is looked up again for each tap. The second tap
    // falls in the same leap and must not raise the count to 2.
    for (int tap = 0; tap < 2; ++tap) Hold(ScreenCentreOf(game->fish.FishOnLine()), 2);
    ASSERT_NE(player->AchievementProgress.get("FISH_TAPPER"), nullptr);
    EXPECT_EQ(*player->AchievementProgress.get("FISH_TAPPER"), 1);
    EXPECT_FLOAT_EQ(game->bar.Offset(), offset);  // the taps on the fish did not move the bar
    EXPECT_TRUE(game->leaps.BonusActive());
    StepSeconds(0.2f);
    // The bonus adds 5 to the 40 units, and the short wait before gives the bar time to reach that
    // width. It has worn off within the 3.2 s that follow.
    EXPECT_FLOAT_EQ(game->bar.Width(), 45);
    StepSeconds(3.2f);
    EXPECT_FLOAT_EQ(game->bar.Width(), 40);
    EXPECT_FALSE(game->leaps.BonusActive());
}

TEST_F(ReelGameTest, ALeapShowsAnUnseenVariant) {
    game->FishJumpMinWaitTime = game->FishJumpMaxWaitTime = 0.5f;
    Start("KoiBlueSidestriped_0");
    ASSERT_TRUE(StepUntil([&] { return game->leaps.Jumping(); }, 1));
    EXPECT_EQ(player->GetFishCollectionState("KoiBlueSidestriped"), Config::FishCollectionState::Seen);
}

TEST_F(ReelGameTest, TheAbilityButtonBoostsCoolsDownAndIsReadyAfterARoundEndsDuringIt) {
    game->BoostGripActive = true;
    // Progress stands still, so the round outlasts the boost of about ten seconds and ends only
    // when the test sets it to 1.
    game->ProgressDecreaseRate = game->ProgressIncreaseRate = 0;
    Start();
    GameObject* button = GameObject::Find("AbilityBtn");
    ASSERT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(game->Acceleration, 150);
    EXPECT_FLOAT_EQ(game->MaxVelocity, 100);
    TapUi("AbilityBtn");
    EXPECT_TRUE(game->boost.Running());
    // Twice the normal 150. The button stays locked through the boost and the cooldown after it,
    // so a second boost cannot be stacked on the first.
    EXPECT_FLOAT_EQ(game->Acceleration, 300);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable());
    StepSeconds(10.1f);
    EXPECT_FLOAT_EQ(game->Acceleration, 150);
    EXPECT_TRUE(game->boost.cooldown->activeSelf());
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable());
    // The round ends during the cooldown: the button is ready again in the next round.
    game->progress = 1;
    Step(2);
    ASSERT_FALSE(game->GameInProgress());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(game->boost.Running());
    Start();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(game->boost.cooldown->activeSelf());
}

TEST_F(ReelGameTest, TheScoreBarsSpeedAndTheChestChanceAreHeldAsWritten) {
    game->SetScoreIndicatorMoveSpeed(0.025f);  // the Crude Tackle's half speed
    EXPECT_FLOAT_EQ(game->ScoreIndicatorMoveSpeed(), 0.025f);
    // The same value is read from the score bar itself, so the setter must pass it on and not just
    // remember it.
    EXPECT_FLOAT_EQ(FishingManager::Instance()->scoreUI->IndicatorMoveSpeed(), 0.025f);
    // The chance is held between 0 and 1: 1.5 becomes 1, -0.2 becomes 0, and 0.15 stays as it is.
    for (const auto& [written, held] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.15f, 0.15f}}) {
        game->SetChestSpawnProbability(written);
        EXPECT_FLOAT_EQ(game->ChestSpawnProbability(), held) << written;
    }
}

TEST_F(ReelGameTest, ABeginnerGetsNoHazardsAndASideHintThatATapDismisses) {
    // Chest, leap and mine are all set to come readily, so their absence below is down to the
    // beginner flag and not to the fixture's quiet settings.
    game->SetChestSpawnProbability(1);
    game->FishJumpMinWaitTime = game->FishJumpMaxWaitTime = 0.5f;
    game->MineIntervalFactor = 0.01f;
    game->PlayerBarSizeMultiplier = 0.1f;  // the fish is never inside
    game->ProgressDecreaseRate = 0;
    Start("GoldfishRedStriped_0", true);
    ASSERT_TRUE(StepUntil([&] { return game->hints.Active(); }, 3.5f));
    // The hint stops game time while frames go on being stepped, so the tap is still read and can
    // set the scale back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const bool leftShown = GameObject::Find("HintClickLeft") != nullptr;
    const bool rightShown = GameObject::Find("HintClickRight") != nullptr;
    // Exactly one side is shown. Find returns null for the hint that is switched off, which is why
    // both are reached through the game's own references further down.
    EXPECT_NE(leftShown, rightShown);
    Screenshot("reel_in_side_hint");
    // Either hint reads on a backing of its own, clear of the angler it would otherwise cover.
    GameObject* figureGo = GameObject::Find("Character")->transform()->Find("Figure")->gameObject();
    auto* figure = figureGo->GetComponent<engine::SpriteRenderer>();
    // The figure's bounds are in world space and the hints' in screen space, so two opposite
    // corners are converted before the rectangles are compared.
    const engine::Vector2 lo = ScreenOf(figure->bounds().min()), hi = ScreenOf(figure->bounds().max());
    const engine::Rect angler{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    for (GameObject* hint : {game->hints.holdLeft.Get(), game->hints.holdRight.Get()}) {
        SCOPED_TRACE(hint->name());
        EXPECT_NE(hint->GetComponent<engine::Image>(), nullptr);
        EXPECT_FALSE(hint->GetComponent<engine::RectTransform>()->worldRect().Overlaps(angler));
    }
    EXPECT_EQ(game->mines.Active(), nullptr);
    EXPECT_EQ(game->chest.Active(), nullptr);
    EXPECT_FALSE(game->leaps.Jumping());
    Hold({400, 400}, 1);
    EXPECT_FALSE(game->hints.Active());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GameObject::Find("HintClickLeft"), nullptr);
    EXPECT_EQ(GameObject::Find("HintClickRight"), nullptr);
}

TEST_F(ReelGameTest, PictureWithAMineWarningAChestAndALeap) {
    game->SetChestSpawnProbability(1);
    game->FishJumpMinWaitTime = game->FishJumpMaxWaitTime = 2.5f;
    game->MineIntervalFactor = 0.01f;  // a mine after 0.3 to 0.6 s
    game->ProgressDecreaseRate = game->ProgressIncreaseRate = 0;
    Start("AngelBlackStriped_0");
    // All three have to be present on the same frame. The zero rates keep the round open while
    // they gather.
    ASSERT_TRUE(StepUntil([&] { return game->chest.Active() && game->mines.Active() && game->leaps.Jumping(); }, 4.5f));
    StepSeconds(0.4f);
    // If the leap at 2.5 s is the last to come, the picture is taken at about 2.9 s. A mine that
    // appeared at 0.3 s is then 2.6 s old and still in its warning, which lasts more than 3.5 s.
    EXPECT_FALSE(game->mines.Armed());
    Screenshot("reel_in_hazards");
}

}  // namespace
