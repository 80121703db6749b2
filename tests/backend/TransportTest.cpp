// What reaches the service and what comes back: raw refusals, unreachable and unavailable
// services, answers delivered only through the post function.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "BackendHarness.h"
#include <gtest/gtest-spi.h>

#include <thread>

#include "backend/server/Database.h"

namespace backend::testing {
namespace {

using nlohmann::json;

class TransportTest : public BackendTest {};
AQUARIUM_BACKEND_TESTS(TransportTest);

// Parses without exceptions: a body that is not JSON comes back as a discarded value, which is no
// object, and gives -1. An object without an errorCode gives 0, so the two failures stay apart in
// a test's output.
int ErrorCodeOf(const TransportReply& reply) {
  json body = json::parse(reply.body, nullptr, false);
  return body.is_object() ? body.value("errorCode", 0) : -1;
}

TEST_P(TransportTest, BadRequestsAreRefusedClearlyAndChangeNothing) {
  auto p = NewPlayer();
  p->Join("device-raw");
  // The saved value has to be in place before the refused calls, or the last check could not tell
  // a refused write from one that never had anything to replace.
  ASSERT_TRUE(p->Write("PlayerSaveData", "kept").ok);
  std::string write = R"({"Data":{"PlayerSaveData":"changed"}})";
  struct Case {
    std::string name, operation, body;
    // Unset in the cases whose fault lies in the operation or the body. The "no ticket" case
    // passes an empty string instead, which is a different thing from leaving the field unset.
    std::optional<std::string> ticket;
    ErrorCode expected;
    int status;
  } cases[] = {
      {"bad ticket", "UpdateUserData", write, std::string(64, 'f'), ErrorCode::NotAuthenticated, 401},
      {"no ticket", "UpdateUserData", write, std::string(), ErrorCode::NotAuthenticated, 401},
      {"malformed JSON", "UpdateUserData", R"({"Data":{"PlayerSaveData":"changed")", std::nullopt,
       ErrorCode::InvalidRequest, 400},
      {"not an object", "UpdateUserData", R"(["PlayerSaveData"])", std::nullopt, ErrorCode::InvalidRequest, 400},
      {"oversized body", "UpdateUserData",
       R"({"Data":{"PlayerSaveData":")" + std::string(config.maxBodyBytes, 'x') + R"("}})", std::nullopt,
       ErrorCode::RequestTooLarge, 413},
      {"unknown operation", "DeleteAllPlayers", write, std::nullopt, ErrorCode::APINotFound, 404},
      {"wrong field type", "UpdateUserData", R"({"Data":{"PlayerSaveData":5}})", std::nullopt,
       ErrorCode::InvalidParams, 400},
  };
  // The oversized case puts maxBodyBytes characters into the value alone, so the whole body passes
  // the limit by the 30 bytes of JSON around it.
  for (const auto& c : cases) {
    TransportReply reply = p->Raw(c.operation, c.body, c.ticket);
    // A refusal is still an answer: status and body mean something only once the service was
    // reached.
    ASSERT_TRUE(reply.reached) << c.name;
    EXPECT_EQ(reply.status, c.status) << c.name;
    EXPECT_EQ(ErrorCodeOf(reply), Code(c.expected)) << c.name << ": " << reply.body;
  }
  // Read after all the cases, so a single write that slipped through would show here as "changed".
  EXPECT_EQ(p->Data()["PlayerSaveData"], "kept");
}

TEST_P(TransportTest, ServiceMarkedDownAnswersUnavailable) {
  auto p = NewPlayer();
  p->Join("device-down");
  // Taken down only after Join, so the failure below belongs to the data call and not to the
  // login.
  backend->GetService().SetAvailable(false);
  auto down = p->Run(&Client::GetUserData, GetUserDataRequest{});
  EXPECT_EQ(down.Code(), 1123);
  EXPECT_FALSE(down.error->ErrorMessage.empty());
  backend->GetService().SetAvailable(true);
  // The same player calls again without a new Join, so the outage must leave the session usable.
  EXPECT_TRUE(p->Run(&Client::GetUserData, GetUserDataRequest{}).ok);
}

TEST_P(TransportTest, ManyCallsInFlightAllGetTheirOwnAnswer) {
  auto p = NewPlayer();
  p->Join("device-many");
  constexpr int kCalls = 40;
  int answered = 0;
  // Each call writes its own key, k0 to k39, so a lost or mixed-up write changes the count or the
  // value checked at the end.
  for (int i = 0; i < kCalls; ++i) {
    UpdateUserDataRequest r;
    r.Data["k" + std::to_string(i)] = std::to_string(i);
    // The error callback does nothing: a failed call leaves the count short, and PumpUntil below
    // then reports it. The counter needs no lock, because the callbacks run while this thread
    // pumps the queue.
    p->client().UpdateUserData(r, [&](const UpdateUserDataResult&) { ++answered; }, [](const PlayFabError&) {});
  }
  // Nothing has pumped the queue yet, so the count must be 0 however fast the service answered.
  EXPECT_EQ(answered, 0);
  ASSERT_TRUE(queue.PumpUntil([&] { return answered == kCalls; }));
  auto data = p->Data();
  EXPECT_EQ(data.size(), static_cast<size_t>(kCalls));
  EXPECT_EQ(data["k17"], "17");
}

TEST(TransportErrors, UnreachableServiceGivesConnectionError) {
  // A port that was just free: nothing listens there.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one. getsockname then reads back which one
  // it was, and closing the socket leaves that port without a listener.
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  int port = ntohs(address.sin_port);
  close(probe);
  MainQueue queue;
  ClientSettings settings;
  settings.TitleId = "TESTTITLE";
  settings.BackendUrl = "http://127.0.0.1:" + std::to_string(port);
  Client client(settings, queue.Poster());
  std::optional<PlayFabError> error;
  client.LoginWithCustomID({"device", true}, [](const LoginResult&) {}, [&](const PlayFabError& e) { error = e; });
  // The failure also travels through the queue: before pumping, the callback must not have run,
  // not even from inside the login call.
  EXPECT_FALSE(error);
  ASSERT_TRUE(queue.PumpUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->Error, 2);
  EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST(TransportErrors, EmbeddedServiceOutOfReachGivesConnectionErrorUntilBack) {
  TempDir dir;
  MainQueue queue;
  // The test keeps its own pointer to the transport, so it can switch reachability after the
  // client has been given it.
  auto transport = std::make_shared<EmbeddedTransport>(std::make_shared<Service>(TestConfig(dir.Path())));
  Client client("TESTTITLE", transport, queue.Poster());
  transport->SetReachable(false);
  std::optional<PlayFabError> error;
  client.LoginWithCustomID({"device", true}, [](const LoginResult&) {}, [&](const PlayFabError& e) { error = e; });
  ASSERT_TRUE(queue.PumpUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->Error, 2);
  EXPECT_FALSE(client.IsClientLoggedIn());

  transport->SetReachable(true);
  std::optional<LoginResult> login;
  client.LoginWithCustomID({"device", true}, [&](const LoginResult& r) { login = r; }, [](const PlayFabError&) {});
  ASSERT_TRUE(queue.PumpUntil([&] { return login.has_value(); }));
  // Both logins use the same device id. Had the first one got through to the service, the account
  // would exist by now and NewlyCreated would be false.
  EXPECT_TRUE(login->NewlyCreated) << "the refused call created nothing";
}

TEST(TransportErrors, EmbeddedServiceWithoutAUsableDatabaseIsUnavailable) {
  TempDir dir;
  MainQueue queue;
  ClientSettings settings;
  settings.TitleId = "TESTTITLE";
  // This path is about to hold a regular file, so no database can be opened beneath it. The file
  // is written and closed in its own scope before the client is built.
  settings.DataFolder = (dir.Path() / "file").string();
  { std::ofstream(dir.Path() / "file") << "not a folder"; }
  Client client(settings, queue.Poster());
  std::optional<PlayFabError> error;
  client.LoginWithCustomID({"device", true}, [](const LoginResult&) {}, [&](const PlayFabError& e) { error = e; });
  ASSERT_TRUE(queue.PumpUntil([&] { return error.has_value(); }));
  // The bad folder shows up as an answer to the login, with the same code that a service marked
  // down gives, and not as a failure to construct the client.
  EXPECT_EQ(error->Error, 1123);
}

TEST(TransportErrors, EmbeddedServiceKeepsItsDatabaseInTheDataFolder) {
  TempDir dir;
  MainQueue queue;
  ClientSettings settings;
  settings.TitleId = "TESTTITLE";
  settings.DataFolder = (dir.Path() / "data").string();
  settings.Embedded.passwordCost = PasswordCost::Minimum();
  std::string id;
  for (int run = 0; run < 2; ++run) {  // the second client finds the account the first made
    // The client lives for one pass only, so the second pass has to find the account through what
    // the first left in the folder.
    Client client(settings, queue.Poster());
    std::optional<LoginResult> login;
    client.LoginWithCustomID({"device", true}, [&](const LoginResult& r) { login = r; }, [](const PlayFabError&) {});
    ASSERT_TRUE(queue.PumpUntil([&] { return login.has_value(); }));
    EXPECT_EQ(login->NewlyCreated, run == 0);
    // The id is taken on the first pass, where the comparison below holds trivially; it tests
    // something on the second.
    if (run == 0) id = login->PlayFabId;
    EXPECT_EQ(login->PlayFabId, id);
  }
  // The test never creates the "data" folder itself, so it must have been made along with the
  // database.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "backend.sqlite"));
}

TEST(TransportErrors, BackendUrlIsReadFromTheCommandLine) {
  struct Case {
    // Unlike a real argv, this list has no null pointer at its end. With "--backend" as the last
    // argument, the count is all that tells the function there is no value to read.
    std::vector<const char*> args;
    std::optional<std::string> url;
  } cases[] = {{{"aquarium"}, std::nullopt},
               {{"aquarium", "--backend", "http://127.0.0.1:8080"}, "http://127.0.0.1:8080"},
               {{"aquarium", "--backend=http://localhost:9"}, "http://localhost:9"},
               {{"aquarium", "--backend"}, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(BackendUrlFromArguments(static_cast<int>(c.args.size()), c.args.data()), c.url);
  }
}

// The backslash is the escape character, so it has to be escaped as well. Only the final % stays a
// wildcard: FishGift_ becomes FishGift\_%, and an empty prefix becomes a bare %, which matches any
// text.
TEST(ServiceText, LikePrefixEscapesWildcards) {
  struct Case {
    std::string in, out;
  } cases[] = {{"FishGift_", "FishGift\\_%"}, {"a%b", "a\\%b%"}, {"back\\slash", "back\\\\slash%"}, {"", "%"}};
  for (const auto& c : cases) EXPECT_EQ(LikePrefix(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace backend::testing

namespace backend::testing {
namespace {

// Holds every request until released, then answers each with the number of its call.
class HeldTransport : public Transport {
 public:
  // Returns at once and keeps the callback, so the caller sees a service that accepted the call
  // and stays silent.
  void Send(std::string, std::string, std::string, Done done) override {
    std::lock_guard lock(mutex_);
    held_.push_back(std::move(done));
  }
  bool WaitIdle(std::chrono::milliseconds) override { return true; }
  void ReleaseAll() {
    std::vector<Done> held;
    {
      std::lock_guard lock(mutex_);
      // The callbacks are moved out under the lock and run after it is released. One that sent a
      // new request would otherwise block on the mutex its own thread holds.
      held.swap(held_);
    }
    for (auto& done : held) {
      done({true, 200, R"({"code":200,"status":"OK","data":{"VirtualCurrency":{"PL":)" + std::to_string(++answered_) + "}}}", {}});
    }
  }

 private:
  std::mutex mutex_;
  std::vector<Done> held_;
  // Counted outside the lock, so ReleaseAll must not run on two threads at once; the test joins
  // the first releasing thread before it starts the second.
  int answered_ = 0;
};

// A loaded machine can answer after the harness stopped waiting: the late answer must land in
// live state (it once landed in the finished call's frame), and the next call gets its own.
TEST(HarnessWaitTest, AnAnswerAfterTheWaitGaveUpIsDroppedAndTheNextCallGetsItsOwn) {
  MainQueue queue;
  auto transport = std::make_shared<HeldTransport>();
  Player p(transport, queue);
  // Short enough that the next two calls give up while their callbacks are still held by the
  // transport.
  p.waitLimit = std::chrono::milliseconds(20);
  EXPECT_FALSE(p.Raw("GetUserInventory", "{}", std::string("ticket")).reached);
  {
    ::testing::TestPartResultArray failures;
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // Run reports a missing answer as a test failure. The reporter above catches it, so the
    // expected failure is checked here and does not fail this test.
    EXPECT_FALSE(p.Run(&Client::GetUserInventory, GetUserInventoryRequest{}).ok);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("no answer"), std::string::npos);
  }
  // Both late answers come now, from another thread as a transport's would; the call after them
  // runs the stale callback on its way to its own answer.
  std::thread late([&] { transport->ReleaseAll(); });
  late.join();
  std::thread next([&] {
    // Gives Run below time to hand over its request, since a release finds only what is already
    // held.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    transport->ReleaseAll();
  });
  p.waitLimit = std::chrono::seconds(5);
  auto own = p.Run(&Client::GetUserInventory, GetUserInventoryRequest{});
  next.join();
  ASSERT_TRUE(own.ok);
  // Answers 1 and 2 went to the two calls that gave up. A stale callback writing into this call's
  // result would show 2 here.
  EXPECT_EQ(own.ok->VirtualCurrency.at("PL"), 3);
}

}  // namespace
}  // namespace backend::testing
