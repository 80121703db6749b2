#pragma once
// The service's HTTP front: POST /Client/<Operation> with the session ticket in "X-Authorization".
// Connections live on a few event threads, so an idle or slow client holds no thread; the service
// itself runs on a pool of workers, so a slow database call holds up no connection but its own.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/server/Service.h"

namespace backend {

struct HttpLimits {
  // Service calls running at once; requests past that wait their turn.
  int workers = 64;
  // Event threads; 0 picks from the number of cores.
  int ioThreads = 0;
  // Connections open at once. At the cap a new connection takes the place of the one that has
  // waited longest for its next request (or for the rest of one); with none waiting it is closed.
  size_t maxConnections = 4096;
  // Connections open at once from one client address (an IPv6 client's /64 network): one more is
  // closed as soon as it is accepted, so that one client cannot fill the server.
  size_t maxConnectionsPerAddress = 256;
  // From a request's first byte to its last: a client that sends slower is dropped.
  std::chrono::milliseconds requestTimeout{10000};
  // A kept-alive connection waiting for its next request.
  std::chrono::milliseconds idleTimeout{120000};
  // An answer's whole write: a client that does not read it is dropped, and the answer with it.
  std::chrono::milliseconds writeTimeout{10000};
};

class HttpServer {
 public:
  // What answers a request: the service's Handle (operation, session ticket, body, client address:
  // an IPv4 address, or an IPv6 client's /64 network as "PREFIX::/64").
  using Handler = std::function<ServiceReply(std::string_view, std::string_view, std::string_view, std::string_view)>;
  // The same for a handler that may answer later, as Service::Handle with `later` does: the
  // answer, or none when it goes to `later` (from any thread; the answer is written from an
  // event thread).
  using LaterHandler = std::function<std::optional<ServiceReply>(std::string_view, std::string_view, std::string_view,
                                                                 std::string_view, Service::Later)>;

  explicit HttpServer(Service& service, int workers = 64);
  HttpServer(Service& service, HttpLimits limits);
  // Bodies up to about `maxBodyBytes` reach `handler`; larger ones are refused while read.
  HttpServer(Handler handler, size_t maxBodyBytes, HttpLimits limits);
  HttpServer(LaterHandler handler, size_t maxBodyBytes, HttpLimits limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds to host:port (port 0 lets the system choose) and serves on background threads.
  // Returns the bound port, or -1 when the address cannot be used. Once only.
  int Start(const std::string& host, int port);
  // Stops accepting, finishes the requests in flight (their answers are sent) and joins the threads.
  void Stop();
  int Port() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
