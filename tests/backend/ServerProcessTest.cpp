// The aquarium-backend program: serves on loopback, stops cleanly on SIGTERM and SIGINT, keeps
// every acknowledged write when killed outright, and its administration commands reach the
// recovery outbox.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cstdio>

#include "BackendHarness.h"

extern char** environ;

namespace backend::testing {
namespace {

const std::string kProgram = std::string(AQUARIUM_BINARY_DIR) + "/app/aquarium-backend";

struct Process {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Process Spawn(const std::vector<std::string>& args, const std::string& input = {}) {
  int outPipe[2], inPipe[2];
  EXPECT_EQ(pipe(outPipe), 0);
  EXPECT_EQ(pipe(inPipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, inPipe[1]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kProgram.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Process p;
  EXPECT_EQ(posix_spawn(&p.pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(inPipe[0]);
  if (!input.empty()) {
    EXPECT_EQ(write(inPipe[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  }
  close(inPipe[1]);
  p.out = fdopen(outPipe[0], "r");
  return p;
}

std::string ReadLine(FILE* f) {
  char line[512];
  return fgets(line, sizeof line, f) ? std::string(line) : std::string();
}

int Wait(Process& p) {
  int status = 0;
  waitpid(p.pid, &status, 0);
  fclose(p.out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ServerProcessTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  }
  TempDir dir;
};

TEST_P(ServerProcessTest, ServesOnLoopbackAndStopsCleanlyOnSignal) {
  std::string db = (dir.Path() / "server.sqlite").string();
  Process server = Spawn({"--db", db, "--port", "0"});
  std::string banner = ReadLine(server.out);
  auto colon = banner.rfind(':');
  ASSERT_NE(colon, std::string::npos) << banner;
  EXPECT_NE(banner.find("127.0.0.1"), std::string::npos);
  int port = std::stoi(banner.substr(colon + 1));

  MainQueue queue;
  {
    Client client("TESTTITLE", std::make_shared<HttpTransport>("http://127.0.0.1:" + std::to_string(port), 1),
                  queue.Poster());
    std::optional<LoginResult> login;
    client.LoginWithCustomID({"device", true}, [&](const LoginResult& r) { login = r; }, [](const PlayFabError&) {});
    ASSERT_TRUE(queue.PumpUntil([&] { return login.has_value(); }));
    EXPECT_TRUE(client.IsClientLoggedIn());
  }
  kill(server.pid, GetParam());
  EXPECT_EQ(ReadLine(server.out), "aquarium-backend stopped\n");
  EXPECT_EQ(Wait(server), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerProcessTest, ::testing::Values(SIGTERM, SIGINT));

TEST(ServerCrashTest, AcknowledgedWritesSurviveAKilledServer) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  config.titleId.clear();
  Process server = Spawn({"--db", config.databasePath, "--port", "0"});
  std::string banner = ReadLine(server.out);
  auto colon = banner.rfind(':');
  ASSERT_NE(colon, std::string::npos) << banner;
  httplib::Client http("127.0.0.1", std::stoi(banner.substr(colon + 1)));
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  auto login = http.Post("/Client/LoginWithCustomID", R"({"CustomId":"crash","CreateAccount":true})",
                         "application/json");
  ASSERT_TRUE(login && login->status == 200);
  httplib::Headers headers = {{"X-Authorization", nlohmann::json::parse(login->body)["data"]["SessionTicket"]}};

  // Enough large writes to keep the log being copied back into the file when the kill comes.
  constexpr int kKeys = 8, kWrites = 600;
  std::string padding(4000, 'x');
  for (int i = 0; i < kWrites; ++i) {
    std::string body =
        nlohmann::json{{"Data", {{"k" + std::to_string(i % kKeys), std::to_string(i) + padding}}}}.dump();
    auto reply = http.Post("/Client/UpdateUserData", headers, body, "application/json");
    ASSERT_TRUE(reply && reply->status == 200) << i;
  }
  kill(server.pid, SIGKILL);
  EXPECT_EQ(Wait(server), 128 + SIGKILL);

  Service service(config);
  auto again = nlohmann::json::parse(service.Handle("LoginWithCustomID", "", R"({"CustomId":"crash"})").body);
  auto data = nlohmann::json::parse(
      service.Handle("GetUserData", again["data"]["SessionTicket"].get<std::string>(), "{}").body)["data"]["Data"];
  for (int k = 0; k < kKeys; ++k) {
    std::string key = "k" + std::to_string(k);
    ASSERT_TRUE(data.contains(key)) << key;
    EXPECT_EQ(data[key]["Value"], std::to_string(kWrites - kKeys + k) + padding) << key;
  }
}

TEST(ServerRestartTest, APearlClaimCountsOnceAcrossRuns) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  config.titleId.clear();
  const std::string grant =
      R"({"FunctionName":"GrantPearls","FunctionParameter":{"reason":"AdReward","proof":"ad-1","amount":10}})";
  Process server = Spawn({"--db", config.databasePath, "--port", "0"});
  std::string banner = ReadLine(server.out);
  auto colon = banner.rfind(':');
  ASSERT_NE(colon, std::string::npos) << banner;
  {
    httplib::Client http("127.0.0.1", std::stoi(banner.substr(colon + 1)));
    auto login = http.Post("/Client/LoginWithCustomID", R"({"CustomId":"ads","CreateAccount":true})",
                           "application/json");
    ASSERT_TRUE(login && login->status == 200);
    httplib::Headers headers = {{"X-Authorization", nlohmann::json::parse(login->body)["data"]["SessionTicket"]}};
    auto first = http.Post("/Client/ExecuteCloudScript", headers, grant, "application/json");
    ASSERT_TRUE(first && first->status == 200);
    EXPECT_FALSE(nlohmann::json::parse(first->body)["data"].contains("Error")) << first->body;
  }
  kill(server.pid, SIGTERM);
  EXPECT_EQ(ReadLine(server.out), "aquarium-backend stopped\n");
  EXPECT_EQ(Wait(server), 0);

  // The next run of the server (here in this process) still knows the claim.
  Service service(config);
  auto login = nlohmann::json::parse(service.Handle("LoginWithCustomID", "", R"({"CustomId":"ads"})").body);
  std::string ticket = login["data"]["SessionTicket"];
  auto again = nlohmann::json::parse(service.Handle("ExecuteCloudScript", ticket, grant).body);
  EXPECT_TRUE(again["data"].contains("Error")) << again.dump();
  auto inventory = nlohmann::json::parse(service.Handle("GetUserInventory", ticket, "{}").body);
  EXPECT_EQ(inventory["data"]["VirtualCurrency"]["PL"], 10);
}

TEST(ServerAdminTest, OutboxIsListedAndATokenSetsANewPassword) {
  if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  config.passwordCost = PasswordCost::Interactive();  // what the program itself uses
  config.titleId.clear();
  {
    Service service(config);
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

  Process reset = Spawn({"--db", config.databasePath, "--reset-password", token}, "newpass1\n");
  EXPECT_EQ(ReadLine(reset.out), "Password changed\n");
  EXPECT_EQ(Wait(reset), 0);
  Process again = Spawn({"--db", config.databasePath, "--reset-password", token}, "newpass2\n");
  EXPECT_NE(Wait(again), 0);

  Service service(config);
  EXPECT_EQ(service.Handle("LoginWithPlayFab", "", R"({"Username":"Admin1","Password":"newpass1"})").status, 200);
}

}  // namespace
}  // namespace backend::testing
