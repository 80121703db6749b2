// aquarium-backend as an attacker meets it: connections held by the thousand, answers never
// read, databases reached by other names, floods and look-alike names. Each runs against the
// real program.
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "RawSocket.h"
#include "ServerProcess.h"

namespace backend::testing {
namespace {

class ServerAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kProgram.c_str(), X_OK) != 0) GTEST_SKIP() << "aquarium-backend is not built";
  }
  void TearDown() override {
    if (server.pid > 0) {
      Signal(server, SIGTERM);
      Wait(server);
    }
  }
  // Serves `db` with the program's own settings; the port, or -1.
  int Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--db", db, "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    server = Spawn(args);
    return PortOf(ReadLine(server.out));
  }

  TempDir dir;
  std::string db = (dir.Path() / "served.sqlite").string();
  Process server;
};

TEST_F(ServerAttackTest, OneClientHoldingThousandsOfIdleConnectionsLocksNobodyOut) {
  constexpr int kHeld = 4096;
  rlimit files{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  if (files.rlim_max != RLIM_INFINITY && files.rlim_max < kHeld + 256) GTEST_SKIP() << "too few descriptors";
  rlimit raised = files;
  raised.rlim_cur = files.rlim_max == RLIM_INFINITY ? kHeld + 256 : std::max<rlim_t>(files.rlim_cur, kHeld + 256);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);
  int port = Start();
  ASSERT_GT(port, 0);
  {
    std::vector<std::unique_ptr<Socket>> held;
    for (int i = 0; i < kHeld; ++i) held.push_back(std::make_unique<Socket>(port, "127.0.0.2"));
    // Accepted after every one of them: the server has met them all by then.
    Socket player(port, "127.0.0.3");
    EXPECT_TRUE(Served(player, "newcomer"));
  }
  setrlimit(RLIMIT_NOFILE, &files);
}

TEST_F(ServerAttackTest, ASecondServerReachingTheFileByAnotherNameRefusesToStart) {
  ASSERT_GT(Start(), 0);
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& to, const std::filesystem::path& name);
  } cases[] = {
      {"hard link", [](const auto& to, const auto& name) { std::filesystem::create_hard_link(to, name); }},
      {"symlink", [](const auto& to, const auto& name) { std::filesystem::create_symlink(to, name); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::path other = dir.Path() / (std::string(c.what) + ".sqlite");
    c.make(db, other);
    Process second = Spawn({"--db", other.string(), "--port", "0"}, {}, true);
    std::string said = ReadLine(second.out);
    if (said.find("listening") != std::string::npos) Signal(second, SIGKILL);
    EXPECT_EQ(Wait(second), 1);
    EXPECT_NE(said.find("already served by another process"), std::string::npos) << said;
  }
}

TEST_F(ServerAttackTest, WritesAreRefusedOnceTheDatabaseFileIsGone) {
  struct Case {
    const char* what;
    void (*change)(const std::filesystem::path& db);
  } cases[] = {
      {"removed", [](const auto& file) { std::filesystem::remove(file); }},
      {"renamed", [](const auto& file) { std::filesystem::rename(file, file.string() + ".old"); }},
      {"replaced", [](const auto& file) {
         std::filesystem::path fresh = file.string() + ".new";
         std::ofstream(fresh) << "";
         std::filesystem::rename(fresh, file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db = (dir.Path() / (std::string(c.what) + ".sqlite")).string();
    int port = Start();
    ASSERT_GT(port, 0);
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(10, 0);
    std::string ticket = TicketOf(http, "player");
    ASSERT_FALSE(ticket.empty());
    httplib::Headers headers = {{"X-Authorization", ticket}};
    auto write = [&](const std::string& value) {
      auto reply = http.Post("/Client/UpdateUserData", headers, nlohmann::json{{"Data", {{"k", value}}}}.dump(),
                             "application/json");
      return reply ? reply->status : -1;
    };
    ASSERT_EQ(write("before"), 200);
    c.change(db);
    const bool named = std::filesystem::exists(db);
    EXPECT_EQ(write("after"), 503);
    EXPECT_EQ(write("again"), 503);
    // A read is refused or served from the file the server has open, never from one in its place.
    auto read = http.Post("/Client/GetUserData", headers, "{}", "application/json");
    ASSERT_TRUE(read);
    if (read->status == 200) {
      EXPECT_EQ(nlohmann::json::parse(read->body)["data"]["Data"]["k"]["Value"], "before");
    } else {
      EXPECT_EQ(read->status, 503);
    }
    Signal(server, SIGTERM);
    EXPECT_EQ(Wait(server), 0);
    server = {};
    EXPECT_EQ(std::filesystem::exists(db), named) << "a file was made in the removed one's place";
  }
}

}  // namespace
}  // namespace backend::testing
