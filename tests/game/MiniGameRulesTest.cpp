// The minigames' rules as numbers, apart from their scenes: the bubble game's clock, spawn rate,
// multiplier colours and achievement clock, the memory game's taps and bonus, what each game's best
// round can score (the backend's bounds), and the leaderboard's views put together from the
// backend's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "backend/client/Client.h"
#include "engine/core/Time.h"
#include "game/Backend/GameBackend.h"
#include "game/MiniGames/BubbleBust/BubbleBustRules.h"
#include "game/MiniGames/LeaderboardView.h"
#include "game/MiniGames/ScoreBounds.h"
#include "game/MiniGames/TotalDoreruzo/MemoryRules.h"

namespace {

using LeaderboardView::Entry;
using LeaderboardView::EntryList;

TEST(BubbleBustRulesTest, TheClockAndTheSpawnRateRunFromTheRoundsStartToItsEnd) {
    BubbleBustRules r;
    r.Reset();
    struct Case {
        float left;
        float wait;
        const char* timer;
    } cases[] = {{60, 1, "01:00"},
                 {59.99f, 0.9998f, "00:59"},
                 {30, 0.51f, "00:30"},
                 {0.4f, 0.0265f, "00:00"},
                 {0, 0.02f, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        r.currentTime = c.left;
        EXPECT_NEAR(r.SpawnWait(), c.wait, 1e-4f);
        EXPECT_EQ(r.TimerText(), c.timer);
    }
    // The last frame takes the clock to 0 or past it: the round is over, the clock shows 0.
    r.currentTime = 0.01f;
    EXPECT_TRUE(r.Advance(1.0f / 60).timeUp);
    EXPECT_EQ(r.currentTime, 0);
}

TEST(BubbleBustRulesTest, MultiplierColoursRunWhiteGreenYellowRed) {
    const engine::Color white{1, 1, 1, 1}, green{0.612f, 0.725f, 0.231f, 1}, yellow{1, 0.847f, 0.196f, 1},
        red{0.851f, 0.141f, 0.235f, 1};
    struct Case {
        int m;
        engine::Color want;
    } cases[] = {{1, white}, {2, engine::Color::Lerp(white, green, 1.0f / 3)}, {4, green}, {7, yellow}, {10, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        const engine::Color got = BubbleBustRules::MultiplierColor(c.m, 10);
        EXPECT_NEAR(got.r, c.want.r, 1e-4f);
        EXPECT_NEAR(got.g, c.want.g, 1e-4f);
        EXPECT_NEAR(got.b, c.want.b, 1e-4f);
        EXPECT_EQ(got.a, 1);
    }
}

// Held at x10 for 20 s the achievement comes, and the clock starts again; a bad pop (or an
// escaping good bubble) before that starts the 20 seconds over.
TEST(BubbleBustRulesTest, TheMultiplierHeldAtTenForTwentySecondsMakesABubbleMaster) {
    const float dt = 0.25f;
    auto run = [&](BubbleBustRules& r, float seconds) {
        int masters = 0;
        for (float t = 0; t < seconds - 1e-4f; t += dt) masters += r.Advance(dt).bubbleMaster;
        return masters;
    };
    BubbleBustRules r;
    r.Reset();
    r.currentTime = 1000;
    for (int i = 0; i < 9; ++i) r.AddScore(r.GoodPop());
    ASSERT_EQ(r.currentMultiplier, 10);
    EXPECT_EQ(run(r, 19), 0);
    r.BadPop();
    EXPECT_EQ(run(r, 1), 0) << "below 10 the clock stops";
    for (int i = 0; i < 9; ++i) r.AddScore(r.GoodPop());
    EXPECT_EQ(run(r, 19.75f), 0) << "the frame the clock starts counts nothing";
    EXPECT_EQ(run(r, 0.5f), 1);
    EXPECT_EQ(run(r, 20), 1) << "and the next 20 seconds count again";
    r.GoodEscaped();
    EXPECT_EQ(r.currentMultiplier, 1);
}

// The backend refuses what no round can reach: the bound is the rules' best round.
TEST(BubbleBustRulesTest, TheBackendsBoundIsTheBestRoundTheRulesAllow) {
    const BubbleBustSettings s;
    EXPECT_EQ(BubbleBustRules::MostBubbles(s), 240);
    EXPECT_EQ(BubbleBustRules::MostPoints(s), ScoreBounds::kBubbleBust.max);
    EXPECT_EQ(-BubbleBustRules::MostBubbles(s) * -s.badBubblePenalty, ScoreBounds::kBubbleBust.min);
    // The game's own embedded service is given the table.
    const backend::ClientSettings settings = GameBackend::Settings("", "", ".");
    for (const ScoreBounds::Bound& b : ScoreBounds::kAll) {
        SCOPED_TRACE(b.statistic);
        ASSERT_TRUE(settings.Embedded.statisticBounds.count(b.statistic));
        EXPECT_EQ(settings.Embedded.statisticBounds.at(b.statistic).min, b.min);
        EXPECT_EQ(settings.Embedded.statisticBounds.at(b.statistic).max, b.max);
    }
}

TEST(MemoryRulesTest, RightAndWrongTapsTheBonusAndTheSecondsTakenOff) {
    struct Bonus {
        float seconds;
        int bonus;
    } bonuses[] = {{0, 0}, {-1, 0}, {0.5f, 4}, {1.5f, 1}, {2, 1}, {2.01f, 0}, {30, 0}};
    for (const Bonus& b : bonuses) EXPECT_EQ(MemoryRules::Bonus(b.seconds), b.bonus) << b.seconds;
    EXPECT_EQ(MemoryRules::Bonus(1e-30f), INT_MAX) << "never past what an int holds";

    MemoryRules r;
    for (int i = 0; i < 9; ++i) r.Correct(5);
    EXPECT_EQ(r.score, 540) << "20, 30, ... 100";
    EXPECT_EQ(r.currentMultiplier, 10);
    EXPECT_FALSE(r.hadWrongGuess);
    r.Wrong();
    EXPECT_EQ(r.currentMultiplier, 1);
    EXPECT_EQ(r.Correct(5), 20);
    EXPECT_TRUE(r.hadWrongGuess);
    EXPECT_EQ(r.Deducted(12.9f), 560 - 12);
    EXPECT_EQ(r.Deducted(1000), 560 - 1000) << "below zero as it comes";

    EXPECT_EQ(MemoryRules::RowSizes(9), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(MemoryRules::RowSizes(7), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(MemoryRules::TimerText(75.5f), "01:15");
    EXPECT_EQ(MemoryRules::TimerText(4000), "10:00");
    // One colour stop a step: white, green, yellow, then red.
    EXPECT_EQ(MemoryRules::MultiplierColor(1).g, 1);
    EXPECT_NEAR(MemoryRules::MultiplierColor(2).g, 0.725f, 1e-4f);
    EXPECT_NEAR(MemoryRules::MultiplierColor(3).g, 0.847f, 1e-4f);
    EXPECT_NEAR(MemoryRules::MultiplierColor(4).g, 0.141f, 1e-4f);
    EXPECT_NEAR(MemoryRules::MultiplierColor(12).g, 0.141f, 1e-4f);

    std::mt19937 random(3);
    std::vector<int> order = MemoryRules::Shuffle(9, random);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(order, sorted);
}

// The backend's bounds of the other two games follow from their rules: the memory game's best
// round at the earliest taps the frame pacing allows; the cavern run's single-precision score,
// grown by 10 x the longest frame the engine takes, stops growing at its bound.
TEST(MiniGameBoundsTest, TheMemoryAndCavernBoundsFollowFromTheirRules) {
    EXPECT_EQ(MemoryRules::MostPoints(9, 1.0 / 60), ScoreBounds::kTotalDoreruzo.max);
    const float step = 10 * engine::Time::maximumDeltaTime();
    float score = 0;
    while (score + step != score) score += step;
    EXPECT_EQ(static_cast<int64_t>(score), ScoreBounds::kCavernDash.max);
}

Entry E(const std::string& id, int value, int position, const std::string& name = "") {
    return {id, name, value, position};
}

std::vector<std::string> Ids(const EntryList& list) {
    std::vector<std::string> out;
    for (const Entry& e : list) out.push_back(e.PlayFabId);
    return out;
}

TEST(LeaderboardViewTest, TheGlobalViewIsTheBestThenAroundThePlayerToppedUpFromTheTop) {
    // Far down: the best, then the neighbours in the order the backend gave them.
    EntryList merged = LeaderboardView::MergeGlobal(
        {E("a", 900, 0)}, {E("f", 60, 5), E("me", 50, 6), E("g", 40, 7), E("h", 30, 8)}, "me");
    EXPECT_EQ(Ids(merged), (std::vector<std::string>{"a", "f", "me", "g", "h"}));
    // The best is the player: not taken twice; near the top, the list is topped up to five from the top.
    merged = LeaderboardView::MergeGlobal({E("me", 900, 0)}, {E("me", 900, 0), E("b", 500, 1)}, "me");
    EXPECT_EQ(Ids(merged), (std::vector<std::string>{"me", "b"}));
    LeaderboardView::FillUp(
        merged, {E("me", 900, 0), E("b", 500, 1), E("c", 300, 2), E("d", 200, 3), E("e", 100, 4), E("f", 50, 5)}, 5);
    EXPECT_EQ(Ids(merged), (std::vector<std::string>{"me", "b", "c", "d", "e"}));
}

TEST(LeaderboardViewTest, TheTopSlotRowsAndThePlayersOwnRow) {
    struct Case {
        const char* what;
        EntryList entries;
        std::optional<std::string> top;
        bool dots;
        std::vector<std::string> rows;
        std::optional<int> ownRow;
    } cases[] = {
        {"the player is the best",
         {E("me", 900, 0), E("b", 500, 1), E("me", 900, 0)},
         "You",
         true,
         {"Bo"},
         std::nullopt},
        {"far down",
         {E("a", 900, 0, "Ada"), E("f", 60, 5), E("me", 50, 6), E("g", 40, 7), E("h", 30, 8)},
         "Ada",
         true,
         {"Anonymous", "You", "Anonymous", "Anonymous"},
         std::nullopt},
        {"one entry, another's", {E("a", 900, 0, "Ada")}, "Ada", false, {}, std::nullopt},
        {"the player not on it", {E("a", 900, 0, "Ada"), E("b", 500, 1, "Bo")}, "Ada", true, {"Bo"}, 1},
        {"empty", {}, std::nullopt, false, {}, std::nullopt},
    };
    cases[0].entries[1].DisplayName = "Bo";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LeaderboardView::Drawing d = LeaderboardView::Plan(c.entries, 4, "me");
        EXPECT_EQ(d.top ? std::optional<std::string>(d.top->name) : std::nullopt, c.top);
        EXPECT_EQ(d.dots, c.dots);
        std::vector<std::string> rows;
        for (const auto& line : d.rows) rows.push_back(line.name);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(d.ownRowIndex, c.ownRow);
    }
    const LeaderboardView::Drawing best = LeaderboardView::Plan(cases[0].entries, 4, "me");
    EXPECT_TRUE(best.top->own);
    EXPECT_EQ(LeaderboardView::RankText(best.top->rank), "#1");
    // Rows pop in one after another.
    const LeaderboardView::Drawing far = LeaderboardView::Plan(cases[1].entries, 4, "me");
    ASSERT_EQ(far.rows.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(far.rows[i].index * 0.1f + far.rows[i].delay, 0.8f + 0.15f * i, 1e-5f);
    EXPECT_EQ(far.rows[1].rank, 7);
}

TEST(LeaderboardViewTest, AStoredViewServesForUnderAMinute) {
    LeaderboardView::LeaderboardCache stored{{}, 100, false};
    EXPECT_TRUE(stored.IsValid(100));
    EXPECT_TRUE(stored.IsValid(159));
    EXPECT_FALSE(stored.IsValid(160));
    EXPECT_EQ(LeaderboardView::CacheKey("BubbleBust", false), "BubbleBust_global");
    EXPECT_EQ(LeaderboardView::CacheKey("CavernDash", true), "CavernDash_friends");
}

}  // namespace
