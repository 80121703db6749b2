// A player's own state: pearls, user data, statistics and the leaderboards built from them.
#include <thread>

#include "BackendHarness.h"

namespace backend::testing {
namespace {

class PlayerDataTest : public BackendTest {};
AQUARIUM_BACKEND_TESTS(PlayerDataTest);

TEST_P(PlayerDataTest, PearlsAreAddedAndSpentButNeverBelowZero) {
  auto p = NewPlayer();
  p->Join("device-pl");
  auto inventory = p->Run(&Client::GetUserInventory, GetUserInventoryRequest{});
  ASSERT_TRUE(inventory.ok);
  EXPECT_EQ(inventory.ok->VirtualCurrency.at("PL"), 0);

  // A client cannot add to its own balance; pearls come through the checked server function.
  EXPECT_EQ(p->Run(&Client::AddUserVirtualCurrency, AddUserVirtualCurrencyRequest{"PL", 10}).Code(),
            Code(ErrorCode::NotAuthorized));
  auto added = p->WatchAd();
  ASSERT_TRUE(added.ok && !added.ok->Error);
  EXPECT_EQ(added.ok->FunctionResult.value("Balance", int64_t{-1}), 10);
  auto spent = p->Run(&Client::SubtractUserVirtualCurrency, SubtractUserVirtualCurrencyRequest{"PL", 4});
  ASSERT_TRUE(spent.ok);
  EXPECT_EQ(spent.ok->Balance, 6);

  struct Case {
    std::string currency;
    int amount;
    ErrorCode expected;
  } refusals[] = {{"PL", 7, ErrorCode::InsufficientFunds},
                  {"PL", 0, ErrorCode::InvalidParams},
                  {"PL", -5, ErrorCode::InvalidParams},
                  {"GC", 1, ErrorCode::InvalidParams}};
  for (const auto& c : refusals) {
    auto r = p->Run(&Client::SubtractUserVirtualCurrency, SubtractUserVirtualCurrencyRequest{c.currency, c.amount});
    EXPECT_EQ(r.Code(), Code(c.expected)) << c.currency << " " << c.amount;
  }
  inventory = p->Run(&Client::GetUserInventory, GetUserInventoryRequest{});
  EXPECT_EQ(inventory.ok->VirtualCurrency.at("PL"), 6);
}

// Where a title lets clients add currency, the amount is still checked.
class ClientCurrencyTest : public BackendTest {
  void Configure(ServiceConfig& c) override { c.allowClientToAddVirtualCurrency = true; }
};
AQUARIUM_BACKEND_TESTS(ClientCurrencyTest);

TEST_P(ClientCurrencyTest, AddsWithinTheLimits) {
  auto p = NewPlayer();
  p->Join("device-cc");
  auto added = p->Run(&Client::AddUserVirtualCurrency, AddUserVirtualCurrencyRequest{"PL", 10});
  ASSERT_TRUE(added.ok);
  EXPECT_EQ(added.ok->Balance, 10);
  for (int amount : {0, -3, 1'000'001})
    EXPECT_EQ(p->Run(&Client::AddUserVirtualCurrency, AddUserVirtualCurrencyRequest{"PL", amount}).Code(),
              Code(ErrorCode::InvalidParams))
        << amount;
}

TEST_P(PlayerDataTest, UserDataIsWrittenReadAndDeletedBothWays) {
  auto p = NewPlayer();
  p->Join("device-ud");
  UpdateUserDataRequest write;
  write.Data = {{"PlayerSaveData", R"({"a":1})"}, {"outgoing_requests_X", R"({"requester_id":"X"})"}, {"k3", "v"}};
  ASSERT_TRUE(p->Run(&Client::UpdateUserData, write).ok);
  auto data = p->Data();
  EXPECT_EQ(data.size(), 3u);
  EXPECT_EQ(data["PlayerSaveData"], R"({"a":1})");

  UpdateUserDataRequest remove;
  remove.Data = {{"k3", std::nullopt}};
  remove.KeysToRemove = {"outgoing_requests_X"};
  ASSERT_TRUE(p->Run(&Client::UpdateUserData, remove).ok);
  data = p->Data();
  EXPECT_EQ(data.size(), 1u);
  EXPECT_TRUE(data.count("PlayerSaveData"));

  GetUserDataRequest own;
  own.PlayFabId = p->client().PlayFabId();
  auto byOwnId = p->Run(&Client::GetUserData, own);
  ASSERT_TRUE(byOwnId.ok);
  EXPECT_EQ(byOwnId.ok->Data.size(), 1u);
}

TEST_P(PlayerDataTest, ServerWrittenKeysCanBeDeletedButNotWrittenByTheClient) {
  auto p = NewPlayer();
  p->Join("device-sk");
  for (std::string key : {"friend_requests_X", "FishGift_1", "BreedingBoost_1", "FishFed_1"}) {
    EXPECT_EQ(p->Write(key, "{}").Code(), Code(ErrorCode::ReservedKey)) << key;
    EXPECT_TRUE(p->Write(key, std::nullopt).ok) << key;
  }
  // A refused key spoils the whole request: the allowed key beside it is not written either.
  UpdateUserDataRequest mixed;
  mixed.Data = {{"PlayerSaveData", "{}"}, {"FishGift_2", "{}"}};
  EXPECT_EQ(p->Run(&Client::UpdateUserData, mixed).Code(), Code(ErrorCode::ReservedKey));
  EXPECT_TRUE(p->Data().empty());
  // Similar names outside the prefixes are ordinary keys.
  EXPECT_TRUE(p->Write("FishGiftX", "{}").ok);
}

// Reads run beside the writer (for a database file): each player, among others writing at the same
// time, must read back every write as soon as it is acknowledged, by either reading operation.
class ConcurrentPlayers : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Database, ConcurrentPlayers, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

TEST_P(ConcurrentPlayers, EachReadSeesThePlayersLastAcknowledgedWrite) {
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  if (!GetParam()) config.databasePath = ":memory:";
  Service service(config);
  constexpr int kPlayers = 8, kWrites = 150;
  std::vector<std::string> failures(kPlayers);
  std::vector<std::thread> threads;
  for (int p = 0; p < kPlayers; ++p) {
    threads.emplace_back([&, p] {
      auto login = nlohmann::json::parse(service.Handle(
          "LoginWithCustomID", "", R"({"CustomId":"c)" + std::to_string(p) + R"(","CreateAccount":true})").body);
      std::string ticket = login["data"]["SessionTicket"], id = login["data"]["PlayFabId"];
      std::string script = nlohmann::json{{"FunctionName", "GetFriendSaveData"},
                                          {"FunctionParameter", {{"friendPlayFabId", id}}}}.dump();
      for (int i = 0; i < kWrites && failures[p].empty(); ++i) {
        std::string value = std::to_string(i);
        auto write = service.Handle("UpdateUserData", ticket,
                                    nlohmann::json{{"Data", {{"PlayerSaveData", value}}}}.dump());
        auto data = nlohmann::json::parse(service.Handle("GetUserData", ticket, "{}").body);
        auto saved = nlohmann::json::parse(service.Handle("ExecuteCloudScript", ticket, script).body);
        if (write.status != 200 || data["data"]["Data"]["PlayerSaveData"]["Value"] != value ||
            saved["data"]["FunctionResult"]["SaveData"] != value) {
          failures[p] = "write " + value + ": " + data.dump() + " " + saved.dump();
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(failures[p], "") << "player " << p;
}

TEST_P(PlayerDataTest, AnotherPlayersDataCannotBeRead) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  a->Join("device-a");
  std::string bId = b->Join("device-b");
  ASSERT_TRUE(b->Write("PlayerSaveData", "{\"secret\":1}").ok);
  GetUserDataRequest other;
  other.PlayFabId = bId;
  EXPECT_EQ(a->Run(&Client::GetUserData, other).Code(), Code(ErrorCode::NotAuthorized));
}

TEST_P(PlayerDataTest, KeysAndValuesAreBounded) {
  auto p = NewPlayer();
  p->Join("device-bd");
  EXPECT_EQ(p->Write("big", std::string(config.maxValueBytes + 1, 'x')).Code(), Code(ErrorCode::DataValueTooLarge));
  EXPECT_TRUE(p->Write("big", std::string(config.maxValueBytes, 'x')).ok);
  for (const std::string& key : std::vector<std::string>{"", "has space", "semi;colon", "quote'", std::string(129, 'k')}) {
    EXPECT_EQ(p->Write(key, "v").Code(), Code(ErrorCode::InvalidParams)) << key;
  }
  UpdateUserDataRequest many;
  for (size_t i = 0; i <= config.maxKeysPerUpdate; ++i) many.Data["k" + std::to_string(i)] = "v";
  EXPECT_EQ(p->Run(&Client::UpdateUserData, many).Code(), Code(ErrorCode::TooManyKeys));
}

class PlayerKeyLimitTest : public BackendTest {
  void Configure(ServiceConfig& c) override { c.maxKeysPerPlayer = 3; }
};
AQUARIUM_BACKEND_TESTS(PlayerKeyLimitTest);

TEST_P(PlayerKeyLimitTest, AtTheLimitKeysAreRewrittenButNoneAddedAndARefusedWriteChangesNothing) {
  auto p = NewPlayer();
  p->Join("device-limit");
  struct Step {
    std::map<std::string, std::optional<std::string>> data;
    bool stored;
    std::map<std::string, std::string> after;
  };
  const Step steps[] = {
      {{{"a", "1"}, {"b", "1"}, {"c", "1"}}, true, {{"a", "1"}, {"b", "1"}, {"c", "1"}}},
      {{{"d", "1"}}, false, {{"a", "1"}, {"b", "1"}, {"c", "1"}}},
      {{{"a", "2"}, {"b", "2"}}, true, {{"a", "2"}, {"b", "2"}, {"c", "1"}}},
      {{{"a", "3"}, {"d", "3"}}, false, {{"a", "2"}, {"b", "2"}, {"c", "1"}}},
      {{{"c", std::nullopt}, {"d", "4"}}, true, {{"a", "2"}, {"b", "2"}, {"d", "4"}}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    UpdateUserDataRequest r;
    r.Data = steps[i].data;
    auto written = p->Run(&Client::UpdateUserData, r);
    EXPECT_EQ(written.ok.has_value(), steps[i].stored);
    EXPECT_EQ(written.Code(), steps[i].stored ? 0 : Code(ErrorCode::TooManyKeys));
    EXPECT_EQ(p->Data(), steps[i].after);
  }
}

class PlayerBytesLimitTest : public BackendTest {
  void Configure(ServiceConfig& c) override {
    c.maxBytesPerPlayer = 20 * 1024;
    c.maxBodyBytes = 256 * 1024;  // a control byte travels as six
  }
};
AQUARIUM_BACKEND_TESTS(PlayerBytesLimitTest);

TEST_P(PlayerBytesLimitTest, APlayersDataIsBoundedInAllAsStoredAndARefusedWriteChangesNothing) {
  auto p = NewPlayer();
  p->Join("device-bytes");
  // Control bytes, which an answer spells in six each, count once: as stored.
  auto kb = [](size_t n) { return std::string(n * 1024, '\x01'); };
  struct Step {
    std::map<std::string, std::optional<std::string>> data;
    bool stored;
    std::map<std::string, size_t> after;  // key and its value's size
  };
  const Step steps[] = {
      {{{"a", kb(8)}, {"b", kb(8)}}, true, {{"a", 8192}, {"b", 8192}}},
      {{{"c", kb(8)}}, false, {{"a", 8192}, {"b", 8192}}},
      // One shrinks as another grows: the sum is what counts.
      {{{"a", kb(2)}, {"c", kb(8)}}, true, {{"a", 2048}, {"b", 8192}, {"c", 8192}}},
      {{{"b", std::nullopt}, {"d", kb(8)}}, true, {{"a", 2048}, {"c", 8192}, {"d", 8192}}},
      {{{"d", kb(11)}}, false, {{"a", 2048}, {"c", 8192}, {"d", 8192}}},
      {{{"c", std::nullopt}, {"d", kb(11)}}, true, {{"a", 2048}, {"d", 11264}}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    UpdateUserDataRequest r;
    r.Data = steps[i].data;
    auto written = p->Run(&Client::UpdateUserData, r);
    EXPECT_EQ(written.Code(), steps[i].stored ? 0 : Code(ErrorCode::DataLimitExceeded));
    std::map<std::string, size_t> sizes;
    for (const auto& [key, value] : p->Data()) sizes[key] = value.size();
    EXPECT_EQ(sizes, steps[i].after);
  }
}

TEST_P(PlayerDataTest, ScoresKeepEachPlayersBestWhileSummariesKeepTheLastValue) {
  auto p = NewPlayer();
  std::string id = p->Join("device-st", "Scorer");
  auto send = [&](const std::string& name, int value) {
    return p->Run(&Client::UpdatePlayerStatistics, UpdatePlayerStatisticsRequest{{{name, value}}});
  };
  ASSERT_TRUE(send("BubbleBust_Score", 50).ok);
  ASSERT_TRUE(send("BubbleBust_Score", 20).ok);
  ASSERT_TRUE(send("TotalFish", 9).ok);
  ASSERT_TRUE(send("TotalFish", 3).ok);
  EXPECT_EQ(send("Hacked_Score", 1).Code(), Code(ErrorCode::UnknownStatistic));
  EXPECT_EQ(p->Run(&Client::UpdatePlayerStatistics, UpdatePlayerStatisticsRequest{}).Code(),
            Code(ErrorCode::InvalidParams));

  auto board = p->Run(&Client::GetLeaderboard,
                      GetLeaderboardRequest{"BubbleBust_Score", 0, 5, PlayerProfileViewConstraints{true}});
  ASSERT_TRUE(board.ok);
  ASSERT_EQ(board.ok->Leaderboard.size(), 1u);
  EXPECT_EQ(board.ok->Leaderboard[0].PlayFabId, id);
  EXPECT_EQ(board.ok->Leaderboard[0].StatValue, 50);
  EXPECT_EQ(board.ok->Leaderboard[0].DisplayName, "Scorer");
  auto totals = p->Run(&Client::GetLeaderboard, GetLeaderboardRequest{"TotalFish", 0, 5, std::nullopt});
  ASSERT_TRUE(totals.ok);
  EXPECT_EQ(totals.ok->Leaderboard.at(0).StatValue, 3);
  EXPECT_EQ(totals.ok->Leaderboard.at(0).DisplayName, "");
}

class BoundedStatisticsTest : public BackendTest {
  void Configure(ServiceConfig& c) override { c.statisticBounds = {{"BubbleBust_Score", {-100, 1000}}}; }
};
AQUARIUM_BACKEND_TESTS(BoundedStatisticsTest);

// A score no round can reach is refused and leaves the board as it was; the pearls statistic is the
// balance the service keeps, whatever the client says it holds.
TEST_P(BoundedStatisticsTest, ScoresStayWithinTheirBoundsAndPearlsShowTheBalance) {
  auto p = NewPlayer();
  p->Join("device-bounds");
  auto send = [&](const std::string& name, int value) {
    return p->Run(&Client::UpdatePlayerStatistics, UpdatePlayerStatisticsRequest{{{name, value}}});
  };
  auto stored = [&](const std::string& name) -> std::optional<int> {
    auto board = p->Run(&Client::GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest{name, 1, std::nullopt});
    if (!board.ok || board.ok->Leaderboard.empty()) return std::nullopt;
    return board.ok->Leaderboard[0].StatValue;
  };
  struct Case {
    int value;
    bool accepted;
  } cases[] = {{-100, true}, {-101, false}, {1000, true}, {1001, false}, {INT32_MAX, false}, {INT32_MIN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto r = send("BubbleBust_Score", c.value);
    EXPECT_EQ(r.ok.has_value(), c.accepted);
    EXPECT_EQ(r.Code(), c.accepted ? 0 : Code(ErrorCode::InvalidParams));
  }
  EXPECT_EQ(stored("BubbleBust_Score"), 1000);
  // A statistic without bounds takes any 32-bit value.
  ASSERT_TRUE(send("CavernDash_Score", INT32_MAX).ok);
  EXPECT_EQ(stored("CavernDash_Score"), INT32_MAX);

  ASSERT_TRUE(send("Pearls", 2000000000).ok);
  EXPECT_EQ(stored("Pearls"), 0);
  auto ad = p->WatchAd();
  ASSERT_TRUE(ad.ok && !ad.ok->Error);
  ASSERT_TRUE(send("Pearls", 0).ok);
  EXPECT_EQ(stored("Pearls"), 10);
}

TEST_P(PlayerDataTest, LeaderboardsRankGloballyAroundThePlayerAndAmongFriends) {
  // Six players score 10, 20, ..., 60; the first tie-breaker is who got there first.
  std::vector<std::unique_ptr<Player>> players;
  std::vector<std::string> ids;
  for (int i = 0; i < 6; ++i) {
    players.push_back(NewPlayer());
    ids.push_back(players.back()->Join("device-" + std::to_string(i), "Player" + std::to_string(i)));
    ASSERT_TRUE(players.back()
                    ->Run(&Client::UpdatePlayerStatistics,
                          UpdatePlayerStatisticsRequest{{{"CavernDash_Score", 10 * (i + 1)}}})
                    .ok);
  }
  auto late = NewPlayer();
  std::string lateId = late->Join("device-late");
  ASSERT_TRUE(late->Run(&Client::UpdatePlayerStatistics, UpdatePlayerStatisticsRequest{{{"CavernDash_Score", 30}}}).ok);

  auto top = players[0]->Run(&Client::GetLeaderboard, GetLeaderboardRequest{"CavernDash_Score", 0, 5, std::nullopt});
  ASSERT_TRUE(top.ok);
  std::vector<std::string> order;
  for (const auto& e : top.ok->Leaderboard) order.push_back(e.PlayFabId);
  EXPECT_EQ(order, (std::vector<std::string>{ids[5], ids[4], ids[3], ids[2], lateId}));
  EXPECT_EQ(top.ok->Leaderboard[0].Position, 0);
  EXPECT_EQ(top.ok->Leaderboard[4].Position, 4);

  struct Case {
    size_t player;
    int max;
    std::vector<int> positions;
  } around[] = {{5, 4, {0, 1, 2, 3}}, {0, 4, {3, 4, 5, 6}}, {3, 3, {1, 2, 3}}, {2, 1, {3}}};
  for (const auto& c : around) {
    auto r = players[c.player]->Run(&Client::GetLeaderboardAroundPlayer,
                                    GetLeaderboardAroundPlayerRequest{"CavernDash_Score", c.max, std::nullopt});
    ASSERT_TRUE(r.ok);
    std::vector<int> positions;
    for (const auto& e : r.ok->Leaderboard) positions.push_back(e.Position);
    EXPECT_EQ(positions, c.positions) << "player " << c.player;
  }

  // Nobody scored the memory game: the caller appears alone, with 0.
  auto none = players[0]->Run(&Client::GetLeaderboardAroundPlayer,
                              GetLeaderboardAroundPlayerRequest{"TotalDoreruzo_Score", 4, std::nullopt});
  ASSERT_TRUE(none.ok);
  ASSERT_EQ(none.ok->Leaderboard.size(), 1u);
  EXPECT_EQ(none.ok->Leaderboard[0].PlayFabId, ids[0]);
  EXPECT_EQ(none.ok->Leaderboard[0].StatValue, 0);

  // Friends: player 0 befriends 4 (both ways) and asks 5 (pending, so 5 stays out).
  ASSERT_TRUE(players[0]->Script("SendFriendRequest", {{"targetPlayFabId", ids[4]}}).ok);
  ASSERT_TRUE(players[4]->Run(&Client::AddFriend, AddFriendRequest{ids[0]}).ok);
  ASSERT_TRUE(players[4]->Script("AcceptFriendRequest", {{"requesterPlayFabId", ids[0]}}).ok);
  ASSERT_TRUE(players[0]->Script("SendFriendRequest", {{"targetPlayFabId", ids[5]}}).ok);
  auto friends = players[0]->Run(&Client::GetFriendLeaderboard,
                                 GetFriendLeaderboardRequest{"CavernDash_Score", 0, 5, PlayerProfileViewConstraints{true}});
  ASSERT_TRUE(friends.ok);
  ASSERT_EQ(friends.ok->Leaderboard.size(), 2u);
  EXPECT_EQ(friends.ok->Leaderboard[0].PlayFabId, ids[4]);
  EXPECT_EQ(friends.ok->Leaderboard[0].Position, 0);
  EXPECT_EQ(friends.ok->Leaderboard[1].PlayFabId, ids[0]);
  EXPECT_EQ(friends.ok->Leaderboard[1].DisplayName, "Player0");
}

TEST_P(PlayerDataTest, AroundThePlayerIsTheWholeBoardsWindowWithTiesInArrivalOrder) {
  // Twelve players on three values (ties everywhere), and one who never scored.
  std::vector<std::unique_ptr<Player>> players;
  for (int i = 0; i < 12; ++i) {
    players.push_back(NewPlayer());
    players.back()->Join("device-t" + std::to_string(i));
    int score = (i * 7) % 3 * 100;
    ASSERT_TRUE(
        players.back()->Run(&Client::UpdatePlayerStatistics, UpdatePlayerStatisticsRequest{{{"BubbleBust_Score", score}}}).ok);
  }
  players.push_back(NewPlayer());
  std::string unscored = players.back()->Join("device-none");
  auto whole = players[0]->Run(&Client::GetLeaderboard, GetLeaderboardRequest{"BubbleBust_Score", 0, 100, std::nullopt});
  ASSERT_TRUE(whole.ok);
  std::vector<std::string> scored;
  for (const auto& e : whole.ok->Leaderboard) scored.push_back(e.PlayFabId);
  ASSERT_EQ(scored.size(), 12u);
  for (auto& p : players) {
    // A player who never scored sees themselves after everyone, at 0; others do not see them.
    auto board = scored;
    if (p->client().PlayFabId() == unscored) board.push_back(unscored);
    auto at = std::find(board.begin(), board.end(), p->client().PlayFabId()) - board.begin();
    for (int max : {1, 2, 4, 5}) {
      auto r = p->Run(&Client::GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest{"BubbleBust_Score", max, std::nullopt});
      ASSERT_TRUE(r.ok);
      auto count = static_cast<int64_t>(board.size());
      int64_t first = std::clamp<int64_t>(at - (max - 1) / 2, 0, count - max);
      ASSERT_EQ(r.ok->Leaderboard.size(), static_cast<size_t>(max));
      for (int i = 0; i < max; ++i) {
        EXPECT_EQ(r.ok->Leaderboard[i].Position, first + i) << "player at " << at << ", max " << max;
        EXPECT_EQ(r.ok->Leaderboard[i].PlayFabId, board[first + i]) << "player at " << at << ", max " << max;
      }
    }
  }
}

}  // namespace
}  // namespace backend::testing
