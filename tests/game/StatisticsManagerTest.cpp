// The statistics upload: what is sent, when, and the completion's rounding.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestHarness.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/Save/Player.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Utils/Helpers/Utility.h"
#include "StartupTestSupport.h"

namespace {

using Stats = std::vector<std::pair<std::string, int>>;

// Fixture with a connected backend, a logged-in client and a small player state whose values the
// tests compare with the statistics sent. Its members are built in declaration order, so the
// backend and the engine harness exist before the Player component is created.
class StatisticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The client has to be connected before LogIn uses it.
        backend.Connect();
        LogIn();
        player.OwnedTanks.emplace(0, Config::TankData("Seabed", "My First Tank"));
        player.OwnedTanks.emplace(1, Config::TankData("Ship", "Two"));
        // Three fish of two types: TotalFish counts the fish, so the second GoldfishRedStriped
        // still adds one.
        player.OwnedFish.emplace("a", Config::OwnedFishData(0, 50, "GoldfishRedStriped", "A", "", "", "", false));
        player.OwnedFish.emplace("b", Config::OwnedFishData(0, 50, "GoldfishRedStriped", "B", "", "", "", false));
        player.OwnedFish.emplace("c", Config::OwnedFishData(1, 50, "GuppyBlue", "C", "", "", "", false));
        player.FishCollectionStates.emplace("GoldfishRedStriped", Config::FishCollectionData(Config::FishCollectionState::Owned, "river"));
        // Seen is not Owned, so this entry does not count in SpeciesCollected, which the upload
        // test expects to be 1.
        player.FishCollectionStates.emplace("GuppyBlue", Config::FishCollectionData(Config::FishCollectionState::Seen, "river"));
        player.Coins = 1500;
        player.Pearls = 12;
    }
    void TearDown() override {
        backend.Disconnect();
        engine::Log::SetQuiet(false);
    }
    // Steps frames until the login callback has set the flag. The callback captures a local by
    // reference, so the wait must end inside this method.
    void LogIn() {
        bool in = false;
        backend.client()->LoginWithCustomID({"d1", true}, [&](const backend::LoginResult&) { in = true; }, {});
        ASSERT_TRUE(startuptest::StepUntil(harness, [&] { return in; }, 10));
        // Drops the login call from the record, so tests can count sent calls from zero.
        backend.sent.clear();
    }
    // The statistics sent, each as (name, value) pairs in the order sent.
    std::vector<Stats> Sent() {
        // Each upload becomes one entry. A body without a Statistics array still gives an entry,
        // an empty one, so the size of the result is the number of uploads.
        std::vector<Stats> out;
        for (const auto& s : backend.SentAs("UpdatePlayerStatistics")) {
            Stats stats;
            for (const auto& u : s.body.value("Statistics", nlohmann::json::array()))
                stats.emplace_back(u.value("StatisticName", ""), u.value("Value", 0));
            out.push_back(stats);
        }
        return out;
    }
    // Steps until the calls sent so far have their answers.
    void Settle() {
        // The wait comes first, for at most 30000 ms, and the frame after it, so that what the
        // answers trigger, such as the log line, can be checked.
        backend.client()->WaitForPending(std::chrono::milliseconds(30000));
        harness.StepFrames(1);
    }

    startuptest::EmbeddedBackend backend;
    engine::TestHarness harness;
    // The live player state, as the start scene holds it.
    Player& player = *engine::GameObject::Create("GameServices")->AddComponent<Player>();
};

TEST_F(StatisticsManagerTest, SendsTheSixValuesReadAtThatMoment) {
    StatisticsManager* stats = StatisticsManager::Instance();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->gameObject()->name(), "StatisticsManager");
    player.Coins = 1750;  // changed since any save
    engine::LogCapture log;
    stats->SaveCurrentGameState();
    Settle();
    // 200.0 is two fish types at 100 percent each, shared out over all types. With 40 types it
    // would be 5. nearbyint rounds halves to even by default, like RoundCompletion.
    const int completion = int(std::nearbyint(200.0 / Utility::GetTotalFishTypes()));
    // Fatal on purpose: the next check indexes the first upload, which must exist.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (Stats{{"TotalTanks", 2}, {"TotalFish", 3}, {"SpeciesCollected", 1},
                                {"CollectionCompletion", completion}, {"Coins", 1750}, {"Pearls", 12}}));
    EXPECT_TRUE(log.Contains("Successfully saved all statistics"));
}

TEST_F(StatisticsManagerTest, CompletionRoundsHalvesToEven) {
    // 12.5 goes down to 12 and 13.5 up to 14, both to the even neighbour; rounding halves up would
    // give 13 for the first.
    for (auto [percent, sent] : {std::pair{12.5, 12}, {13.5, 14}, {33.3, 33}, {0.0, 0}, {99.5, 100}})
        EXPECT_EQ(StatisticsManager::RoundCompletion(percent), sent) << percent;
}

TEST_F(StatisticsManagerTest, QuitSendsForEveryLoginPauseOnlyForAFullOne) {
    StatisticsManager* stats = StatisticsManager::Instance();
    auto* auth = engine::GameObject::Create("Auth")->AddComponent<PlayFabAuthManager>();
    auth->SetEnabled(false);  // holds the login state without running the start-up road
    harness.engine().SendApplicationPause(true);  // guest
    harness.engine().SendApplicationPause(false);
    harness.StepFrames(1);
    EXPECT_TRUE(Sent().empty());

    auth->isFullyAuthenticated = true;
    harness.engine().SendApplicationPause(true);
    harness.StepFrames(1);
    EXPECT_EQ(Sent().size(), 1u);
    harness.engine().SendApplicationPause(false);  // coming back sends nothing
    harness.StepFrames(1);
    EXPECT_EQ(Sent().size(), 1u);

    // Back to a login that is not full: the pause above sent nothing in this state, yet quitting
    // must send, which takes the total from one to two.
    auth->isFullyAuthenticated = false;
    stats->OnApplicationQuit();
    harness.StepFrames(1);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(StatisticsManagerTest, NothingSentWithoutPlayerOrLogin) {
    StatisticsManager* stats = StatisticsManager::Instance();
    backend.client()->ForgetAllCredentials();
    stats->SaveCurrentGameState();
    LogIn();
    // From here on the fixture's player reference no longer names a live component and must not be
    // used.
    engine::DestroyImmediate(player.gameObject());
    ASSERT_FALSE(Player::Instance());
    stats->SaveCurrentGameState();
    Settle();
    EXPECT_TRUE(backend.sent.empty());
}

TEST_F(StatisticsManagerTest, ErrorIsLoggedAndNotRetried) {
    backend.SetReachable(false);
    engine::LogCapture log;
    StatisticsManager::Instance()->SaveCurrentGameState();
    Settle();
    // Extra frames give a retry the chance to show itself; the count of one below includes the
    // failed attempt.
    harness.StepFrames(3);
    EXPECT_TRUE(log.Contains("Failed to save statistics: Could not reach the backend"));
    EXPECT_EQ(backend.sent.size(), 1u);
}

}  // namespace
