// The memory game as it is played: a seeded parade of nine different fish swims by, the shuffled
// grid comes, and taps in the parade's order score as the rules say (the multiplier, the quick-tap
// bonus, a wrong tap's reset and lock, the seconds taken off); the end fills the play need, keeps
// and posts the score and loads the scene again; a round longer than its points ends below zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/MiniGames/TotalDoreruzo/MemoryGrid.h"
#include "game/MiniGames/TotalDoreruzo/TotalDoreruzo.h"
#include "tests/game/MiniGameTestWorld.h"

namespace {

using engine::GameObject;
using minigametest::MiniGameWorld;

class TotalDoreruzoTest : public MiniGameWorld {
protected:
    TotalDoreruzo& Game() { return *engine::FindObjectOfType<TotalDoreruzo>(); }
    MemoryGrid& Grid() { return *Game().grid; }

    void Enter(const std::string& uid = "") { EnterGame(uid, GameScenes::kTotalDoreruzo); }
    // Starts a round on a seeded generator and watches the parade go by, as a player would: the
    // kinds in the order they came. Returns when the grid shows.
    std::vector<std::string> WatchParade(uint32_t seed) {
        engine::Random::Seed(seed);
        Tap(Game().startBtn);
        // The grid is made first: three rows of three, hidden until the parade has passed.
        EXPECT_EQ(Grid().places.size(), 9u);
        EXPECT_FALSE(Game().GuessGridShown());
        EXPECT_FALSE(Game().startScreen->activeSelf());
        EXPECT_TRUE(Game().rememberTheOrderTxt->gameObject()->activeSelf());
        std::vector<std::string> seen;
        EXPECT_TRUE(Until(
            [&] {
                for (engine::Transform* t : Game().fishParent->transform()->children()) {
                    const std::string& name = t->gameObject()->name();
                    if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
                }
                return Game().GuessGridShown();
            },
            60));
        gridFrame_ = Now();
        return seen;
    }
    double Now() { return static_cast<double>(engine::Time::frameCount()) * harness->frameTime(); }
    double SinceGrid() { return Now() - gridFrame_; }
    // The grid place showing that kind.
    int PlaceOf(const std::string& type) {
        for (size_t p = 0; p < Grid().places.size(); ++p) {
            const auto& place = Grid().places[p];
            if (place && place->fishImg->sprite() && Utility::RemoveNumbers(place->fishImg->sprite()->name()) == type)
                return static_cast<int>(p);
        }
        return -1;
    }
    void TapPlace(int p) {
        ASSERT_GE(p, 0);
        Tap(Grid().places[static_cast<size_t>(p)]->button);
    }
    int WrongPlace(const std::string& right) {
        for (size_t p = 0; p < Grid().places.size(); ++p)
            if (static_cast<int>(p) != PlaceOf(right) && Grid().Shows(static_cast<int>(p)) &&
                !Game().correctlyGuessedIndices.count(static_cast<int>(p)))
                return static_cast<int>(p);
        return -1;
    }
    int Score() { return Game().rules.score; }
    void WaitUntilSinceGrid(double seconds) {
        while (SinceGrid() < seconds) Step();
    }

private:
    double gridFrame_ = 0;
};

TEST_F(TotalDoreruzoTest, TapsInTheParadesOrderScoreAsTheRulesSay) {
    Start();
    Enter();
    struct Case {
        const char* what;
        const char* taps;  // R the next fish of the parade, W another, L the right one during the lock
        double firstTap;   // seconds after the grid showed
        int points;        // before the seconds are taken off
        bool master;
    } cases[] = {
        {"nine right, slowly enough for no bonus", "RRRRRRRRR", 2.2, 540, true},
        {"right taps between 1 and 2 s in earn 1 each", "RRRRRRRRR", 1.5, 549, true},
        {"a wrong tap restarts the chain at 20", "RRRWRRRRRR", 2.2, 20 + 30 + 40 + 20 + 30 + 40 + 50 + 60 + 70, false},
        {"a tap in the lock counts nothing", "RWLRRRRRRRR", 2.2, 20 + 20 + 30 + 40 + 50 + 60 + 70 + 80 + 90, false},
    };
    uint32_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(harness->LoadScene(GameScenes::kTotalDoreruzo));
        Step();
        const std::vector<std::string> parade = WatchParade(seed++);
        ASSERT_EQ(parade.size(), 9u);
        EXPECT_EQ(std::set<std::string>(parade.begin(), parade.end()).size(), 9u) << "nine different kinds";
        for (const std::string& type : parade) EXPECT_GE(PlaceOf(type), 0) << type << " is in the grid";
        const engine::Rect grid = Game().guessPanel->GetComponent<engine::RectTransform>()->worldRect();
        const engine::Rect need =
            Game().playNeed->heartIcon->transform()->parent()->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_FALSE(grid.Overlaps(need)) << "the grid leaves the play need whole";
        player().UnlockedAchievements.erase("MEMORY_MASTER");
        WaitUntilSinceGrid(c.firstTap);
        size_t next = 0;
        for (const char* t = c.taps; *t; ++t) {
            const int before = Score();
            if (*t == 'R') {
                // Once a wrong tap's shake is over.
                ASSERT_TRUE(Until([&] { return !Game().hasIncorrectGuess; }, 5));
                TapPlace(PlaceOf(parade[next++]));
                EXPECT_GT(Score(), before);
            } else if (*t == 'W') {
                TapPlace(WrongPlace(parade[next]));
                EXPECT_TRUE(Game().hasIncorrectGuess) << "locked";
                EXPECT_EQ(Game().rules.currentMultiplier, 1);
                EXPECT_EQ(Game().multiplierText->text(), "x1");
            } else {
                ASSERT_TRUE(Game().hasIncorrectGuess);
                TapPlace(PlaceOf(parade[next]));
                EXPECT_EQ(Score(), before);
                EXPECT_FALSE(Game().correctlyGuessedIndices.count(PlaceOf(parade[next])));
            }
        }
        ASSERT_EQ(next, 9u);
        EXPECT_EQ(Score(), c.points);
        EXPECT_EQ(Game().scoreText->text(), "Score: " + std::to_string(c.points));
        const double lastTap = SinceGrid();
        // The count a second later takes the whole seconds off; the win panel shows.
        ASSERT_TRUE(Until([&] { return Game().winPanel->activeSelf(); }, 10));
        const int kept = c.points - static_cast<int>(std::floor(lastTap + 1));
        EXPECT_EQ(Score(), kept);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(TotalDoreruzo::LAST_SCORE_KEY, -1), kept);
        EXPECT_EQ(player().HasAchievement("MEMORY_MASTER"), c.master);
        EXPECT_FALSE(Game().GuessGridShown());
        EXPECT_FALSE(Game().rememberTheOrderTxt->gameObject()->activeSelf());
    }
}

// The end of a round: the count, the score kept and posted, the play need filled over a second
// and a half with the fish counted as played, and three seconds later the scene again with the
// last score.
TEST_F(TotalDoreruzoTest, TheEndFillsThePlayNeedAndKeepsAndPostsTheScore) {
    Start();
    const std::string uid = AddFish("KoiRedLightbody", 5);
    Enter(uid);
    EXPECT_EQ(Game().playNeed->fill(), 0);
    const std::vector<std::string> parade = WatchParade(7);
    WaitUntilSinceGrid(2.2);
    const int wins = Played("WinSound");
    for (const std::string& type : parade) TapPlace(PlaceOf(type));
    ASSERT_TRUE(Until([&] { return Game().winPanel->activeSelf(); }, 10));
    const int kept = Score();
    EXPECT_TRUE(Utility::NeedsPlayWellbeing(uid));
    StepSeconds(1.6f);
    EXPECT_EQ(Game().playNeed->fill(), 1);
    EXPECT_EQ(Game().playNeed->heartIcon->sprite(), MinigameUtility::fullHeartSprite);
    EXPECT_EQ(Played("WinSound"), wins + 2) << "the win, then the play need";
    EXPECT_FALSE(Utility::NeedsPlayWellbeing(uid)) << "played just now";

    TotalDoreruzo* ended = &Game();
    ASSERT_TRUE(Until([&] { return engine::FindObjectOfType<TotalDoreruzo>() != ended; }, 10));
    Step();
    EXPECT_TRUE(Game().startScreen->activeSelf());
    EXPECT_EQ(Game().lastScoreText->text(), std::to_string(kept));
    EXPECT_EQ(Posted("TotalDoreruzo_Score"), kept);
}

// Ten minutes and more: the clock stops at 10:00 and the score ends below zero, kept as it is.
TEST_F(TotalDoreruzoTest, ARoundLongerThanItsPointsEndsBelowZero) {
    Start();
    Enter();
    const std::vector<std::string> parade = WatchParade(9);
    WaitUntilSinceGrid(601);
    EXPECT_EQ(Game().timerText->text(), "10:00");
    for (const std::string& type : parade) TapPlace(PlaceOf(type));
    ASSERT_TRUE(Until([&] { return Game().winPanel->activeSelf(); }, 10));
    EXPECT_LT(Score(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TotalDoreruzo::LAST_SCORE_KEY, 0), Score());
}

}  // namespace
