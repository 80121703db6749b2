// aquarium-backend as an attacker meets it: connections held by the thousand, answers never
// read, databases reached by other names, floods and look-alike names. Each runs against the
// real program.
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "RawSocket.h"
#include "ServerProcess.h"

namespace backend::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The address space a process has mapped, in bytes (0 when unknown).
size_t MappedBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// Reads one whole answer (by its length); its status, or -1 when the connection ends first.
int WholeAnswer(Socket& s) {
  std::string got;
  size_t end = std::string::npos;
  while (end == std::string::npos || got.size() < end) {
    bool closed = false;
    size_t wanted = end == std::string::npos ? 1 : end - got.size();
    std::string more = s.Receive(std::chrono::seconds(10), &closed, wanted);
    if (more.empty()) return -1;
    got += more;
    if (auto head = got.find("\r\n\r\n"); end == std::string::npos && head != std::string::npos) {
      auto length = got.find("Content-Length: ");
      if (length == std::string::npos || length > head) return -1;
      end = head + 4 + std::stoull(got.substr(length + 16));
    }
  }
  return StatusOf(got);
}

// One request on a kept-alive connection; the answer's status.
int Ask(Socket& s, const std::string& operation, const nlohmann::json& body, const std::string& ticket = {}) {
  std::string extra = ticket.empty() ? std::string() : "X-Authorization: " + ticket + "\r\n";
  if (!s.Send(Request(operation, body.dump(), extra))) return -1;
  return StatusOf(s.Answer());
}

// The recovery mails the program's outbox holds.
int Mails(const std::string& db) {
  Process list = Spawn({"--db", db, "--list-outbox"});
  int lines = 0;
  while (!ReadLine(list.out).empty()) ++lines;
  Wait(list);
  return lines;
}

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

  // The account "Owner1" (owner@example.com, password "secret1"), made through `http`.
  static void AddOwner(httplib::Client& http) {
    std::string ticket = TicketOf(http, "owner");
    ASSERT_FALSE(ticket.empty());
    auto added =
        http.Post("/Client/AddUsernamePassword", {{"X-Authorization", ticket}},
                  R"({"Username":"Owner1","Email":"owner@example.com","Password":"secret1"})", "application/json");
    ASSERT_TRUE(added && added->status == 200);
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

// The administration commands run beside the server; by any name that would keep them from the
// server's log (still holding what the server committed) they refuse rather than write past it.
TEST_F(ServerAttackTest, TheAdministrationCommandsShareTheServersLogOrRefuse) {
  int port = Start();
  ASSERT_GT(port, 0);
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(30, 0);
  ASSERT_NO_FATAL_FAILURE(AddOwner(http));
  auto asked = http.Post("/Client/SendAccountRecoveryEmail", R"({"Email":"owner@example.com"})", "application/json");
  ASSERT_TRUE(asked && asked->status == 200);
  // Its output (errors too) and exit status.
  auto run = [](std::vector<std::string> args, const std::string& input = {}) {
    Process p = Spawn(args, input, true);
    std::string said;
    for (std::string line = ReadLine(p.out); !line.empty(); line = ReadLine(p.out)) said += line;
    return std::pair{Wait(p), said};
  };
  const std::filesystem::path hard = dir.Path() / "hard.sqlite", soft = dir.Path() / "soft.sqlite";
  std::filesystem::create_hard_link(db, hard);
  std::filesystem::create_symlink(db, soft);
  // While the file has two names, neither is certain to be the server's.
  for (const std::string& name : {hard.string(), db}) {
    SCOPED_TRACE(name);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"--list-outbox"}, {"--reset-password", "t"}}) {
      std::vector<std::string> args = {"--db", name};
      args.insert(args.end(), command.begin(), command.end());
      auto [status, said] = run(args, "newpass1\n");
      EXPECT_EQ(status, 1) << said;
      EXPECT_NE(said.find("has 2 names (hard links)"), std::string::npos) << said;
    }
  }
  std::filesystem::remove(hard);
  // A symlink leads to the server's own name: the mail in its log is listed and its token works.
  auto [listed, mail] = run({"--db", soft.string(), "--list-outbox"});
  ASSERT_EQ(listed, 0) << mail;
  ASSERT_NE(mail.find("owner@example.com"), std::string::npos) << mail;
  std::string token = mail.substr(mail.rfind(' ') + 1);
  token.pop_back();  // newline
  auto [reset, changed] = run({"--db", soft.string(), "--reset-password", token}, "newpass1\n");
  EXPECT_EQ(reset, 0) << changed;
  auto login =
      http.Post("/Client/LoginWithPlayFab", R"({"Username":"Owner1","Password":"newpass1"})", "application/json");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 200) << login->body;
  // Moved since the server opened it, the file's new name has none of the server's log.
  const std::string moved = db + ".moved";
  std::filesystem::rename(db, moved);
  auto [refused, said] = run({"--db", moved, "--list-outbox"});
  EXPECT_EQ(refused, 1) << said;
  EXPECT_NE(said.find("open under another name"), std::string::npos) << said;
  // And a missing file is not made anew.
  auto [missing, why] = run({"--db", db, "--list-outbox"});
  EXPECT_EQ(missing, 1) << why;
  EXPECT_NE(why.find("no database at"), std::string::npos) << why;
  EXPECT_FALSE(std::filesystem::exists(db));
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

TEST_F(ServerAttackTest, NewAccountsFromOneAddressAreRateLimited) {
  int port = Start();
  ASSERT_GT(port, 0);
  Socket flood(port, "127.0.0.2");
  int created = 0;
  for (; created < 1000; ++created) {
    if (Ask(flood, "LoginWithCustomID", {{"CustomId", "bot-" + std::to_string(created)}, {"CreateAccount", true}}) != 200) break;
  }
  EXPECT_EQ(created, 30);
  EXPECT_EQ(Ask(flood, "LoginWithCustomID", {{"CustomId", "bot-again"}, {"CreateAccount", true}}), 429);
  // Its accounts still log in; another address still makes one.
  EXPECT_EQ(Ask(flood, "LoginWithCustomID", {{"CustomId", "bot-0"}}), 200);
  Socket player(port, "127.0.0.3");
  EXPECT_EQ(Ask(player, "LoginWithCustomID", {{"CustomId", "player"}, {"CreateAccount", true}}), 200);
}

TEST_F(ServerAttackTest, RecoveryMailsAreRateLimitedPerAccountAndPerAddress) {
  int port = Start();
  ASSERT_GT(port, 0);
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(30, 0);
  ASSERT_NO_FATAL_FAILURE(AddOwner(http));
  // One account gets a few mails an hour, from wherever they are asked for; the asks past that
  // are answered alike and send nothing.
  for (int i = 0; i < 6; ++i) {
    Socket asker(port, ("127.0.0." + std::to_string(10 + i)).c_str());
    EXPECT_EQ(Ask(asker, "SendAccountRecoveryEmail", {{"Email", "owner@example.com"}}), 200) << i;
  }
  EXPECT_EQ(Mails(db), 3);
  // One address gets a few asks an hour, for any addresses, known or not.
  Socket flood(port, "127.0.0.2");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Ask(flood, "SendAccountRecoveryEmail", {{"Email", "nobody" + std::to_string(i) + "@example.com"}}), 200);
  }
  EXPECT_EQ(Ask(flood, "SendAccountRecoveryEmail", {{"Email", "another@example.com"}}), 429);
  EXPECT_EQ(Mails(db), 3);
}

TEST_F(ServerAttackTest, AStrangersWrongPasswordsDoNotLockTheOwnerOut) {
  int port = Start();
  ASSERT_GT(port, 0);
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(30, 0);
  ASSERT_NO_FATAL_FAILURE(AddOwner(http));
  Socket stranger(port, "127.0.0.2");
  for (int i = 0; i < 8; ++i) Ask(stranger, "LoginWithPlayFab", {{"Username", "Owner1"}, {"Password", "guess" + std::to_string(i)}});
  EXPECT_EQ(Ask(stranger, "LoginWithPlayFab", {{"Username", "Owner1"}, {"Password", "secret1"}}), 429);
  Socket owner(port, "127.0.0.3");
  EXPECT_EQ(Ask(owner, "LoginWithPlayFab", {{"Username", "Owner1"}, {"Password", "secret1"}}), 200);
}

TEST_F(ServerAttackTest, BlankAndLookAlikeDisplayNamesAreRefused) {
  int port = Start();
  ASSERT_GT(port, 0);
  httplib::Client http("127.0.0.1", port);
  std::string admin = TicketOf(http, "admin"), copier = TicketOf(http, "copier");
  ASSERT_FALSE(admin.empty() || copier.empty());
  Socket s(port);
  ASSERT_EQ(Ask(s, "UpdateUserTitleDisplayName", {{"DisplayName", "Admin"}}, admin), 200);
  for (std::string name : {"\u2800\u2800\u2800", "\u0410dmin", "\uFF21\uFF44\uFF4D\uFF49\uFF4E"}) {
    EXPECT_EQ(Ask(s, "UpdateUserTitleDisplayName", {{"DisplayName", name}}, copier), 400) << name;
  }
  EXPECT_EQ(Ask(s, "UpdateUserTitleDisplayName", {{"DisplayName", "Admiral"}}, copier), 200);
}

TEST_F(ServerAttackTest, RunningOutOfMemoryGivesErrorAnswersNotACrash) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory leaves no address space to bound";
  // One malloc arena, so that the space it has mapped is all it can use (each thread's arena
  // would otherwise keep room of its own beyond the bound).
  setenv("MALLOC_ARENA_MAX", "1", 1);
  int port = Start();
  unsetenv("MALLOC_ARENA_MAX");
  ASSERT_GT(port, 0);
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(30, 0);
  std::string ticket = TicketOf(http, "hoarder");
  ASSERT_FALSE(ticket.empty());
  httplib::Headers headers = {{"X-Authorization", ticket}};
  // A player's whole allowance in control bytes: each read of it spells some 12 MiB.
  for (int k = 0; k < 13; ++k) {
    std::string body = nlohmann::json{{"Data", {{"k" + std::to_string(k), std::string(150 * 1024, '\x01')}}}}.dump();
    auto reply = http.Post("/Client/UpdateUserData", headers, body, "application/json");
    ASSERT_TRUE(reply && reply->status == 200) << k;
  }
  // Each client asks, and reads only once the server has begun every answer (or ended its
  // connection), so that every answer is held at once.
  auto readAll = [&](std::vector<std::unique_ptr<Socket>>& sockets, const std::string& as) {
    for (auto& s : sockets) {
      EXPECT_TRUE(s->Send(Request("GetUserData", "{}", "X-Authorization: " + as + "\r\n")));
    }
    for (auto& s : sockets) s->WaitReadable(std::chrono::seconds(30));
    std::array<int, 3> outcome{};  // answered, refused, unanswered
    for (auto& s : sockets) {
      int status = WholeAnswer(*s);
      if (status == 200) {
        ++outcome[0];
      } else if (status == 503) {
        ++outcome[1];
      } else {
        ++outcome[2];
      }
    }
    return outcome;
  };
  // Every thread and connection the server keeps is made before its memory is bounded, by reads
  // of a small record (which leave no large blocks behind to be used again), on the connections
  // that then ask for the large one: a new connection met short of memory is dropped.
  std::string small = TicketOf(http, "small");
  ASSERT_FALSE(small.empty());
  std::vector<std::unique_ptr<Socket>> clients;
  for (int c = 0; c < 32; ++c) clients.push_back(std::make_unique<Socket>(port));
  ASSERT_EQ(readAll(clients, small)[0], 32);
  size_t mapped = MappedBytes(server.pid);
  ASSERT_GT(mapped, 0u);
  rlimit was{};
  ASSERT_EQ(prlimit(server.pid, RLIMIT_AS, nullptr, &was), 0);
  rlimit bound{mapped + (32u << 20), was.rlim_max};
  ASSERT_EQ(prlimit(server.pid, RLIMIT_AS, &bound, nullptr), 0);
  auto [answered, refused, unanswered] = readAll(clients, ticket);
  EXPECT_GT(refused, 0) << "memory never ran out: " << answered << " answered";
  EXPECT_EQ(unanswered, 0);
  int status = 0;
  ASSERT_EQ(waitpid(server.pid, &status, WNOHANG), 0) << "the server ended";
  // Given its memory back, it serves as before.
  ASSERT_EQ(prlimit(server.pid, RLIMIT_AS, &was, nullptr), 0);
  std::vector<std::unique_ptr<Socket>> later;
  for (int c = 0; c < 4; ++c) later.push_back(std::make_unique<Socket>(port));
  EXPECT_EQ(readAll(later, ticket)[0], 4);
}

}  // namespace
}  // namespace backend::testing
