// Loading a save record into the player state, the new game, and friends' feedings.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Utils/Helpers/Utility.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class FeedBackend : public SaveBackend {
public:
    UserData data;
    std::vector<std::string> deleted;
    bool IsClientLoggedIn() const override { return false; }  // saves stay local
    // Answers before returning, so a test can check the result without stepping or draining
    // anything.
    void GetUserData(std::function<void(const UserData&)> onSuccess, Error) override { onSuccess(data); }
    void UpdateUserData(std::map<std::string, std::optional<std::string>> d, std::function<void()> onSuccess, Error) override {
        // An entry without a value is a request to delete its key. Those keys are noted and
        // removed; entries that carry a value are ignored here.
        for (const auto& [k, v] : d)
            if (!v) deleted.push_back(k), data.erase(k);
        onSuccess();
    }
};

class PlayerDataLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::MainThread::MarkCurrent();
        // The process id and the test's name keep the folders of tests running side by side apart.
        // What an earlier run left behind is removed before use.
        dir_ = fs::temp_directory_path() / ("player-load-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        SaveSystem::ResetForTests();
        SaveSystem::Services services;
        // Worker jobs and delays run at once on this thread, so file writes are finished when the
        // call that caused them returns.
        services.runOnWorker = [](std::function<void()> job) { job(); };
        services.delayRealtime = [](double, std::function<void()> job) { job(); };
        SaveSystem::Configure(std::move(services), {}, nullptr);
        SaveSystem::Initialize(dir_);
        player_.loadHooks.backend = &backend_;
        // Counts how often the player announces loaded data; the tests use it to tell one load
        // from a load followed by a new game.
        token_ = player_.OnDataLoaded.Subscribe([this] { ++loadedEvents_; });
    }
    void TearDown() override {
        engine::MainThread::Drain();
        // What that posted (a queued save's turn) goes as at an engine's end, not with the program.
        engine::MainThread::DropAll();
        SaveSystem::ResetForTests();
        fs::remove_all(dir_);
        engine::Log::SetQuiet(false);
    }
    // A complete record that loads without error. Each test changes the one part it is about.
    std::shared_ptr<PlayerData> NewGame() { return std::make_shared<PlayerData>(Player(), true); }

    fs::path dir_;
    FeedBackend backend_;
    Player player_;
    engine::Event<>::Token token_ = 0;
    int loadedEvents_ = 0;
};

}  // namespace

TEST_F(PlayerDataLoadTest, LoadingARecordFollowsItsMembers) {
    // A case alters a fresh record and then looks at the loaded player. An absent list and an
    // empty one are separate cases because they can mean different things: absent backgrounds
    // bring back the start table, while empty ones stay empty.
    struct Case {
        const char* what;
        void (*change)(PlayerData&);
        void (*check)(const Player&);
    };
    const Case cases[] = {
        {"no first-time list: every key still to come", [](PlayerData& d) { d.firstTimeActionsList.reset(); },
         [](const Player& p) {
             // Without a list, the keys are filled in from the full set and each is marked as
             // still to come.
             EXPECT_EQ(p.FirstTimeActions.size(), FirstTimeActionKeys::All().size());
             for (const auto& [k, v] : p.FirstTimeActions) EXPECT_TRUE(v) << k;
         }},
        {"empty first-time list: the same", [](PlayerData& d) { d.firstTimeActionsList.emplace(); },
         [](const Player& p) { EXPECT_EQ(p.FirstTimeActions.size(), 45u); }},
        {"one pair: exactly that pair",
         [](PlayerData& d) { d.firstTimeActionsList = std::vector<PlayerData::FirstTimeActionKeyValuePair>{{"FirstTimeFishing", false}}; },
         [](const Player& p) {
             // A list with even one pair is taken as it stands, and the missing keys are not
             // added.
             ASSERT_EQ(p.FirstTimeActions.size(), 1u);
             EXPECT_FALSE(p.FirstTimeActions.at("FirstTimeFishing"));
         }},
        {"river always owned", [](PlayerData& d) { d.purchasedLocations = std::vector<std::string>{"lake"}; },
         [](const Player& p) { EXPECT_TRUE(p.purchasedLocations.contains("river") && p.purchasedLocations.contains("lake")); }},
        {"missing backgrounds: the start table", [](PlayerData& d) { d.backgroundDataList.reset(); },
         [](const Player& p) { EXPECT_EQ(p.Backgrounds.size(), Config::BackgroundsInitDict().size()); }},
        {"empty backgrounds: none", [](PlayerData& d) { d.backgroundDataList.emplace(); },
         [](const Player& p) { EXPECT_TRUE(p.Backgrounds.empty()); }},
        {"unreadable boost: none", [](PlayerData& d) { d.breedingBoostEndTime = "soon"; },
         [](const Player& p) { EXPECT_FALSE(p.BreedingBoostEndTime); }},
        {"readable boost", [](PlayerData& d) { d.breedingBoostEndTime = "2025-01-02T06:04:05.1234567+02:00"; },
         [](const Player& p) {
             ASSERT_TRUE(p.BreedingBoostEndTime);
             // The stored time is two hours ahead of UTC, so 06:04:05 becomes 04:04:05Z with its
             // fraction intact.
             EXPECT_EQ(Utility::FormatDateForStorage(p.BreedingBoostEndTime->ToUniversalTime()), "2025-01-02T04:04:05.1234567Z");
         }},
        {"no look or rod: the ones held before stay",
         [](PlayerData& d) {
             d.characterCustomization.reset();
             d.rodConfig.reset();
         },
         [](const Player& p) {
             // The record held no look and no rod, so the values set just before the load must
             // still be there.
             EXPECT_EQ(p.CurrentCustomization.TopName, "HeldTop");
             EXPECT_EQ(std::get<0>(p.GetRodConfiguration()), "Held Grip");
         }},
        {"bred species come back", [](PlayerData& d) { d.bredSpeciesList = std::vector<std::string>{"Goldfish"}; },
         [](const Player& p) { EXPECT_TRUE(p.BredSpecies.contains("Goldfish")); }},
        {"a new game's worn clothes become owned", [](PlayerData&) {},
         [](const Player& p) { EXPECT_TRUE(p.PurchasedTops.contains("BasicTop") && p.PurchasedHeads.contains("BasicHead")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same player goes through all the cases, so the look, the rod and the pearls are set
        // again before each load and nothing carries over from the last one.
        player_.CurrentCustomization.TopName = "HeldTop";
        player_.SetRodConfiguration("Held Grip", "Held Blank", "Held Tackle");
        player_.Pearls = 77;
        auto d = NewGame();
        c.change(*d);
        loadedEvents_ = 0;
        player_.LoadPlayerData(d);
        // One event means that the load succeeded the first time and did not fall back to a new
        // game.
        EXPECT_EQ(loadedEvents_, 1);
        EXPECT_EQ(player_.Coins, 200);
        EXPECT_EQ(player_.Pearls, 77);  // the balance lives in the backend
        c.check(player_);
    }
}

TEST_F(PlayerDataLoadTest, AFailedLoadKeepsTheStoredCopyAndStartsOneNewGame) {
    Player stored;
    stored.OwnedTanks.emplace(0, Config::TankData("Seabed", "Old"));
    stored.Coins = 999;
    // Writes the stored copy straight to disk with coins of 999, so it can be told from the new
    // game's 200.
    engine::WriteFileAtomically(dir_ / "player.save", PlayerData(stored, false).ToBinary());
    auto d = NewGame();
    d->coins = 999;
    d->purchasedLocations.reset();  // fails the load
    LogCapture log;
    player_.LoadPlayerData(d);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ZOK: Error loading player data: "));
    EXPECT_TRUE(log.Contains("ZOK: Loading defaults due to error"));
    EXPECT_EQ(player_.Coins, 200);
    EXPECT_EQ(loadedEvents_, 2);  // the inner load and the new game's own
    // Reads the set-aside file back through the normal parser, which shows that the player's old
    // save is still whole and not just present.
    auto kept = PlayerData::FromBinary([&] {
        std::ifstream in(dir_ / "player.save.bad-1", std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
    }());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->coins, 999);
    // The new game has taken the usual place on disk, next to the copy that was set aside.
    EXPECT_EQ(SaveSystem::LoadLocalPlayer()->coins, 200);  // the new game's save
}

TEST_F(PlayerDataLoadTest, ANewGameThatCannotLoadIsNotRetriedForever) {
    // This handler throws whenever loaded data is announced, so the new game fails in the same way
    // as a damaged record would.
    player_.OnDataLoaded.Subscribe([] { throw std::runtime_error("tank builder failed"); });
    LogCapture log;
    player_.LoadDefaults();
    // Exactly one call: the failure inside the new game must not start another one, which would
    // fail again without end.
    EXPECT_EQ(log.Count("ZOK: === LOAD DEFAULTS CALLED ==="), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ZOK: The new game could not be loaded either; not trying again"));
}

TEST_F(PlayerDataLoadTest, FriendsFeedingsAreAppliedInOrderAndBadOnesSkipped) {
    player_.OwnedTanks.emplace(0, Config::TankData());
    // Fish a and b are reached by the records for tank 1 and fish c by those for tank 2.
    player_.OwnedFish.emplace("a", Config::OwnedFishData(1, 0, "GoldfishRedStriped", "A", "old", "", "", false));
    player_.OwnedFish.emplace("b", Config::OwnedFishData(1, 0, "GoldfishRedStriped", "B", "old", "", "", false));
    player_.OwnedFish.emplace("c", Config::OwnedFishData(2, 0, "GoldfishRedStriped", "C", "old", "", "", false));
    // Two of the records cannot be read: the second is not JSON and the fifth has no valid time.
    // The fifth also comes after a good record for the same tank and must not disturb what that
    // one set.
    backend_.data = {
        {"FishFed_1", R"({"FeederId":"f1","TankNumber":1,"TimeStamp":"2025-01-02T03:04:05.0000000Z"})"},
        {"FishFed_2", "{not json"},
        {"FishFed_3", R"({"FeederId":"f2","TankNumber":1,"TimeStamp":"2025-01-03T03:04:05.0000000+01:00"})"},
        {"FishFed_4", R"({"FeederId":"f3","TankNumber":2,"TimeStamp":"9999-01-01T00:00:00.0000000Z"})"},
        {"FishFed_5", R"({"FeederId":"f3","TankNumber":2,"TimeStamp":"whenever"})"},
        {"Other", "kept"},
    };
    // Fixes the clock so that the time put in place of the one in the year 9999 is known in
    // advance.
    DateTime::SetNowForTests(DateTime(2025, 6, 1, 12, 0, 0, DateTimeKind::Utc));
    LogCapture log;
    player_.CheckPendingFishFeeding();
    DateTime::SetNowForTests(std::nullopt);
    // The text is stored as the feeder sent it, with its +01:00 offset, and is not rewritten to
    // UTC.
    EXPECT_EQ(player_.OwnedFish.at("a").TimeLastFed, "2025-01-03T03:04:05.0000000+01:00");  // the later record wins
    EXPECT_EQ(player_.OwnedFish.at("b").TimeLastFed, "2025-01-03T03:04:05.0000000+01:00");
    EXPECT_EQ(player_.OwnedFish.at("c").TimeLastFed, "2025-06-01T12:00:00.0000000Z");  // a future time counts as now
    // Unreadable records are deleted along with the applied ones, so they do not come back at the
    // next check. Keys that are not feedings are left alone.
    EXPECT_EQ(backend_.deleted, (std::vector<std::string>{"FishFed_1", "FishFed_2", "FishFed_3", "FishFed_4", "FishFed_5"}));
    EXPECT_EQ(log.Count("Skipping unreadable feeding record"), 2u);
    EXPECT_TRUE(backend_.data.count("Other"));
}
