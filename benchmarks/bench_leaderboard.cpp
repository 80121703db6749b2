// Leaderboards of a big title: 200,000 players with a score, the caller in the middle of the
// board with 100 friends. Around-player, friend and top calls through the service as the
// transports hand them, and score writes alone and beside a reader asking for leaderboards
// without pause (writes must not wait for leaderboard reads).
//   build/benchmarks/bench_leaderboard [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "backend/server/Service.h"

namespace {

using nlohmann::json;

// Measures leaderboard reads and score writes as JSON calls into an in-process service over a
// temporary SQLite file. One Board is built on first use and shared by all the benchmarks, so its
// long set-up runs once and stays outside the timed loops. Run times a single read call, while
// Writes times score updates with or without a reader thread. The writes change TotalFish and
// leave CavernDash_Score alone, so the board being read keeps its shape whatever order the
// benchmarks run in.
constexpr int kPlayers = 200000;
constexpr int kFriends = 100;

// Copies SQLite's message before freeing it, then throws, so a failed statement ends the set-up.
void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

struct Board {
  std::filesystem::path folder;
  std::unique_ptr<backend::Service> service;
  std::string ticket;       // scored, in the middle of the board, with friends
  std::string newcomer;     // never scored

  // The order matters: the folder starts empty, so the service has to create the database and both
  // accounts before rows can be inserted directly.
  Board() {
    // The process id keeps runs at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("aquarium-bench-leaderboard-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    backend::ServiceConfig config;
    config.databasePath = (folder / "backend.sqlite").string();
    config.passwordCost = backend::PasswordCost::Minimum();
    service = std::make_unique<backend::Service>(config);
    ticket = Login("caller");
    newcomer = Login("newcomer");
    std::string callerId = Id(ticket);
    Call("UpdatePlayerStatistics", ticket,
         json{{"Statistics", {{{"StatisticName", "CavernDash_Score"}, {"Value", kPlayers / 2}}}}});

    // The crowd goes straight into the file: logging 200,000 players in would take minutes.
    sqlite3* db = nullptr;
    sqlite3_open(config.databasePath.c_str(), &db);
    // The service still has the file open here, so wait up to 10 s for a lock instead of failing
    // at once.
    sqlite3_busy_timeout(db, 10000);
    // One transaction for the whole crowd; otherwise every insert would be its own commit.
    Exec(db, "BEGIN");
    sqlite3_stmt *account = nullptr, *score = nullptr, *befriend = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO accounts(id, display_name, created_at) VALUES(?1, ?1, 'x')", -1, &account,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO statistics(account_id, name, value, seq) VALUES(?1, 'CavernDash_Score', ?2, ?3)",
                       -1, &score, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO friends(owner_id, friend_id, pending, seq) VALUES(?1, ?2, 0, ?3)", -1,
                       &befriend, nullptr);
    for (int i = 0; i < kPlayers; ++i) {
      std::string id = "P" + std::to_string(i);
      sqlite3_bind_text(account, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(account);
      sqlite3_reset(account);
      sqlite3_bind_text(score, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      // 7919 shares no factor with 200,000, so each score from 0 to 199,999 occurs exactly once,
      // in scattered order: i = 26 gives 205,894 % 200,000 = 5,894. The caller's 100,000 therefore
      // has 99,999 players above it. The product is an int and would overflow with kPlayers above
      // about 271,000.
      sqlite3_bind_int64(score, 2, (i * 7919) % kPlayers);
      sqlite3_bind_int64(score, 3, 1000000 + i);
      sqlite3_step(score);
      sqlite3_reset(score);
      // Every 2,000th player becomes a friend, 100 in all, with scores spread evenly from 0 to
      // 198,000 in steps of 2,000. The friendship is stored as two rows, one for each direction.
      if (i % (kPlayers / kFriends) == 0) {
        for (const auto& [owner, other] : {std::pair{callerId, id}, std::pair{id, callerId}}) {
          sqlite3_bind_text(befriend, 1, owner.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(befriend, 2, other.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int64(befriend, 3, 2000000 + i);
          sqlite3_step(befriend);
          sqlite3_reset(befriend);
        }
      }
    }
    sqlite3_finalize(account);
    sqlite3_finalize(score);
    sqlite3_finalize(befriend);
    Exec(db, "COMMIT");
    // Gathers table statistics for SQLite's query planner, so it has to follow the inserts.
    Exec(db, "ANALYZE");
    sqlite3_close(db);
    // A restart counts the players written behind the service's back.
    service.reset();
    // The tickets came from the service just dropped, so this one must open the same file with the
    // same config.
    service = std::make_unique<backend::Service>(config);
  }
  ~Board() {
    // Close the database before deleting its folder. The error_code overload keeps a failed delete
    // from throwing out of the destructor.
    service.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // For set-up: any status but 200 throws. The timed loops call Handle directly, so parsing the
  // reply is not measured.
  json Call(const char* op, const std::string& t, const json& body) {
    auto reply = service->Handle(op, t, body.dump());
    if (reply.status != 200) throw std::runtime_error(std::string(op) + ": " + reply.body);
    return json::parse(reply.body)["data"];
  }
  std::string Login(const std::string& device) {
    return Call("LoginWithCustomID", "", json{{"CustomId", device}, {"CreateAccount", true}})["SessionTicket"];
  }
  std::string Id(const std::string& t) { return Call("GetAccountInfo", t, json::object())["AccountInfo"]["PlayFabId"]; }
};

Board& TheBoard() {
  static Board board;
  return board;
}

const json kAround = {{"StatisticName", "CavernDash_Score"},
                      {"MaxResultsCount", 4},
                      {"ProfileConstraints", {{"ShowDisplayName", true}}}};

void Run(benchmark::State& state, const char* op, bool newcomer, const json& body) {
  Board& b = TheBoard();
  const std::string& t = newcomer ? b.newcomer : b.ticket;
  for (auto _ : state) {
    // Serialising the request is part of the measured time.
    auto reply = b.service->Handle(op, t, body.dump());
    if (reply.status != 200) state.SkipWithError(reply.body.c_str());
    benchmark::DoNotOptimize(reply);
  }
}

void BM_AroundPlayer(benchmark::State& state) { Run(state, "GetLeaderboardAroundPlayer", false, kAround); }
void BM_AroundPlayerWithoutScore(benchmark::State& state) {
  Run(state, "GetLeaderboardAroundPlayer", true, kAround);
}
void BM_FriendLeaderboard(benchmark::State& state) {
  Run(state, "GetFriendLeaderboard", false,
      {{"StatisticName", "CavernDash_Score"}, {"MaxResultsCount", 5}, {"ProfileConstraints", {{"ShowDisplayName", true}}}});
}
void BM_TopFive(benchmark::State& state) {
  Run(state, "GetLeaderboard", false, {{"StatisticName", "CavernDash_Score"}, {"MaxResultsCount", 5}});
}

// One score write after another; with a reader beside it asking around-player without pause.
void Writes(benchmark::State& state, bool withReader) {
  Board& b = TheBoard();
  std::atomic<bool> stop{false};
  std::atomic<int64_t> reads{0};
  std::thread reader;
  if (withReader) {
    // Reads as the newcomer while the timed thread writes as the caller. Capturing by reference is
    // fine because the thread is joined before this function returns.
    reader = std::thread([&] {
      while (!stop) {
        b.service->Handle("GetLeaderboardAroundPlayer", b.newcomer, kAround.dump());
        ++reads;
      }
    });
  }
  int64_t value = 0;
  for (auto _ : state) {
    // The value rises with each write, so no write in a run repeats the one before.
    json body = {{"Statistics", {{{"StatisticName", "TotalFish"}, {"Value", ++value}}}}};
    auto reply = b.service->Handle("UpdatePlayerStatistics", b.ticket, body.dump());
    if (reply.status != 200) state.SkipWithError(reply.body.c_str());
  }
  // Must come before the join, or the reader would loop forever.
  stop = true;
  if (reader.joinable()) reader.join();
  // A total for the run, not a rate; it stays 0 when no reader was started.
  state.counters["reads beside"] = static_cast<double>(reads.load());
}
void BM_ScoreWrite(benchmark::State& state) { Writes(state, false); }
void BM_ScoreWriteBesideLeaderboardReads(benchmark::State& state) { Writes(state, true); }

BENCHMARK(BM_AroundPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AroundPlayerWithoutScore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FriendLeaderboard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopFive)->Unit(benchmark::kMillisecond);
// Wall-clock time, because CPU time would leave out whatever a write spends blocked on a lock.
BENCHMARK(BM_ScoreWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScoreWriteBesideLeaderboardReads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
