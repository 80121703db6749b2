// aquarium-backend as an attacker meets it: connections held by the thousand, answers never
// read, databases reached by other names, floods and look-alike names. Each runs against the
// real program.
#include <sys/resource.h>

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

}  // namespace
}  // namespace backend::testing
