// The HTTP front on raw sockets: idle and slow connections hold up nobody, bodies are refused
// while they are read, the connection caps and the timeouts close what they should.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "BackendHarness.h"
#include "RawSocket.h"

namespace backend::testing {
namespace {

using Clock = std::chrono::steady_clock;

class HttpServerTest : public ::testing::Test {
 protected:
  void Serve(HttpLimits limits) {
    service = std::make_unique<Service>(TestConfig(dir.Path()));
    server = std::make_unique<HttpServer>(*service, limits);
    port = server->Start("127.0.0.1", 0);
    ASSERT_GT(port, 0);
  }
  void TearDown() override {
    if (server) server->Stop();
  }
  // A normal request on a new connection, through the game's own HTTP client library.
  int Login(const std::string& device) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    auto reply = client.Post("/Client/LoginWithCustomID",
                             R"({"CustomId":")" + device + R"(","CreateAccount":true,"TitleId":"TESTTITLE"})",
                             "application/json");
    return reply ? reply->status : -1;
  }

  TempDir dir;
  std::unique_ptr<Service> service;
  std::unique_ptr<HttpServer> server;
  int port = -1;
};

TEST_F(HttpServerTest, IdleAndSlowConnectionsDoNotHoldUpOthers) {
  HttpLimits limits;
  limits.workers = 2;
  Serve(limits);
  std::vector<std::unique_ptr<Socket>> idle, slow;
  for (int i = 0; i < 100; ++i) {
    idle.push_back(std::make_unique<Socket>(port));
    ASSERT_TRUE(idle.back()->Connected());
  }
  // Requests begun and not finished: a header cut short, a body still to come.
  for (int i = 0; i < 20; ++i) {
    slow.push_back(std::make_unique<Socket>(port));
    std::string request = Request("GetUserData", "{}");
    ASSERT_TRUE(slow.back()->Send(i % 2 ? request.substr(0, 20) : request.substr(0, request.size() - 1)));
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Login("busy-" + std::to_string(i)), 200) << i;
  // A connection that was idle all along is served too, and stays open for the next request.
  Socket& first = *idle.front();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(first.Send(Request("LoginWithCustomID", R"({"CustomId":"idle","CreateAccount":true})")));
    EXPECT_EQ(StatusOf(first.Answer()), 200) << i;
  }
}

TEST_F(HttpServerTest, OversizedBodiesAreRefusedBeforeTheyAreRead) {
  Serve(HttpLimits{});
  const size_t limit = service->Config().maxBodyBytes;
  struct Case {
    std::string name;
    std::string head;  // sent, and then nothing more: the refusal must not wait for the rest
  } cases[] = {
      {"declared length of a gigabyte",
       "POST /Client/UpdateUserData HTTP/1.1\r\nHost: t\r\nContent-Length: 1073741824\r\n\r\n{\"Data\":"},
      {"chunked, past the limit and still going",
       "POST /Client/UpdateUserData HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n"},
  };
  for (const auto& c : cases) {
    Socket s(port);
    ASSERT_TRUE(s.Send(c.head)) << c.name;
    if (c.head.find("chunked") != std::string::npos) {
      // Chunks of 8 KiB up to twice the limit; the answer may come before they are all sent.
      std::string chunk = "2000\r\n" + std::string(0x2000, 'x') + "\r\n";
      for (size_t sent = 0; sent < 2 * limit && s.Send(chunk); sent += 0x2000) {
      }
    }
    std::string answer = s.Answer();
    EXPECT_EQ(StatusOf(answer), 413) << c.name << ": " << answer;
    EXPECT_EQ(ErrorOf(answer), "RequestTooLarge") << c.name;
  }
  // A chunked body within the limit is read as any other.
  Socket s(port);
  std::string body = R"({"CustomId":"chunked","CreateAccount":true})";
  char size[16];
  std::snprintf(size, sizeof size, "%zx", body.size());
  ASSERT_TRUE(s.Send("POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n" +
                     std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n"));
  EXPECT_EQ(StatusOf(s.Answer()), 200);
}

TEST_F(HttpServerTest, MalformedRequestsAndUnknownPathsAreAnsweredInTheServiceShape) {
  Serve(HttpLimits{});
  struct Case {
    std::string name, request;
    int status;
    std::string error;
  } cases[] = {
      {"not HTTP", "HELLO THERE\r\n\r\n", 400, "InvalidRequest"},
      {"unknown path", "POST /Admin/Drop HTTP/1.1\r\nHost: t\r\nContent-Length: 2\r\n\r\n{}", 404, "APINotFound"},
      {"wrong method", "GET /Client/GetUserData HTTP/1.1\r\nHost: t\r\n\r\n", 404, "APINotFound"},
      {"operation with odd characters", Request("Get%2FUserData", "{}"), 404, "APINotFound"},
      {"header too large", "POST /Client/GetUserData HTTP/1.1\r\nX-Pad: " + std::string(64 * 1024, 'p') + "\r\n\r\n",
       431, "InvalidRequest"},
  };
  for (const auto& c : cases) {
    Socket s(port);
    ASSERT_TRUE(s.Send(c.request)) << c.name;
    std::string answer = s.Answer();
    EXPECT_EQ(StatusOf(answer), c.status) << c.name << ": " << answer.substr(0, 200);
    EXPECT_EQ(ErrorOf(answer), c.error) << c.name;
  }
}

TEST_F(HttpServerTest, OneAddressCannotHoldMoreThanItsShareAndOthersStillGetIn) {
  HttpLimits limits;
  limits.maxConnectionsPerAddress = 4;
  limits.maxConnections = 64;
  Serve(limits);
  std::vector<std::unique_ptr<Socket>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<Socket>(port, "127.0.0.2"));
    ASSERT_TRUE(Served(*held.back(), "share")) << i;
  }
  {
    Socket extra(port, "127.0.0.2");
    extra.Send(Request("LoginWithCustomID", R"({"CustomId":"share"})"));
    EXPECT_TRUE(ClosedByServer(extra));
  }
  Socket other(port, "127.0.0.3");
  EXPECT_TRUE(Served(other, "other"));
  // Those it holds still work, and once one goes the address gets in again.
  EXPECT_TRUE(Served(*held.front(), "share"));
  held.pop_back();
  bool again = false;
  for (auto end = Clock::now() + std::chrono::seconds(10); !again && Clock::now() < end;) {
    Socket next(port, "127.0.0.2");
    again = Served(next, "share");
    if (!again) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(again);
}

TEST_F(HttpServerTest, AtTheCapANewConnectionTakesThePlaceOfTheLongestIdle) {
  HttpLimits limits;
  limits.maxConnections = 8;
  Serve(limits);
  std::vector<std::unique_ptr<Socket>> held;
  for (int i = 0; i < 8; ++i) {
    held.push_back(std::make_unique<Socket>(port, ("127.0.0." + std::to_string(10 + i)).c_str()));
    ASSERT_TRUE(Served(*held.back(), "cap")) << i;
  }
  // The first is used again, so the second has now waited longest.
  ASSERT_TRUE(Served(*held[0], "cap"));
  std::vector<std::unique_ptr<Socket>> newcomers;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    newcomers.push_back(std::make_unique<Socket>(port, "127.0.0.30"));
    EXPECT_TRUE(Served(*newcomers.back(), "new"));
    EXPECT_TRUE(ClosedByServer(*held[static_cast<size_t>(1 + round)]));
  }
  // Those that were not the longest idle are still served.
  for (size_t i : {0u, 3u, 7u}) EXPECT_TRUE(Served(*held[i], "cap")) << i;
}

TEST(HttpServerWriteTest, AnAnswerTheClientDoesNotReadIsDroppedAtTheWriteTimeout) {
  // An answer far larger than the sockets' buffers, so that most of it waits for the client.
  const std::string big(32u << 20, 'x');
  HttpLimits limits;
  limits.writeTimeout = std::chrono::milliseconds(300);
  HttpServer server([&](std::string_view, std::string_view, std::string_view, std::string_view) {
    return ServiceReply{200, big};
  }, 1024, limits);
  int port = server.Start("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  Socket client(port, "127.0.0.1", 64 * 1024);
  ASSERT_TRUE(client.Send(Request("GetUserData", "{}")));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  bool closed = false;
  std::string got = client.Receive(std::chrono::seconds(10), &closed);
  EXPECT_TRUE(closed);
  EXPECT_LT(got.size(), big.size());
  // A client that reads gets the whole of it.
  Socket reader(port);
  ASSERT_TRUE(reader.Send(Request("GetUserData", "{}")));
  std::string whole = reader.Receive(std::chrono::seconds(20), nullptr, big.size() + 64);
  EXPECT_EQ(StatusOf(whole), 200);
  EXPECT_GT(whole.size(), big.size());
  server.Stop();
}

TEST_F(HttpServerTest, ClientsTooSlowOrIdleTooLongAreDropped) {
  HttpLimits limits;
  limits.requestTimeout = std::chrono::milliseconds(200);
  limits.idleTimeout = std::chrono::milliseconds(200);
  Serve(limits);
  struct Case {
    std::string name, sent;
  } cases[] = {
      {"says nothing", ""},
      {"stops inside the header", "POST /Client/GetUserData HTTP/1.1\r\nHost"},
      {"stops inside the body", "POST /Client/GetUserData HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\n{"},
  };
  for (const auto& c : cases) {
    Socket s(port);
    ASSERT_TRUE(s.Send(c.sent)) << c.name;
    bool closed = false;
    s.Receive(std::chrono::seconds(10), &closed);
    EXPECT_TRUE(closed) << c.name;
  }
  // A client that keeps up is unaffected.
  EXPECT_EQ(Login("prompt"), 200);
}

TEST(HttpServerStopTest, AnswersTheRequestsInFlightAndThenEnds) {
  // A handler that holds the request until told, so that Stop comes while it is with the service.
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false, release = false;
  HttpServer server(
      [&](std::string_view, std::string_view, std::string_view, std::string_view) {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        return ServiceReply{200, R"({"code":200,"status":"OK","data":{}})"};
      },
      1024, HttpLimits{});
  int port = server.Start("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  Socket client(port);
  ASSERT_TRUE(client.Send(Request("GetUserData", "{}")));
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return entered; }));
  }
  auto stopped = std::async(std::launch::async, [&] { server.Stop(); });
  // Released once the server takes no more connections: then only this request keeps it going.
  for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end && Socket(port).Connected();) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  std::string answer = client.Answer();
  EXPECT_EQ(StatusOf(answer), 200) << answer;
  EXPECT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // And no further request is taken.
  bool closed = false;
  client.Send(Request("GetUserData", "{}"));
  EXPECT_EQ(client.Receive(std::chrono::seconds(10), &closed), "");
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace backend::testing
