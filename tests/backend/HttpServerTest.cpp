// The HTTP front on raw sockets: idle and slow connections hold up nobody, bodies are refused
// while they are read, the connection cap and the timeouts close what they should.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "BackendHarness.h"

namespace backend::testing {
namespace {

using Clock = std::chrono::steady_clock;

class Socket {
 public:
  explicit Socket(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool Connected() const { return connected_; }
  bool Send(std::string_view data) {
    while (!data.empty()) {
      ssize_t n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  // What arrives until the peer closes, `enough` bytes came or `limit` passed. `closed` tells
  // whether the peer closed (or reset) the connection.
  std::string Receive(std::chrono::milliseconds limit, bool* closed = nullptr, size_t enough = SIZE_MAX) {
    std::string got;
    auto end = Clock::now() + limit;
    if (closed) *closed = false;
    while (got.size() < enough) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[4096];
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        break;
      }
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  // Reads one answer whose body is JSON (up to its closing brace).
  std::string Answer(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::string got;
    auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      auto header = got.find("\r\n\r\n");
      if (header != std::string::npos && got.back() == '}') break;
      bool closed = false;
      got += Receive(std::chrono::milliseconds(100), &closed, 1);
      if (closed) break;
    }
    return got;
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::string Request(const std::string& operation, const std::string& body, const std::string& extra = {}) {
  return "POST /Client/" + operation + " HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\n" + extra +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

int StatusOf(const std::string& answer) {
  if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return -1;
  return std::stoi(answer.substr(9, 3));
}

std::string ErrorOf(const std::string& answer) {
  auto body = answer.find("\r\n\r\n");
  if (body == std::string::npos) return {};
  auto parsed = nlohmann::json::parse(answer.substr(body + 4), nullptr, false);
  return parsed.is_object() ? parsed.value("error", "") : "";
}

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

TEST_F(HttpServerTest, ConnectionsPastTheCapAreClosedAndServedOnceThereIsRoom) {
  HttpLimits limits;
  limits.maxConnections = 8;
  Serve(limits);
  std::vector<std::unique_ptr<Socket>> held;
  for (int i = 0; i < 8; ++i) {
    held.push_back(std::make_unique<Socket>(port));
    // Answered, so the server has surely counted each one before the next comes.
    ASSERT_TRUE(held.back()->Send(Request("LoginWithCustomID", R"({"CustomId":"cap","CreateAccount":true})")));
    ASSERT_EQ(StatusOf(held.back()->Answer()), 200) << i;
  }
  {
    Socket extra(port);
    bool closed = false;
    extra.Send(Request("LoginWithCustomID", R"({"CustomId":"cap"})"));
    EXPECT_EQ(extra.Receive(std::chrono::seconds(10), &closed), "");
    EXPECT_TRUE(closed);
  }
  held.pop_back();
  // The server notices the departure when it next reads that connection: soon, not at once.
  int status = -1;
  for (auto end = Clock::now() + std::chrono::seconds(10); status != 200 && Clock::now() < end;) {
    Socket again(port);
    again.Send(Request("LoginWithCustomID", R"({"CustomId":"cap"})"));
    status = StatusOf(again.Answer(std::chrono::seconds(2)));
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(status, 200);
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
