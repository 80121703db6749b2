// The bubble popping game as it is played: bubbles tapped on a seeded round score as the rules say,
// the play need fills and is recorded, the round ends with the score kept, posted and shown on the
// board beside the other players of the backend (friends only on the friends board), a worse
// round leaves the best, answers that come after their scene do nothing, and without a full
// login nothing is posted.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/MiniGames/PlayNeed.h"
#include "tests/game/MiniGameTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using minigametest::MiniGameWorld;

class BubbleBustTest : public MiniGameWorld {
protected:
    BubbleBustMinigame& Game() { return *BubbleBustMinigame::Instance(); }
    PlayNeed& Need() { return *Game().playNeed; }
    LeaderboardPanel& Board() { return *Game().leaderboard->panel; }

    void Enter(const std::string& uid = "") { EnterGame(uid, GameScenes::kBubbleBust); }
    // The scene again, as the game loads it after a round, on a generator seeded for the case.
    void Reload(uint32_t seed) {
        ASSERT_TRUE(harness->LoadScene(GameScenes::kBubbleBust));
        engine::Random::Seed(seed);
        Step();
    }

    // The screen point whose tap tests the bubble's centre (taps test 0.5 units above the finger),
    // when it lies in the open middle of the view, clear of the controls at the top.
    std::optional<Vector2> TapPoint(const BubbleBustBubble& b) {
        const Vector3 at = b.transform()->position();
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint({at.x, at.y - 0.5f, 0});
        const float h = static_cast<float>(graphics->height());
        if (s.y < 0.05f * h || s.y > 0.75f * h || s.x < 0 || s.x > static_cast<float>(graphics->width()))
            return std::nullopt;
        return Vector2{s.x, s.y};
    }
    // Waits for a bubble of that kind in reach and taps it; false when none came. `before` is the
    // multiplier the tap found.
    bool Pop(bool good, float seconds = 10, int* before = nullptr) {
        for (int frames = 0; frames < static_cast<int>(seconds * 60); ++frames) {
            for (BubbleBustBubble* b : engine::FindObjectsOfType<BubbleBustBubble>()) {
                auto* collider = b->GetComponent<engine::Collider2D>();
                if (b->isGoodBubble() != good || !collider->enabled()) continue;
                if (auto p = TapPoint(*b)) {
                    if (before) *before = Game().currentMultiplier();
                    TapAt(*p);
                    return true;
                }
            }
            Step();
        }
        return false;
    }
    // A point of open water: nothing there to pop.
    void TapWater() {
        const Vector2 s{static_cast<float>(graphics->width()) / 2, static_cast<float>(graphics->height()) * 0.4f};
        const Vector3 w = engine::Camera::main()->ScreenToWorldPoint({s.x, s.y, 0});
        for (int i = 0; i < 600 && engine::Physics2D::OverlapPoint({w.x, w.y + 0.5f}); ++i) Step();
        TapAt(s);
    }
    std::string ScoreText() { return Game().scoreText->text(); }
    bool RoundOver() { return !Game().isGameActive; }
    // The board's lines once drawn: the top slot, then each row as "name score rank".
    std::vector<std::string> Lines() {
        auto line = [](const LeaderboardRow& r) {
            return r.nameText->text() + " " + r.scoreText->text() + " " + r.rankText->text();
        };
        std::vector<std::string> out;
        if (Board().topScore->gameObject()->activeSelf()) out.push_back(line(*Board().topScore));
        for (engine::Transform* t : Board().rows->transform()->children())
            if (!t->gameObject()->IsPendingDestroy()) out.push_back(line(*t->GetComponent<LeaderboardRow>()));
        return out;
    }
    bool BoardShows(size_t lines) {
        return Until([&] { return Lines().size() == lines; }, 30) && (StepSeconds(0.1f), Lines().size() == lines);
    }
    // Plays out the rest of the round and waits for the scene to come again.
    void EndRound() {
        ASSERT_TRUE(Until([&] { return RoundOver(); }, 120));
        BubbleBustMinigame* ended = &Game();
        ASSERT_TRUE(
            Until([&] { return BubbleBustMinigame::Instance() && BubbleBustMinigame::Instance() != ended; }, 30));
        Step();
    }
};

// Each case is a fresh round on a seeded generator, tapped in the order given: G a good bubble,
// B a bad one, W open water. A good bubble that swayed out of reach and got away while a chain was
// running starts the chain again (the rule for an escape), so such a round is played again on the
// next seed: the totals are those of chains the taps alone made.
TEST_F(BubbleBustTest, TapsScoreAsTheRulesSay) {
    Start();
    const std::string uid = AddFish("KoiRedLightbody", 5);  // needs play
    Enter(uid);
    struct Case {
        const char* taps;
        int score;
        int multiplier;
    } cases[] = {{"G", 20, 2},   {"GGG", 90, 4}, {"B", -50, 1},   {"BB", -100, 1},         {"GGBG", 20, 2},
                 {"GGW", 50, 3}, {"W", 0, 1},    {"BGGG", 40, 4}, {"GGGGGGGGGGG", 740, 10}};
    uint32_t seed = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        bool undisturbed = false;
        for (int attempt = 0; attempt < 5 && !undisturbed; ++attempt) {
            Reload(seed++);
            EXPECT_EQ(Need().fill(), 0) << "a fish that needs play starts empty";
            Tap(Game().startBtn);
            ASSERT_TRUE(Game().isGameActive);
            EXPECT_FALSE(Game().startScreen->activeSelf());
            const int bad = Played("Oily Droplet"), errors = Played("error");
            int bads = 0, chain = 1;
            float fill = 0;
            undisturbed = true;
            for (const char* t = c.taps; *t; ++t) {
                if (*t == 'W') {
                    TapWater();
                    continue;
                }
                int before = 0;
                ASSERT_TRUE(Pop(*t == 'G', 10, &before)) << "no bubble of that kind came";
                if (*t == 'G' && before != chain) undisturbed = false;
                chain = *t == 'G' ? std::min(chain + 1, 10) : 1;
                if (*t == 'G') fill = std::min(fill + 0.02f, 1.0f);
                if (*t == 'B') {
                    ++bads;
                    // The score flashes red, then comes back.
                    StepSeconds(0.2f);
                    EXPECT_GT(Game().scoreText->color().r, 0.95f);
                    EXPECT_LT(Game().scoreText->color().g, 0.3f);
                    StepSeconds(0.25f);
                    EXPECT_GT(Game().scoreText->color().g, 0.95f);
                }
            }
            EXPECT_EQ(Played("Oily Droplet"), bad + bads);
            EXPECT_EQ(Played("error"), errors + bads);
            EXPECT_EQ(Need().fill(), fill);
            if (!undisturbed) continue;
            EXPECT_EQ(Game().currentScore(), c.score);
            EXPECT_EQ(ScoreText(), "Score: " + std::to_string(c.score));
            EXPECT_EQ(Game().currentMultiplier(), c.multiplier);
            EXPECT_EQ(Game().multiplierText->gameObject()->activeSelf(), c.multiplier >= 2);
            if (c.multiplier >= 2) {
                EXPECT_EQ(Game().multiplierText->text(), "x" + std::to_string(c.multiplier));
            }
        }
        EXPECT_TRUE(undisturbed) << "every round lost a good bubble mid-chain";
    }
}

// A whole round: the 51st good pop fills the slider (fifty additions of 0.02 stay below 1) and the
// fish counts as played; the time runs out; pops after it show on screen but the score kept and
// posted is the one at the end; the scene comes again with that score and the player on the board.
TEST_F(BubbleBustTest, ARoundFillsThePlayNeedKeepsPostsAndShowsItsScore) {
    Start();
    const std::string uid = AddFish("KoiRedLightbody", 5);
    Enter(uid);
    EXPECT_FALSE(Game().lastScoreText->gameObject()->activeSelf()) << "no last score on the first visit";
    Tap(Game().startBtn);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Pop(true)) << i;
    EXPECT_LT(Need().fill(), 1);
    EXPECT_EQ(Need().heartIcon->sprite(), MinigameUtility::emptyHeartSprite);
    const int wins = Played("WinSound");
    const std::string before = player().OwnedFish.get(uid)->TimeLastPlayed;
    ASSERT_TRUE(Pop(true));
    EXPECT_EQ(Need().fill(), 1);
    EXPECT_EQ(Need().heartIcon->sprite(), MinigameUtility::fullHeartSprite);
    EXPECT_EQ(Played("WinSound"), wins + 1);
    EXPECT_NE(player().OwnedFish.get(uid)->TimeLastPlayed, before);
    EXPECT_FALSE(Utility::NeedsPlayWellbeing(uid)) << "played just now";
    ASSERT_TRUE(Pop(true));
    EXPECT_EQ(Played("WinSound"), wins + 1) << "once a scene";

    ASSERT_TRUE(Until([&] { return RoundOver(); }, 120));
    const int kept = Game().currentScore();
    EXPECT_EQ(Game().timerText->text(), "00:00");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BubbleBustMinigame::LAST_SCORE_KEY, -1), kept);
    if (Pop(true, 1.5f)) {
        EXPECT_NE(Game().currentScore(), kept) << "a late pop shows";
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BubbleBustMinigame::LAST_SCORE_KEY, -1), kept);
    EndRound();

    EXPECT_TRUE(Game().startScreen->activeSelf());
    EXPECT_EQ(Game().lastScoreText->text(), std::to_string(kept));
    EXPECT_EQ(Posted("BubbleBust_Score"), kept);
    ASSERT_TRUE(BoardShows(1));
    EXPECT_EQ(Lines(), std::vector<std::string>{"You " + std::to_string(kept) + " #1"});
    EXPECT_EQ(Board().topScore->nameText->fontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(Board().topScore->background->sprite(), MinigameUtility::playerEntrySprite);
    EXPECT_FALSE(Board().dots->activeSelf());

    // Back to the chooser: the last score is forgotten, the fish's play time saved.
    Tap(Game().backBtn);
    ASSERT_TRUE(InScene(GameScenes::kMiniGameSelect));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(BubbleBustMinigame::LAST_SCORE_KEY));
    ASSERT_TRUE(Until([] { return !SaveSystem::IsSaving(); }));
    auto saved = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(saved && saved->fishDataList);
    auto fish = std::find_if(saved->fishDataList->begin(), saved->fishDataList->end(),
                             [&](const auto& f) { return f.Key == uid; });
    ASSERT_NE(fish, saved->fishDataList->end());
    EXPECT_EQ(fish->Value.TimeLastPlayed, player().OwnedFish.get(uid)->TimeLastPlayed);
}

TEST_F(BubbleBustTest, TheBoardsShowThePlayerAmongOthersAndOnlyFriendsAndAWorseRoundLeavesTheBest) {
    const std::string bo = backend->AddPlayer("Bodhi", {{"BubbleBust_Score", 500}});
    backend->AddPlayer("Ada", {{"BubbleBust_Score", 900}});
    backend->AddPlayer("Cyril", {{"BubbleBust_Score", 300}});
    backend->AddPlayer("Dee", {{"BubbleBust_Score", 100}});
    backend->AddPlayer("Eve", {{"BubbleBust_Score", 50}});
    Start();
    bool ready = false;
    backend->client()->UpdatePlayerStatistics(
        {{{"BubbleBust_Score", 400}}},
        [&](auto&) { backend->client()->AddFriend({bo}, [&](auto&) { ready = true; }, {}); }, {});
    ASSERT_TRUE(Until([&] { return ready; }));
    Enter();

    ASSERT_TRUE(BoardShows(5));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Ada 900 #1", "Bodhi 500 #2", "You 400 #3", "Cyril 300 #4", "Dee 100 #5"}));
    EXPECT_TRUE(Board().dots->activeSelf());
    EXPECT_FALSE(Game().leaderboard->globalBtn->interactable());
    EXPECT_TRUE(Game().leaderboard->friendsBtn->interactable());

    const int clicks = Played("click2");
    Tap(Game().leaderboard->friendsBtn);
    EXPECT_EQ(Played("click2"), clicks + 1);
    ASSERT_TRUE(BoardShows(2));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Bodhi 500 #1", "You 400 #2"}));
    EXPECT_TRUE(Game().leaderboard->globalBtn->interactable());
    EXPECT_FALSE(Game().leaderboard->friendsBtn->interactable());

    // One good pop, 20 points: below the best, which stays.
    engine::LogCapture log;
    Tap(Game().startBtn);
    ASSERT_TRUE(Pop(true));
    EndRound();
    EXPECT_TRUE(log.Contains("Score not submitted. Current high score: 400, New score: 20"));
    EXPECT_EQ(Posted("BubbleBust_Score"), 400);
    ASSERT_TRUE(BoardShows(5)) << "the reloaded scene asks the backend again";
    EXPECT_EQ(Lines()[2], "You 400 #3");
}

// Answers that come once their scene is gone find nothing to draw into, and a round's end whose
// scene was left reloads nothing.
TEST_F(BubbleBustTest, AnswersAfterTheSceneIsGoneDoNothing) {
    backend->AddPlayer("Ada", {{"BubbleBust_Score", 900}});
    Start();
    Enter();
    // The board asked as the scene started; the scene goes before the answers are read.
    Reload(1);
    ASSERT_TRUE(harness->LoadScene(GameScenes::kMiniGameSelect));
    StepSeconds(2);
    EXPECT_TRUE(engine::FindObjectsOfType<LeaderboardRow>(true).empty());

    // A round ends and its submission is still out when the player has gone back.
    Reload(2);
    Tap(Game().startBtn);
    ASSERT_TRUE(Pop(true));
    Game().GameOver();
    ASSERT_TRUE(harness->LoadScene(GameScenes::kMiniGameSelect));
    StepSeconds(5);
    EXPECT_EQ(Scene(), GameScenes::kMiniGameSelect);
    // The post is answered on the backend's own thread, however long a loaded machine takes.
    EXPECT_TRUE(Until([&] { return Posted("BubbleBust_Score") == 20; }, 30)) << Posted("BubbleBust_Score").value_or(-1);
}

// A guest sees the login prompt, cannot open the friends board, and posts nothing; the scene
// comes again half a second after the round.
TEST_F(BubbleBustTest, WithoutAFullLoginNothingIsPosted) {
    minigametest::WorldOptions guest;
    guest.fullLogin = false;
    Start(guest);
    Enter();
    EXPECT_TRUE(Board().loadingTxt->gameObject()->activeSelf());
    EXPECT_EQ(Board().loadingTxt->text(), MinigameUtility::kLoginPrompt);
    EXPECT_TRUE(Game().leaderboard->friendsBtn->interactable());
    EXPECT_FALSE(Game().leaderboard->globalBtn->interactable());
    Tap(Game().leaderboard->friendsBtn);
    EXPECT_EQ(MessageText(), MiniGameLeaderboard::kFriendsNeedLogin);
    CloseMessage();
    EXPECT_FALSE(Game().leaderboard->isShowingFriendsLeaderboard);

    Tap(Game().startBtn);
    ASSERT_TRUE(Pop(true));
    ASSERT_TRUE(Until([&] { return RoundOver(); }, 120));
    BubbleBustMinigame* ended = &Game();
    StepSeconds(0.45f);
    EXPECT_EQ(BubbleBustMinigame::Instance(), ended);
    StepSeconds(0.1f);
    Step();
    EXPECT_NE(BubbleBustMinigame::Instance(), ended);
    for (const auto& sent : backend->SentAs("UpdatePlayerStatistics"))
        EXPECT_EQ(sent.body.dump().find("BubbleBust_Score"), std::string::npos);
}

// However fast the frames come, a round spawns no more bubbles than the bound counts on.
TEST_F(BubbleBustTest, ARoundSpawnsNoMoreBubblesThanTheBoundAllows) {
    for (float frameTime : {1.0f / 60, 1.0f / 240}) {
        SCOPED_TRACE(frameTime);
        minigametest::WorldOptions o;
        o.frameTime = frameTime;
        Start(o);
        Reload(3);
        std::set<uint64_t> seen;
        Tap(Game().startBtn);
        while (!RoundOver()) {
            for (BubbleBustBubble* b : engine::FindObjectsOfType<BubbleBustBubble>()) seen.insert(b->GetInstanceID());
            Step();
        }
        EXPECT_LE(static_cast<int>(seen.size()), BubbleBustRules::MostBubbles(Game().rules.settings));
        EXPECT_GT(static_cast<int>(seen.size()), 200);
    }
}

}  // namespace
