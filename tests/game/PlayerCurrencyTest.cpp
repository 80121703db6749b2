// Coins and pearls: the balance rules, the counter and sound calls, and the pearl backend's say.

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "PlayerTestWorld.h"
#include "backend/client/Client.h"
#include "backend/client/Transport.h"
#include "backend/server/Service.h"
#include "engine/core/MainThread.h"
#include "game/Backend/GameBackend.h"

using playertest::World;

namespace {

// The backend's balance and its checks, answering in a later frame like the real client.
class FakePearls : public PearlBackend {
public:
    int balance = 0;
    bool refuseSpends = false;
    std::set<std::string> validTokens;  // ad reward tokens the server issued
    // Requests are noted when they are made, before any answer, so a test can tell a spend refused
    // by the player from one refused here.
    std::vector<std::string> calls;

    void SubtractUserVirtualCurrency(const std::string& currency, int amount, const std::string&,
                                     std::function<void(int)> ok, Error err) override {
        calls.push_back("subtract " + currency + " " + std::to_string(amount));
        // The callbacks are copied into the posted job because it runs in a later frame, after the
        // caller has returned.
        engine::MainThread::Post([this, amount, ok, err] {
            // The balance is checked when the answer runs, not when the call is made, so queued
            // spends are judged in turn: from 50, a spend of 30 leaves 20 and a following spend of
            // 20 leaves 0.
            if (refuseSpends || balance < amount) return err("Insufficient funds");
            balance -= amount;
            ok(balance);
        });
    }
    void GrantPearls(const std::string& reason, const std::string& proof, int amount, std::function<void(int)> ok,
                     Error err) override {
        calls.push_back("grant " + reason + " " + std::to_string(amount));
        engine::MainThread::Post([this, reason, proof, amount, ok, err] {
            // Erasing returns how many tokens were removed, so the check also uses the token up: a
            // second claim with it finds nothing and is refused. Any reason but AdReward is
            // refused before the token is touched.
            if (reason != "AdReward" || !validTokens.erase(proof)) return err("Claim refused");
            balance += amount;
            ok(balance);
        });
    }
};

// One recorded counter call. An empty flash means the text changed without a flash, and an empty
// end means the counter returns to its own colour.
struct Counter {
    std::string counter, text;
    std::optional<engine::Color> flash, end;
};

class PlayerCurrencyTest : public ::testing::Test {
protected:
    // The player reaches the backend, the sounds and the counter through hooks, so replacing these
    // three lets the tests record each effect without an interface.
    void SetUp() override {
        world_ = std::make_unique<World>();
        p().hooks.pearls = &pearls_;
        p().hooks.playSound = [this](const std::string& clip, float, float) { sounds_.push_back(clip); };
        p().hooks.counter = [this](const std::string& c, const std::string& t, std::optional<engine::Color> f,
                                   std::optional<engine::Color> e) { counters_.push_back({c, t, f, e}); };
    }
    Player& p() { return *world_->player; }
    std::unique_ptr<World> world_;
    FakePearls pearls_;
    std::vector<std::string> sounds_;
    std::vector<Counter> counters_;
};

}  // namespace

TEST_F(PlayerCurrencyTest, CoinsAreNeverSpentBelowZero) {
    struct Case {
        int balance, spend;
        bool spent;
    };
    // Spending the whole balance is allowed and one coin more is not. Spending 0 passes even so,
    // with its sound and counter call.
    for (const Case c : {Case{100, 100, true}, Case{100, 101, false}, Case{100, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.spend));
        sounds_.clear();
        counters_.clear();
        p().Coins = c.balance;
        engine::LogCapture log;
        p().SpendMoney(c.spend);
        EXPECT_EQ(p().Coins, c.spent ? c.balance - c.spend : c.balance);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Not enough money to spend"), !c.spent);
        // A refused spend leaves no trace but the warning: no sound and no counter call.
        EXPECT_EQ(sounds_.size(), c.spent ? 1u : 0u);
        ASSERT_EQ(counters_.size(), c.spent ? 1u : 0u);
        if (c.spent) {
            EXPECT_EQ(counters_[0].flash, Player::kSpendColor);
            EXPECT_EQ(counters_[0].end, engine::Color(0, 0, 0, 1));
        }
    }
    p().Coins = 5;
    // 5 + (-10) gives -5, because the check against the balance belongs to SpendMoney alone. The
    // counter still flashes in the gain colour.
    p().AddMoney(-10);  // adding never refuses
    EXPECT_EQ(p().Coins, -5);
    EXPECT_EQ(counters_.back().flash, Player::kGainColor);
    EXPECT_FALSE(counters_.back().end);  // back to the counter's own colour
    EXPECT_FALSE(world_->TakeSave());
}

TEST_F(PlayerCurrencyTest, TheCoinAchievementNeedsOneHundredThousand) {
    p().Coins = 99999;
    // Adding 0 still runs the achievement check, so this shows that 99999 is not enough; one more
    // coin reaches 100000 and unlocks it.
    p().AddMoney(0);
    EXPECT_FALSE(p().HasAchievement("REEF_BARON"));
    p().AddMoney(1);
    EXPECT_TRUE(p().HasAchievement("REEF_BARON"));
}

TEST_F(PlayerCurrencyTest, ARefusedPearlSpendGrantsNothing) {
    pearls_.balance = 50;
    p().Pearls = 50;
    pearls_.refuseSpends = true;
    bool granted = false, refused = false;
    engine::LogCapture log;
    // True means the request was sent, since 30 fits in the 50 held. Whether the pearls are really
    // spent is known when one of the two callbacks runs.
    EXPECT_TRUE(p().SpendPearls(30, [&] { granted = true; }, [&] { refused = true; }));
    world_->harness.StepFrames(2);
    EXPECT_FALSE(granted);
    EXPECT_TRUE(refused);
    EXPECT_EQ(p().Pearls, 50);
    // A refusal must release the reserved amount too, or later spends would be measured against
    // too small a balance.
    EXPECT_EQ(p().PearlsInFlight(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to spend Pearls: Insufficient funds"));
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(PlayerCurrencyTest, AnAcceptedSpendShowsOnlyOnceTheBackendAnswers) {
    pearls_.balance = 50;
    p().Pearls = 50;
    bool granted = false;
    engine::LogCapture log;
    EXPECT_TRUE(p().SpendPearls(30, [&] { granted = true; }));
    EXPECT_EQ(p().Pearls, 50);  // not yet
    EXPECT_FALSE(granted);
    EXPECT_TRUE(counters_.empty());
    // The 30 in flight are spoken for: a second spend of 30 cannot pass on the old balance.
    EXPECT_FALSE(p().SpendPearls(30, [] { FAIL() << "granted twice"; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not enough Pearls to spend"));
    // With 30 of the 50 reserved, 20 are free, so this spend fits exactly.
    EXPECT_TRUE(p().SpendPearls(20));
    world_->harness.StepFrames(2);
    EXPECT_TRUE(granted);
    // Both answers have arrived: 50 - 30 - 20 = 0, the same on both sides.
    EXPECT_EQ(p().Pearls, 0);
    EXPECT_EQ(pearls_.balance, 0);
    EXPECT_TRUE(log.Contains("Successfully spent 30 Pearls. New balance: 20"));
    EXPECT_EQ(sounds_, (std::vector<std::string>{"money", "money"}));
    ASSERT_EQ(counters_.size(), 2u);
    EXPECT_EQ(counters_[0].flash, Player::kSpendColor);
    // The refused second spend of 30 is missing here because it was turned down before reaching
    // the backend.
    EXPECT_EQ(pearls_.calls, (std::vector<std::string>{"subtract PL 30", "subtract PL 20"}));
}

// Unlike a spend, a grant is shown before the backend answers and is taken back if the claim is
// refused.
TEST_F(PlayerCurrencyTest, PearlGrantsGoThroughTheServersCheck) {
    struct Case {
        const char* what;
        const char* reason;
        const char* token;
        bool kept;
    };
    const Case cases[] = {
        {"a reward the ad service issued", "AdReward", "token-1", true},
        {"the same reward claimed again", "AdReward", "token-1", false},
        {"a made-up reward", "AdReward", "forged", false},
    };
    // The token is set once, outside the loop, because the second case depends on the first having
    // used it up.
    pearls_.validTokens = {"token-1"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p().Pearls = 10;
        counters_.clear();
        engine::LogCapture log;
        p().AddPearls(5, {c.reason, c.token});
        EXPECT_EQ(p().Pearls, 15);  // shown at once
        ASSERT_FALSE(counters_.empty());
        EXPECT_EQ(counters_[0].flash, Player::kGainColor);
        world_->harness.StepFrames(2);
        // The fake starts from 0 and answers 5 to the accepted claim, yet the player stays at 15:
        // the mirror keeps its own sum and does not copy the answer. A refusal takes the 5 off
        // again, back to 10.
        EXPECT_EQ(p().Pearls, c.kept ? 15 : 10);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Failed to add Pearls: Claim refused"), !c.kept);
        if (!c.kept) {
            // The correction rewrites the counter without a flash, so it does not look like a gain
            // or a spend.
            EXPECT_EQ(counters_.back().text, "10");
            EXPECT_FALSE(counters_.back().flash);
        }
    }
}

TEST_F(PlayerCurrencyTest, LoadingARecordLeavesPearlsAlone) {
    p().Pearls = 42;
    auto record = std::make_shared<PlayerData>(p(), true);
    // A pearl count in the record must not win over the balance in memory.
    record->pearls = 999;
    p().LoadPlayerData(record);
    EXPECT_EQ(p().Pearls, 42);
}

// The same rules against the real backend service, embedded in the process.
TEST(PlayerPearlsOnTheBackendTest, TheServiceDecidesWhatIsSpentAndGranted) {
    World w;
    backend::ServiceConfig config;
    config.databasePath = (w.harness.dataFolder() / "backend.sqlite").string();
    config.initialPearls = 30;
    // The ad has no length here, so the test claims its reward without waiting.
    config.adRewardLength = std::chrono::seconds(0);
    auto transport = std::make_shared<backend::EmbeddedTransport>(config);
    // Answers are posted to the main thread, so the callbacks run while a frame is stepped and not
    // on a thread of the transport.
    backend::Client client("", transport, [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
    // Alternates between letting the service work and stepping a frame, since an answer needs both
    // to arrive. The limit of 600 rounds turns a lost answer into a failed check instead of an
    // endless loop.
    auto settle = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            transport->WaitIdle(std::chrono::milliseconds(50));
            w.harness.StepFrames(1);
        }
        return done();
    };
    bool loggedIn = false;
    client.LoginWithCustomID({"device-pearls", true}, [&](const backend::LoginResult&) { loggedIn = true; },
                             [](const backend::PlayFabError& e) { FAIL() << e.ErrorMessage; });
    ASSERT_TRUE(settle([&] { return loggedIn; }));

    GameBackend::SetClient(&client);  // until the engine ends
    Player& p = *w.player;
    p.hooks.pearls = GameBackend::Pearls();
    p.Pearls = 100;  // a stale mirror: the service holds 30
    bool granted = false, refused = false;
    // The player's own check passes, 50 of 100, so the refusal has to come from the service, which
    // holds 30.
    ASSERT_TRUE(p.SpendPearls(50, [&] { granted = true; }, [&] { refused = true; }));
    ASSERT_TRUE(settle([&] { return granted || refused; }));
    EXPECT_FALSE(granted);
    EXPECT_EQ(p.Pearls, 100);

    granted = false;
    ASSERT_TRUE(p.SpendPearls(20, [&] { granted = true; }));
    ASSERT_TRUE(settle([&] { return granted; }));
    // The mirror drops by the amount spent, 100 - 20 = 80, though the service now holds 10.
    EXPECT_EQ(p.Pearls, 80);

    // The reward's token is the one the service issued as the ad started.
    std::string token;
    client.StartRewardedAd([&](const backend::StartRewardedAdResult& r) { token = r.Token; },
                           [](const backend::PlayFabError& e) { FAIL() << e.ErrorMessage; });
    ASSERT_TRUE(settle([&] { return !token.empty(); }));
    struct Case {
        std::string token;
        int pearlsAfter;
    };
    // The invented token ends back at 80, the issued one gives 80 + 10 = 90, and claiming it again
    // changes nothing.
    for (const Case& c : {Case{"invented", 80}, Case{token, 90}, Case{token, 90}}) {
        SCOPED_TRACE(c.token);
        engine::LogCapture log;
        p.AddPearls(10, {"AdReward", c.token});
        // Accepted and refused claims both log a line with this word, so it marks the end of
        // either. The capture is new in each round, so an earlier line cannot end the wait too
        // soon.
        ASSERT_TRUE(settle([&] { return log.Contains("Pearls"); }));
        EXPECT_EQ(p.Pearls, c.pearlsAfter);
    }
}

// The embedded service knows the game's pearl decorations from the decoration table, so a sold one
// is refunded (once) and any other name is not.
TEST(PlayerPearlsOnTheBackendTest, APearlDecorationBoughtAndSavedIsRefundedOnceWhenSold) {
    const auto prices = GameBackend::PearlDecorationPrices();
    struct Price {
        const char* name;
        int64_t pearls;  // 0: not sold for pearls
    };
    // The lookup needs the full name with its colour: CastlePearls alone has no price, and neither
    // do decorations that are not sold for pearls.
    for (const Price& c : {Price{"CastlePearlsBlue", 200}, Price{"AnchorPearlsGrey", 450},
                           Price{"EasterHeadPearlsRainbow", 400}, Price{"GrassSmPearlsYellow", 50},
                           Price{"CastleWhite", 0}, Price{"ShadowSmSand", 0}, Price{"CastlePearls", 0}}) {
        SCOPED_TRACE(c.name);
        auto it = prices.find(c.name);
        EXPECT_EQ(it == prices.end() ? 0 : it->second, c.pearls);
    }

    World w;
    // The game's own settings; only the starting pearls are the test's.
    backend::ClientSettings settings = GameBackend::Settings("", "", w.harness.dataFolder());
    settings.Embedded.initialPearls = 300;
    backend::Client client(settings, [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
    auto settle = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            client.WaitForPending(std::chrono::milliseconds(50));
            w.harness.StepFrames(1);
        }
        return done();
    };
    bool loggedIn = false;
    client.LoginWithCustomID({"device-decorations", true}, [&](const backend::LoginResult&) { loggedIn = true; },
                             [](const backend::PlayFabError& e) { FAIL() << e.ErrorMessage; });
    ASSERT_TRUE(settle([&] { return loggedIn; }));
    GameBackend::SetClient(&client);
    SaveSystem::Services services;
    // Worker jobs and delays run at once on the calling thread, so a save adds no threads or
    // waiting of its own.
    services.runOnWorker = [](std::function<void()> job) { job(); };
    services.delayRealtime = [](double, std::function<void()> job) { job(); };
    SaveSystem::Configure(std::move(services), {}, GameBackend::Saves());
    Player& p = *w.player;
    p.hooks.pearls = GameBackend::Pearls();
    p.Pearls = 300;
    auto saveToCloud = [&] {
        // Empty until the save finishes, which keeps a save that is still running apart from one
        // that ended in failure.
        std::optional<bool> saved;
        SaveSystem::SaveCloudPlayerAsync(p).ContinueWith([&](const engine::Task<bool>& t) { saved = t.Result(); });
        return settle([&] { return saved.has_value(); }) && *saved;
    };

    // Bought (named, as the shop names it) and placed (a castle for pearls, and a name the table does
    // not sell), saved, then sold.
    bool bought = false;
    ASSERT_TRUE(p.SpendPearls(
        200, [&] { bought = true; }, {}, "CastlePearlsBlue"));
    ASSERT_TRUE(settle([&] { return bought; }));
    // The refund is later claimed by the id given here, not by the decoration's name.
    p.AddDecoration("dec-castle", "CastlePearlsBlue", 0, {1, 2, 0}, 3, 1);
    p.AddDecoration("dec-invented", "CastlePearlsPlaid", 0, {2, 2, 0}, 4, 1);
    ASSERT_TRUE(saveToCloud());
    p.PlacedDecs.erase("dec-castle");
    p.PlacedDecs.erase("dec-invented");
    // The service has now seen the decorations in one save and missing from the next, which is the
    // state in which the sales below are claimed.
    ASSERT_TRUE(saveToCloud());

    struct Sale {
        const char* what;
        const char* uid;
        int pearls;
        int pearlsAfter;
    };
    // 300 - 200 left 100 after the purchase, and the first sale adds 150 for 250. The other two
    // are shown at 400 for a moment and then fall back to 250.
    for (const Sale& c : {Sale{"the pearl castle", "dec-castle", 150, 250}, Sale{"the castle again", "dec-castle", 150, 250},
                          Sale{"a name not sold for pearls", "dec-invented", 150, 250}}) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        p.AddPearls(c.pearls, {"DecorationSale", c.uid});
        ASSERT_TRUE(settle([&] { return log.Contains("Pearls"); }));
        EXPECT_EQ(p.Pearls, c.pearlsAfter);
    }
    bool checked = false;
    // Asks the service for its own balance, since the player's mirror could show 250 while the two
    // disagree.
    client.GetUserInventory({}, [&](const backend::GetUserInventoryResult& r) {
        EXPECT_EQ(r.VirtualCurrency.at("PL"), 250);
        checked = true;
    }, [](const backend::PlayFabError& e) { FAIL() << e.ErrorMessage; });
    EXPECT_TRUE(settle([&] { return checked; }));
    // The client is a local of this test, so the shared pointer to it is cleared before it is
    // destroyed.
    GameBackend::SetClient(nullptr);
}
