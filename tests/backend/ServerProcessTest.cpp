// The aquarium-backend program: serves on loopback (the minigames' scores held to their bounds),
// stops cleanly on SIGTERM and SIGINT, keeps
// every acknowledged write when killed outright, and its administration commands reach the
// recovery outbox.
#include <sys/resource.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "ServerProcess.h"
#include "game/MiniGames/ScoreBounds.h"

namespace backend::testing {
namespace {

// The parameter is the signal number that ends the run, so the body runs once per signal, each
// time with a new fixture and an empty directory.
class ServerProcessTest : public ::testing::TestWithParam<int> {
 protected:
  // A skip raised in SetUp keeps the test body from running, so Spawn is not reached without a
  // program to start. The plain TEST cases below have no fixture and repeat this check themselves.
  void SetUp() override {
    if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  }
  TempDir dir;
};

// Port 0 lets the system pick a free port, so runs side by side do not collide; the banner line is
// then the only place to learn which port it was.
TEST_P(ServerProcessTest, ServesOnLoopbackAndStopsCleanlyOnSignal) {
  std::string db = (dir.Path() / "server.sqlite").string();
  Process server = Spawn({"--db", db, "--port", "0"});
  std::string banner = ReadLine(server.out);
  auto colon = banner.rfind(':');
  ASSERT_NE(colon, std::string::npos) << banner;
  EXPECT_NE(banner.find("127.0.0.1"), std::string::npos);
  int port = std::stoi(banner.substr(colon + 1));

  // The queue is declared outside the client's block, so it outlives the client that was handed
  // its poster.
  MainQueue queue;
  {
    Client client("TESTTITLE", std::make_shared<HttpTransport>("http://127.0.0.1:" + std::to_string(port), 1),
                  queue.Poster());
    std::optional<LoginResult> login;
    client.LoginWithCustomID({"device", true}, [&](const LoginResult& r) { login = r; }, [](const PlayFabError&) {});
    // The pump has to report success before the login is used; a reply that does not come fails
    // the test here.
    ASSERT_TRUE(queue.PumpUntil([&] { return login.has_value(); }));
    EXPECT_TRUE(client.IsClientLoggedIn());
    // The program holds the minigames' scores to what a round can reach.
    for (int64_t score : {ScoreBounds::kBubbleBust.max + 1, ScoreBounds::kBubbleBust.max}) {
      // One point above the bound must be refused and the bound itself accepted, which pins the
      // limit from both sides. The optional tells "no answer yet" from a refusal, so the pump can
      // wait for either callback.
      std::optional<bool> accepted;
      client.UpdatePlayerStatistics(
          {{{"BubbleBust_Score", static_cast<int>(score)}}}, [&](const EmptyResult&) { accepted = true; },
          [&](const PlayFabError&) { accepted = false; });
      ASSERT_TRUE(queue.PumpUntil([&] { return accepted.has_value(); }));
      EXPECT_EQ(*accepted, score == ScoreBounds::kBubbleBust.max) << score;
    }
  }
  Signal(server, GetParam());
  // This must be the very next line after the banner, so anything else the server printed on this
  // stream while serving would fail the test.
  EXPECT_EQ(ReadLine(server.out), "aquarium-backend stopped\n");
  // Status 0 means the program handled the signal and exited by itself; a process killed by a
  // signal gives 128 plus its number, as the crash test below expects.
  EXPECT_EQ(Wait(server), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerProcessTest, ::testing::Values(SIGTERM, SIGINT));

// Eight writers each overwrite one key with a rising counter until the server is killed. The file
// is then opened by a Service in this process, and each stored counter is compared with the last
// one the server had confirmed.
TEST(ServerCrashTest, AcknowledgedWritesSurviveAKilledServerUnderLoad) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  // The program is started without a title option, so the Service that later opens the same file
  // is set up without a title too.
  config.titleId.clear();
  Process server = Spawn({"--db", config.databasePath, "--port", "0"});
  int port = PortOf(ReadLine(server.out));
  ASSERT_GT(port, 0);

  // Writers side by side, so that their writes share commits; large values keep the log being
  // copied back into the file when the kill comes.
  constexpr int kWriters = 8;
  std::string padding(4000, 'x');
  // -1 means nothing was answered yet, which keeps the upper bound below right: a first write
  // still in flight is number 0, and -1 + 1 = 0. Each thread touches only its own slot and the
  // vectors are never resized, so no lock is needed.
  std::vector<int64_t> acknowledged(kWriters, -1);
  std::vector<std::string> devices(kWriters);
  std::atomic<int> total{0}, ready{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      // Each writer has its own client and so its own connection, kept open between posts.
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      http.set_read_timeout(10, 0);
      devices[static_cast<size_t>(w)] = "crash-" + std::to_string(w);
      std::string ticket = TicketOf(http, devices[static_cast<size_t>(w)]);
      ++ready;
      // Without a ticket the writer leaves early and its slot stays at -1.
      if (ticket.empty()) return;
      httplib::Headers headers = {{"X-Authorization", ticket}};
      // Until the server is gone; a write counts only once it is answered.
      for (int64_t i = 0;; ++i) {
        // The counter comes first and the padding after it, so write 12 stores "12" followed by
        // 4000 x's. The same key is overwritten each time, so the file shows only the newest write
        // that was kept.
        std::string body = nlohmann::json{{"Data", {{"n", std::to_string(i) + padding}}}}.dump();
        auto reply = http.Post("/Client/UpdateUserData", headers, body, "application/json");
        // Once the server is killed the post yields no reply, and this is how each writer's
        // endless loop ends.
        if (!reply || reply->status != 200) return;
        acknowledged[static_cast<size_t>(w)] = i;
        ++total;
      }
    });
  }
  // Wait for 2000 answered writes, so that the kill lands under load, but no longer than 30
  // seconds; a run that was too slow then fails the count check after the join.
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       total < 2000 && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // SIGKILL cannot be caught, so no shutdown code of the server runs, and the writers are still
  // posting when it hits.
  Signal(server, SIGKILL);
  // 128 + 9 = 137. This is an EXPECT because an early return here would destroy threads that are
  // still joinable, which ends the whole test program.
  EXPECT_EQ(Wait(server), 128 + SIGKILL);
  // The joins must come before the slots are read below, since the writers change them without a
  // lock.
  for (auto& t : writers) t.join();
  EXPECT_GE(total, 2000);

  Service service(config);
  for (int w = 0; w < kWriters; ++w) {
    // CreateAccount is left out, so this login relies on the account made over HTTP having
    // survived as well.
    auto again = nlohmann::json::parse(
        service.Handle("LoginWithCustomID", "", R"({"CustomId":")" + devices[static_cast<size_t>(w)] + R"("})").body);
    auto data = nlohmann::json::parse(
        service.Handle("GetUserData", again["data"]["SessionTicket"].get<std::string>(), "{}").body)["data"]["Data"];
    ASSERT_TRUE(data.contains("n")) << w;
    std::string stored = data["n"]["Value"];
    // Cutting off the padding's length leaves the counter: 4002 stored characters minus 4000
    // leaves "12".
    int64_t n = std::atoll(stored.substr(0, stored.size() - padding.size()).c_str());
    // The last answered write, or the one sent after it whose answer the kill cut off.
    EXPECT_GE(n, acknowledged[static_cast<size_t>(w)]) << w;
    // With write 41 answered last, 41 and 42 both pass. 40 would mean a confirmed write was lost,
    // and 43 was never sent, as a writer waits for each answer.
    EXPECT_LE(n, acknowledged[static_cast<size_t>(w)] + 1) << w;
  }
}

// The first server's banner is read before the second starts, so the file is certainly in use by
// then.
TEST(ServerLockTest, ASecondServerOnTheSameFileRefusesToStart) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  std::string db = (dir.Path() / "one.sqlite").string();
  Process first = Spawn({"--db", db, "--port", "0"});
  ASSERT_GT(PortOf(ReadLine(first.out)), 0);
  Process second = Spawn({"--db", db, "--port", "0"}, {}, true);
  std::string said = ReadLine(second.out);
  // The refused server ends by itself, without a signal, and with status 1 rather than the 2 that
  // a bad price file gives.
  EXPECT_EQ(Wait(second), 1);
  EXPECT_NE(said.find("already served by another process"), std::string::npos) << said;
  // The administration commands still run beside the server.
  Process list = Spawn({"--db", db, "--list-outbox"});
  // The listing exits by itself with status 0 while the first server is still running on the same
  // file.
  EXPECT_EQ(Wait(list), 0);
  Signal(first, SIGTERM);
  EXPECT_EQ(ReadLine(first.out), "aquarium-backend stopped\n");
  // The first process has to be fully gone before the third is started, or the third could still
  // find the file taken.
  EXPECT_EQ(Wait(first), 0);
  // Once the first is gone the file is free again.
  Process third = Spawn({"--db", db, "--port", "0"});
  EXPECT_GT(PortOf(ReadLine(third.out)), 0);
  Signal(third, SIGTERM);
  EXPECT_EQ(Wait(third), 0);
}

// The server runs under a 1 MiB file-size limit and is filled until a write fails. The failure
// must arrive as an answer, with the server and the earlier data still usable.
TEST(ServerLimitTest, AFileSizeLimitGivesErrorsNotACrash) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  std::string db = (dir.Path() / "small.sqlite").string();
  // The child inherits the limit; this process writes nothing while it is lowered.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // 1 << 20 is 1048576 bytes, the number looked for in the log at the end. Only the soft limit is
  // lowered; the hard limit stays, so this process may raise its own again.
  small.rlim_cur = 1 << 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Process server = Spawn({"--db", db, "--port", "0"}, {}, true);
  // Restored straight after the spawn and before any assertion on the server, so a failure further
  // down cannot leave the later tests in this process with the small limit.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  int port = PortOf(ReadLine(server.out));
  ASSERT_GT(port, 0);

  httplib::Client http("127.0.0.1", port);
  http.set_tcp_nodelay(true);
  http.set_read_timeout(10, 0);
  std::string ticket = TicketOf(http, "big");
  ASSERT_FALSE(ticket.empty());
  httplib::Headers headers = {{"X-Authorization", ticket}};
  // 40 values of 100 KiB come to about 3.9 MiB, nearly four times the limit, so a refusal is due
  // well before the loop runs out.
  std::string value(100 * 1024, 'v');
  int refusedAt = -1;
  for (int i = 0; i < 40 && refusedAt < 0; ++i) {
    // Each write uses a new key (k0, k1, ...), so the data piles up instead of replacing itself.
    std::string body = nlohmann::json{{"Data", {{"k" + std::to_string(i), value}}}}.dump();
    auto reply = http.Post("/Client/UpdateUserData", headers, body, "application/json");
    // A missing reply means the connection failed, which is the crash this test is after; a
    // refusal still comes as a reply with another status.
    ASSERT_TRUE(reply) << "the server went away at write " << i;
    if (reply->status != 200) {
      refusedAt = i;
      EXPECT_EQ(nlohmann::json::parse(reply->body).value("errorCode", 0), 1123) << reply->body;
    }
  }
  // -1 would mean the limit was never reached, and 0 that nothing was stored first, which would
  // leave the k0 check below without a subject.
  ASSERT_GT(refusedAt, 0);
  // Still serving, and what was stored before stays readable.
  auto read = http.Post("/Client/GetUserData", headers, "{}", "application/json");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 200);
  EXPECT_TRUE(nlohmann::json::parse(read->body)["data"]["Data"].contains("k0"));
  Signal(server, SIGTERM);
  std::string log;
  // ReadLine keeps the newline, so even a blank line is not empty and only the end of the output
  // stops the loop. Reading to the end before Wait collects the whole log.
  for (std::string line = ReadLine(server.out); !line.empty(); line = ReadLine(server.out)) log += line;
  EXPECT_EQ(Wait(server), 0);
  EXPECT_NE(log.find("database error"), std::string::npos) << log;
  EXPECT_NE(log.find("file-size limit 1048576"), std::string::npos) << log;
}

// One token is claimed three times: at once over HTTP, where it is refused, then in two later
// runs, where only the first claim pays.
TEST(ServerRestartTest, AnAdTokenIsKeptAcrossRunsAndGrantsOnce) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  config.titleId.clear();
  // Both the HTTP calls and the direct Handle calls send this same body, so the claims differ only
  // in when they are made.
  auto grant = [](const std::string& token) {
    return nlohmann::json{{"FunctionName", "GrantPearls"},
                          {"FunctionParameter", {{"reason", "AdReward"}, {"proof", token}, {"amount", 10}}}}
        .dump();
  };
  Process server = Spawn({"--db", config.databasePath, "--port", "0"});
  std::string banner = ReadLine(server.out);
  auto colon = banner.rfind(':');
  ASSERT_NE(colon, std::string::npos) << banner;
  std::string token;
  {
    httplib::Client http("127.0.0.1", std::stoi(banner.substr(colon + 1)));
    auto login = http.Post("/Client/LoginWithCustomID", R"({"CustomId":"ads","CreateAccount":true})",
                           "application/json");
    ASSERT_TRUE(login && login->status == 200);
    httplib::Headers headers = {{"X-Authorization", nlohmann::json::parse(login->body)["data"]["SessionTicket"]}};
    auto started = http.Post("/Client/ExecuteCloudScript", headers, R"({"FunctionName":"StartRewardedAd"})",
                             "application/json");
    ASSERT_TRUE(started && started->status == 200);
    // A missing Token gives an empty string, which the next line reports together with the
    // server's answer.
    token = nlohmann::json::parse(started->body)["data"]["FunctionResult"].value("Token", "");
    ASSERT_FALSE(token.empty()) << started->body;
    // The program waits for the ad's length, so the reward is not granted at once.
    auto early = http.Post("/Client/ExecuteCloudScript", headers, grant(token), "application/json");
    ASSERT_TRUE(early && early->status == 200);
    // A refused function still answers with status 200 and carries its refusal in data.Error. This
    // early claim must not use the token up, as the first run below still has to succeed with it.
    EXPECT_TRUE(nlohmann::json::parse(early->body)["data"].contains("Error")) << early->body;
  }
  Signal(server, SIGTERM);
  EXPECT_EQ(ReadLine(server.out), "aquarium-backend stopped\n");
  // The server has exited before a Service in this process opens its file.
  EXPECT_EQ(Wait(server), 0);

  // The next runs of the server (here in this process, without the wait) know the token it issued.
  for (int run = 0; run < 2; ++run) {
    // A new Service is built for each run and destroyed at its end, so what the second run knows
    // about the token can only come from the file.
    Service service(config);
    auto login = nlohmann::json::parse(service.Handle("LoginWithCustomID", "", R"({"CustomId":"ads"})").body);
    std::string ticket = login["data"]["SessionTicket"];
    auto answer = nlohmann::json::parse(service.Handle("ExecuteCloudScript", ticket, grant(token)).body);
    // Run 0 is granted and run 1 is refused.
    EXPECT_EQ(answer["data"].contains("Error"), run == 1) << answer.dump();
    auto inventory = nlohmann::json::parse(service.Handle("GetUserInventory", ticket, "{}").body);
    // 10 after both runs: the second claim must not raise it to 20.
    EXPECT_EQ(inventory["data"]["VirtualCurrency"]["PL"], 10);
  }
}

TEST(ServerPearlDecorationsTest, ASoldDecorationOfTheFileIsRefundedOnceAndOthersAreNot) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  config.titleId.clear();
  // 300 less the purchases of 200 and 50 leaves 50 pearls, the base of the balance checked at the
  // end.
  config.initialPearls = 300;
  config.pearlDecorationPrices = {{"CastlePearlsBlue", 200}, {"GrassSmPearlsRed", 50}};
  std::string ticket;
  {
    // The account and its purchases, made before the server runs (the program starts players on 0).
    Service service(config);
    auto login = nlohmann::json::parse(
        service.Handle("LoginWithCustomID", "", R"({"CustomId":"seller","CreateAccount":true})").body);
    ticket = login["data"]["SessionTicket"];
    for (const char* purchase : {R"({"VirtualCurrency":"PL","Amount":200,"ItemId":"CastlePearlsBlue"})",
                                 R"({"VirtualCurrency":"PL","Amount":50,"ItemId":"GrassSmPearlsRed"})"}) {
      // Each purchase names its ItemId, which ties the spending to a decoration in the account's
      // history before the program opens the file.
      ASSERT_EQ(service.Handle("SubtractUserVirtualCurrency", ticket, purchase).status, 200);
    }
  }
  const std::string prices = (dir.Path() / "pearl-decorations.txt").string();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the program reads it. The blank line and the tab are forms the program must accept.
  std::ofstream(prices) << "CastlePearlsBlue 200\n\nGrassSmPearlsRed\t50\n";
  Process server = Spawn({"--db", config.databasePath, "--port", "0", "--pearl-decorations", prices});
  int port = PortOf(ReadLine(server.out));
  ASSERT_GT(port, 0);
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(10, 0);
  httplib::Headers headers = {{"X-Authorization", ticket}};
  // Turns a uid-to-name object into the Key/Value list of a save. The save is dumped to text
  // first, because PlayerSaveData is stored as a string inside the request's own JSON.
  auto save = [&](const nlohmann::json& decorations) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [uid, name] : decorations.items()) list.push_back({{"Key", uid}, {"Value", {{"DecName", name}}}});
    std::string body = nlohmann::json{{"Data", {{"PlayerSaveData", nlohmann::json{{"decDataList", list}}.dump()}}}}.dump();
    auto reply = http.Post("/Client/UpdateUserData", headers, body, "application/json");
    return reply && reply->status == 200;
  };
  ASSERT_TRUE(save({{"dec-castle", "CastlePearlsBlue"}, {"dec-grass", "GrassSmPearlsRed"}, {"dec-kelp", "KelpSmPearlsRed"}}));
  // The empty save takes all three decorations out of the stored data, and only then are their
  // sales claimed.
  ASSERT_TRUE(save(nlohmann::json::object()));
  struct Sale {
    const char* uid;
    int pearls;
    bool granted;
  };
  // The castle pays 150, three quarters of its 200, and the grass 38, three quarters of 50 (37.5)
  // rounded up. The repeated castle claim is refused, and so is the kelp, which was saved but has
  // no price and no purchase.
  for (const Sale& c : {Sale{"dec-castle", 150, true}, Sale{"dec-castle", 150, false}, Sale{"dec-grass", 38, true},
                        Sale{"dec-kelp", 112, false}}) {
    SCOPED_TRACE(c.uid);
    auto body = nlohmann::json{{"FunctionName", "GrantPearls"},
                               {"FunctionParameter", {{"reason", "DecorationSale"}, {"proof", c.uid}, {"amount", c.pearls}}}};
    auto reply = http.Post("/Client/ExecuteCloudScript", headers, body.dump(), "application/json");
    ASSERT_TRUE(reply && reply->status == 200);
    EXPECT_EQ(!nlohmann::json::parse(reply->body)["data"].contains("Error"), c.granted) << reply->body;
  }
  auto inventory = http.Post("/Client/GetUserInventory", headers, "{}", "application/json");
  ASSERT_TRUE(inventory && inventory->status == 200);
  // 50 left from the purchases plus the two granted refunds makes 238; the two refused claims add
  // nothing.
  EXPECT_EQ(nlohmann::json::parse(inventory->body)["data"]["VirtualCurrency"]["PL"], 50 + 150 + 38);
  kill(server.pid, SIGTERM);
  // The serving process must have left the database before the refused starts below use the same
  // file.
  EXPECT_EQ(Wait(server), 0);

  // A file the program cannot take whole stops it before it serves.
  struct Bad {
    const char* what;
    const char* text;  // null: no such file
  };
  for (const Bad& c : {Bad{"no file", nullptr}, Bad{"no price", "CastlePearlsBlue\n"}, Bad{"a word for a price", "CastlePearlsBlue lots\n"},
                       Bad{"a negative price", "CastlePearlsBlue -200\n"}, Bad{"more on the line", "CastlePearlsBlue 200 300\n"},
                       Bad{"a name twice", "CastlePearlsBlue 200\nCastlePearlsBlue 100\n"}}) {
    SCOPED_TRACE(c.what);
    const std::string file = (dir.Path() / "bad.txt").string();
    // Removing a file that is not there is no error. It clears the last case's text, and a case
    // with null text then really has no file.
    std::filesystem::remove(file);
    if (c.text) std::ofstream(file) << c.text;
    Process refused = Spawn({"--db", config.databasePath, "--port", "0", "--pearl-decorations", file}, {}, true);
    std::string said = ReadLine(refused.out);
    // Status 2 sets a bad price file apart from a database already in use, which gives 1.
    EXPECT_EQ(Wait(refused), 2);
    EXPECT_NE(said.find(file), std::string::npos) << said;
  }
}

TEST(ServerAdminTest, OutboxIsListedAndATokenSetsANewPassword) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  // The password set by the program is checked by a Service in this process, so both work with the
  // same cost.
  config.passwordCost = PasswordCost::Interactive();  // what the program itself uses
  config.titleId.clear();
  {
    Service service(config);
    // The first login creates the account; the second shows that it is found again without
    // CreateAccount and supplies the ticket.
    ASSERT_EQ(service.Handle("LoginWithCustomID", "", R"({"CustomId":"d","CreateAccount":true})").status, 200);
    auto login = nlohmann::json::parse(service.Handle("LoginWithCustomID", "", R"({"CustomId":"d"})").body);
    std::string ticket = login["data"]["SessionTicket"];
    ASSERT_EQ(service.Handle("AddUsernamePassword", ticket,
                             R"({"Username":"Admin1","Email":"ad@example.com","Password":"secret1"})")
                  .status,
              200);
    ASSERT_EQ(service.Handle("SendAccountRecoveryEmail", "", R"({"Email":"ad@example.com"})").status, 200);
  }
  Process list = Spawn({"--db", config.databasePath, "--list-outbox"});
  std::string mail = ReadLine(list.out);
  EXPECT_EQ(Wait(list), 0);
  ASSERT_NE(mail.find("ad@example.com"), std::string::npos) << mail;
  std::string token = mail.substr(mail.rfind(' ') + 1);
  token.pop_back();  // newline

  // The new password is passed as the program's input, apart from the command-line options.
  Process reset = Spawn({"--db", config.databasePath, "--reset-password", token}, "newpass1\n");
  EXPECT_EQ(ReadLine(reset.out), "Password changed\n");
  EXPECT_EQ(Wait(reset), 0);
  Process again = Spawn({"--db", config.databasePath, "--reset-password", token}, "newpass2\n");
  // The token was used up by the first reset, so the second must fail; the login below then shows
  // that newpass1 is still the password.
  EXPECT_NE(Wait(again), 0);

  Service service(config);
  EXPECT_EQ(service.Handle("LoginWithPlayFab", "", R"({"Username":"Admin1","Password":"newpass1"})").status, 200);
}

}  // namespace
}  // namespace backend::testing
