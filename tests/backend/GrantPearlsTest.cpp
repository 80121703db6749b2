// Pearls granted by the server for a claim it can check, instead of a raw add from the client: a
// watched ad's token that the server issued, or a pearl decoration it recorded bought that the
// saved record shows sold.
#include "BackendHarness.h"

namespace backend::testing {
namespace {

using nlohmann::json;

json Save(std::initializer_list<std::pair<const char*, const char*>> decorations) {
  json list = json::array();
  for (const auto& [uid, name] : decorations) list.push_back({{"Key", uid}, {"Value", {{"DecName", name}}}});
  return {{"coins", 5}, {"decDataList", list}};
}

class GrantPearlsTest : public BackendTest {
 protected:
  void Configure(ServiceConfig& c) override {
    c.initialPearls = 550;
    c.adRewardLength = std::chrono::seconds(0);
    c.adRewardsPerDay = 3;
    c.pearlDecorationPrices = {{"CastlePearlsBlue", 200}, {"KelpSmPearlsRed", 150}, {"GrassSmPearlsRed", 50},
                               {"KelpTallPearlsRed", 250}};
  }
  static int64_t Balance(Player& p) {
    auto r = p.Run(&Client::GetUserInventory, GetUserInventoryRequest{});
    return r.ok ? r.ok->VirtualCurrency.at("PL") : -1;
  }
  // Through the client's own call, as the pearl window makes it.
  static std::string StartAd(Player& p) {
    // Shared with the callbacks, so that an answer later than the wait lands in live state.
    struct State {
      Outcome<StartRewardedAdResult> out;
      bool done = false;
    };
    auto state = std::make_shared<State>();
    p.client().StartRewardedAd(
        [state](const StartRewardedAdResult& r) {
          state->out.ok = r;
          state->done = true;
        },
        [state](const PlayFabError& e) {
          state->out.error = e;
          state->done = true;
        });
    EXPECT_TRUE(p.Pump([&] { return state->done; }));
    EXPECT_TRUE(state->out.ok);
    return state->out.ok ? state->out.ok->Token : std::string();
  }
};
AQUARIUM_BACKEND_TESTS(GrantPearlsTest);

TEST_P(GrantPearlsTest, OnlyIssuedAdTokensAndSoldPearlDecorationsGrantAndEachOnce) {
  auto ann = NewPlayer();
  auto bob = NewPlayer();
  ann->Join("device-ann", "Ann");
  bob->Join("device-bob", "Bob");
  // Bought: a castle and a grass, named, and something the server is not told of (a speed-up).
  auto spend = [&](int amount, const std::string& item) {
    return ann->Run(&Client::SubtractUserVirtualCurrency, SubtractUserVirtualCurrencyRequest{"PL", amount, item})
        .Code();
  };
  ASSERT_EQ(spend(200, "CastlePearlsBlue"), 0);
  ASSERT_EQ(spend(50, "GrassSmPearlsRed"), 0);
  ASSERT_EQ(spend(200, ""), 0);
  // A purchase must name a pearl decoration at its price, or nothing is spent.
  EXPECT_EQ(spend(1, "CastlePearlsBlue"), Code(ErrorCode::InvalidParams));
  EXPECT_EQ(spend(50, "Nothing"), Code(ErrorCode::InvalidParams));
  ASSERT_EQ(Balance(*ann), 100);
  // Saved (with what was bought and what was not), then sold (castles, grass, tall kelp, the coin
  // castle) and saved again.
  ASSERT_TRUE(ann->Write("PlayerSaveData", Save({{"dec-castle", "CastlePearlsBlue"},
                                                 {"dec-castle-2", "CastlePearlsBlue"},
                                                 {"dec-kelp", "KelpSmPearlsRed"},
                                                 {"dec-grass", "GrassSmPearlsRed"},
                                                 {"dec-tall", "KelpTallPearlsRed"},
                                                 {"dec-coin", "Castle"}})
                                               .dump())
                  .ok);
  ASSERT_TRUE(ann->Write("PlayerSaveData", Save({{"dec-kelp", "KelpSmPearlsRed"}}).dump()).ok);
  const std::string t1 = StartAd(*ann), t2 = StartAd(*ann), t3 = StartAd(*ann), t4 = StartAd(*ann);
  const std::string bobs = StartAd(*bob);
  auto ad = [](const std::string& token) { return json{{"reason", "AdReward"}, {"proof", token}, {"amount", 10}}; };
  auto sale = [](const char* uid, int amount) {
    return json{{"reason", "DecorationSale"}, {"proof", uid}, {"amount", amount}};
  };
  struct Case {
    const char* what;
    json args;
    int64_t balance;  // after the call
    bool granted;
  };
  const Case cases[] = {
      {"a watched ad", ad(t1), 110, true},
      {"the same ad again", ad(t1), 110, false},
      {"an invented token", ad("ad-1"), 110, false},
      {"an ad for more than it is worth", {{"reason", "AdReward"}, {"proof", t2}, {"amount", 500}}, 110, false},
      {"another player's ad", ad(bobs), 110, false},
      {"a sold pearl castle (200: 150 back)", sale("dec-castle", 150), 260, true},
      {"the same sale again", sale("dec-castle", 150), 260, false},
      {"a decoration still placed", sale("dec-kelp", 112), 260, false},
      {"a coin decoration", sale("dec-coin", 150), 260, false},
      {"a decoration never saved", sale("dec-made-up", 38), 260, false},
      {"a sale for more than it is worth", sale("dec-grass", 50), 260, false},
      {"a sold pearl grass (50: 37.5 to the even 38)", sale("dec-grass", 38), 298, true},
      {"a second castle, bought once (the pearls spent would cover it)", sale("dec-castle-2", 150), 298, false},
      {"a decoration never bought", sale("dec-tall", 188), 298, false},
      {"an unknown reason", {{"reason", "Because"}, {"proof", "x"}, {"amount", 1}}, 298, false},
      {"no proof", {{"reason", "AdReward"}, {"amount", 10}}, 298, false},
      {"amount as text", {{"reason", "AdReward"}, {"proof", t2}, {"amount", "10"}}, 298, false},
      {"a second ad", ad(t2), 308, true},
      {"a third ad", ad(t3), 318, true},
      {"a fourth ad past the daily cap", ad(t4), 318, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = ann->Script("GrantPearls", c.args);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(!r.ok->Error, c.granted);
    if (c.granted) {
      EXPECT_EQ(r.ok->FunctionResult.value("Balance", int64_t{-1}), c.balance);
    }
    EXPECT_EQ(Balance(*ann), c.balance);
  }
  EXPECT_EQ(Balance(*bob), 550);

  // With the day's rewards given, the next ad is refused before it plays, with its own code.
  bool done = false;
  std::optional<PlayFabError> refused;
  ann->client().StartRewardedAd([&](const StartRewardedAdResult&) { done = true; },
                                [&](const PlayFabError& e) {
                                  refused = e;
                                  done = true;
                                });
  ASSERT_TRUE(ann->Pump([&] { return done; }));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Error, static_cast<int>(ErrorCode::TooManyAttempts));
  EXPECT_FALSE(StartAd(*bob).empty());
}

// Ads left early keep their tokens unused; starting more than the few a player may hold gives up
// the oldest rather than refusing the new ad.
TEST_P(GrantPearlsTest, AdsLeftUnclaimedNeverLockOutTheNextOne) {
  auto ann = NewPlayer();
  ann->Join("device-ann");
  std::vector<std::string> tokens;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    tokens.push_back(StartAd(*ann));
    ASSERT_FALSE(tokens.back().empty());
  }
  auto claim = [&](const std::string& token) {
    auto r = ann->Script("GrantPearls", {{"reason", "AdReward"}, {"proof", token}, {"amount", 10}});
    return r.ok && !r.ok->Error;
  };
  struct Case {
    int index;
    bool granted;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{11, true}, Case{2, true}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(claim(tokens[c.index]), c.granted);
  }
  EXPECT_EQ(Balance(*ann), 550 + 20);
}

class SlowAdTest : public GrantPearlsTest {
  void Configure(ServiceConfig& c) override { c.adRewardLength = std::chrono::hours(1); }
};
AQUARIUM_BACKEND_TESTS(SlowAdTest);

TEST_P(SlowAdTest, AnAdIsRewardedOnlyOnceItsLengthHasPassed) {
  auto ann = NewPlayer();
  ann->Join("device-ann");
  auto started = ann->Script("StartRewardedAd", json::object());
  ASSERT_TRUE(started.ok && !started.ok->Error);
  EXPECT_EQ(started.ok->FunctionResult.value("WaitSeconds", 0), 3600);
  std::string token = started.ok->FunctionResult.value("Token", std::string());
  auto early = ann->Script("GrantPearls", {{"reason", "AdReward"}, {"proof", token}, {"amount", 10}});
  ASSERT_TRUE(early.ok);
  EXPECT_TRUE(early.ok->Error);
  EXPECT_EQ(Balance(*ann), 0);
}

}  // namespace
}  // namespace backend::testing
