#pragma once
// A client connection on a plain socket, for requests no HTTP library would send: cut short,
// never read, from a chosen loopback address.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace backend::testing {


class Socket {
 public:
  // `from`: the loopback address this end uses (any of 127.0.0.0/8), so that a test can be
  // several clients.
  explicit Socket(int port, const char* from = "127.0.0.1", int receiveBuffer = 0)
      : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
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
    auto end = std::chrono::steady_clock::now() + limit;
    if (closed) *closed = false;
    while (got.size() < enough) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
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
  // Whether something arrives (or the peer closes) within `limit`, leaving it unread.
  bool WaitReadable(std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, static_cast<int>(limit.count())) > 0;
  }
  // Reads one answer whose body is JSON (up to its closing brace).
  std::string Answer(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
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

inline std::string Request(const std::string& operation, const std::string& body, const std::string& extra = {}) {
  return "POST /Client/" + operation + " HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\n" + extra +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline int StatusOf(const std::string& answer) {
  if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return -1;
  return std::stoi(answer.substr(9, 3));
}

inline std::string ErrorOf(const std::string& answer) {
  auto body = answer.find("\r\n\r\n");
  if (body == std::string::npos) return {};
  auto parsed = nlohmann::json::parse(answer.substr(body + 4), nullptr, false);
  return parsed.is_object() ? parsed.value("error", "") : "";
}

// Logs in on the connection; true once answered (so the server has surely counted it).
inline bool Served(Socket& s, const std::string& device) {
  return s.Connected() && s.Send(Request("LoginWithCustomID", R"({"CustomId":")" + device + R"(","CreateAccount":true})")) &&
         StatusOf(s.Answer()) == 200;
}

// Whether the server closed the connection (without an answer) within a few seconds.
inline bool ClosedByServer(Socket& s) {
  bool closed = false;
  return s.Receive(std::chrono::seconds(5), &closed).empty() && closed;
}

}  // namespace backend::testing
