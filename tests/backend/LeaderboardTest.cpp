// Leaderboard ranks kept in memory beside the tables: the board order itself, its moves after each
// committed write (alone, grouped, side by side) and its reading again at a start.
#include <algorithm>
#include <random>
#include <set>
#include <thread>

#include "BackendHarness.h"
#include "backend/server/Database.h"
#include "backend/server/RankIndex.h"

namespace backend::testing {
namespace {

using nlohmann::json;

// Against a plain ordered multiset: enough keys to split blocks and empty them again, few values
// so that ties and repeated keys are everywhere.
TEST(RankIndexTest, RanksAsASortedListDoesThroughInsertsAndErases) {
  std::mt19937 random(7);
  RankIndex index;
  std::multiset<RankKey> reference;
  auto randomKey = [&] {
    return RankKey{static_cast<int64_t>(random() % 40) - 20, static_cast<int64_t>(random() % 300)};
  };
  auto check = [&](const char* phase) {
    SCOPED_TRACE(phase);
    ASSERT_EQ(index.Size(), static_cast<int64_t>(reference.size()));
    for (int probe = 0; probe < 200; ++probe) {
      RankKey key = randomKey();
      ASSERT_EQ(index.Ahead(key), std::distance(reference.begin(), reference.lower_bound(key)))
          << key.value << "/" << key.seq;
    }
  };
  check("empty");
  for (int i = 0; i < 6000; ++i) {
    RankKey key = randomKey();
    index.Insert(key);
    reference.insert(key);
  }
  check("filled");
  for (int i = 0; i < 12000; ++i) {
    RankKey key = randomKey();
    bool present = reference.count(key) > 0;
    ASSERT_EQ(index.Erase(key), present);
    if (present) reference.erase(reference.find(key));
    if (i % 3 == 0) {
      RankKey other = randomKey();
      index.Insert(other);
      reference.insert(other);
    }
  }
  check("thinned");
  std::vector<RankKey> sorted(reference.begin(), reference.end());
  RankIndex assigned;
  assigned.Assign(sorted);
  for (RankKey key : sorted) {
    ASSERT_EQ(assigned.Ahead(key), index.Ahead(key));
  }
  for (RankKey key : sorted) ASSERT_TRUE(index.Erase(key));
  reference.clear();
  check("emptied");
  EXPECT_FALSE(index.Erase({1, 1}));
}

// Work after commit: run for what committed, in order, before the writers are answered; dropped
// for what rolled back, alone or with its whole group.
TEST(AfterCommitTest, RunsForCommittedWritesOnlyAndBeforeTheirAnswer) {
  TempDir dir;
  const std::string path = (dir.Path() / "after.sqlite").string();
  struct Member {
    int value;
    bool commits;
  };
  struct Case {
    const char* what;
    bool grouped;
    std::vector<Member> members;
    bool failsAtCommit;  // the group's deferred check fails
    std::string ran;
  };
  const Case cases[] = {
      {"each its own commit", false, {{1, true}, {2, false}, {3, true}}, false, "13"},
      {"one group", true, {{1, true}, {2, false}, {3, true}}, false, "13"},
      {"a group whose commit fails", true, {{1, true}, {3, true}}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    Database db(path);
    db.Exec(R"(CREATE TABLE parents(id INTEGER PRIMARY KEY);
               CREATE TABLE children(id INTEGER PRIMARY KEY,
                 parent INTEGER REFERENCES parents(id) DEFERRABLE INITIALLY DEFERRED);)");
    if (c.grouped) db.EnableGroupCommit(std::chrono::seconds(60));
    std::string ran;
    for (const Member& m : c.members) {
      Transaction tx(db);
      db.Exec("INSERT INTO parents VALUES(" + std::to_string(m.value) + ")");
      db.AfterCommit([&ran, m] { ran += std::to_string(m.value); });
      if (m.commits) tx.Commit();
      if (c.grouped) db.EndGroup(true);  // others said to be waiting: the group stays open
    }
    if (c.failsAtCommit) {
      Transaction tx(db);
      db.Exec("INSERT INTO children VALUES(1, 99)");
      tx.Commit();
    }
    if (c.grouped) {
      EXPECT_EQ(ran, "");  // nothing before the commit
      db.EndGroup(false);
      EXPECT_EQ(db.AwaitCommit(), !c.failsAtCommit);
    }
    EXPECT_EQ(ran, c.ran);
  }
}

class BoardService {
 public:
  explicit BoardService(const ServiceConfig& config) : service_(std::make_unique<Service>(config)), config_(config) {}
  void Restart() {
    service_.reset();
    service_ = std::make_unique<Service>(config_);
  }
  json Call(const char* op, const std::string& ticket, const json& body) {
    auto reply = service_->Handle(op, ticket, body.dump());
    EXPECT_EQ(reply.status, 200) << op << ": " << reply.body;
    return json::parse(reply.body)["data"];
  }
  std::string Join(const std::string& device) {
    return Call("LoginWithCustomID", "", {{"CustomId", device}, {"CreateAccount", true}, {"TitleId", "TESTTITLE"}})
        ["SessionTicket"];
  }
  void Score(const std::string& ticket, const std::string& name, int value) {
    Call("UpdatePlayerStatistics", ticket, {{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}});
  }
  // Every player's own place around them (one entry) is their place on the whole board; a player
  // off the board stands after it.
  void ExpectRanksMatchTheBoard(const std::vector<std::string>& tickets, const std::string& name) {
    SCOPED_TRACE(name);
    std::vector<std::string> order;
    auto whole = Call("GetLeaderboard", tickets[0], {{"StatisticName", name}, {"MaxResultsCount", 100}});
    for (const auto& e : whole["Leaderboard"]) order.push_back(e["PlayFabId"]);
    for (const auto& ticket : tickets) {
      auto around = Call("GetLeaderboardAroundPlayer", ticket, {{"StatisticName", name}, {"MaxResultsCount", 1}});
      ASSERT_EQ(around["Leaderboard"].size(), 1u);
      const auto& own = around["Leaderboard"][0];
      auto at = std::find(order.begin(), order.end(), own["PlayFabId"].get<std::string>()) - order.begin();
      EXPECT_EQ(own["Position"], at) << own.dump();
    }
  }

 private:
  std::unique_ptr<Service> service_;
  ServiceConfig config_;
};

TEST(LeaderboardRankTest, AroundThePlayerFollowsEveryWriteAndAStart) {
  TempDir dir;
  BoardService s(TestConfig(dir.Path()));
  std::vector<std::string> tickets;
  for (int i = 0; i < 8; ++i) tickets.push_back(s.Join("board-" + std::to_string(i)));
  struct Write {
    const char* what;
    size_t player;
    const char* name;
    int value;
  };
  const Write writes[] = {
      {"first scores", 0, "BubbleBust_Score", 50},   {"", 1, "BubbleBust_Score", 70},
      {"", 2, "BubbleBust_Score", 50},               {"", 3, "BubbleBust_Score", 10},
      {"", 0, "TotalFish", 4},                        {"", 1, "TotalFish", 4},
      {"a raise past two", 3, "BubbleBust_Score", 60}, {"a lower score, not kept", 1, "BubbleBust_Score", 5},
      {"a summary that falls", 0, "TotalFish", 1},    {"a tie reached later", 4, "BubbleBust_Score", 60},
      {"a raise to the top", 2, "BubbleBust_Score", 90}, {"a summary that rises", 5, "TotalFish", 9},
      {"negative", 6, "BubbleBust_Score", -3},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    s.Score(tickets[w.player], w.name, w.value);
    s.ExpectRanksMatchTheBoard(tickets, "BubbleBust_Score");
    s.ExpectRanksMatchTheBoard(tickets, "TotalFish");
  }
  // Read again from the file at the start; moves go on from there.
  s.Restart();
  s.ExpectRanksMatchTheBoard(tickets, "BubbleBust_Score");
  s.ExpectRanksMatchTheBoard(tickets, "TotalFish");
  s.Score(tickets[7], "BubbleBust_Score", 55);
  s.Score(tickets[0], "TotalFish", 20);
  s.ExpectRanksMatchTheBoard(tickets, "BubbleBust_Score");
  s.ExpectRanksMatchTheBoard(tickets, "TotalFish");
}

// Writers side by side share commits; when they are done the ranks are the board's.
TEST(LeaderboardRankTest, RanksHoldAfterWritesSideBySide) {
  TempDir dir;
  BoardService s(TestConfig(dir.Path()));
  constexpr int kWriters = 6, kWrites = 60;
  std::vector<std::string> tickets;
  for (int i = 0; i < kWriters; ++i) tickets.push_back(s.Join("side-" + std::to_string(i)));
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      std::mt19937 random(static_cast<unsigned>(w));
      for (int i = 0; i < kWrites; ++i) {
        const char* name = i % 2 ? "TotalFish" : "CavernDash_Score";
        s.Score(tickets[static_cast<size_t>(w)], name, static_cast<int>(random() % 20));
      }
    });
  }
  for (auto& t : threads) t.join();
  s.ExpectRanksMatchTheBoard(tickets, "CavernDash_Score");
  s.ExpectRanksMatchTheBoard(tickets, "TotalFish");
}

}  // namespace
}  // namespace backend::testing
