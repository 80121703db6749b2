#pragma once
// The service's HTTP front: POST /Client/<Operation> with the session ticket in "X-Authorization".
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace backend {

class Service;

class HttpServer {
 public:
  explicit HttpServer(Service& service, int threads = 64);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds to host:port (port 0 lets the system choose) and serves on a background thread.
  // Returns the bound port, or -1 when the address cannot be used.
  int Start(const std::string& host, int port);
  // Stops accepting, finishes the requests in flight and joins the thread.
  void Stop();
  int Port() const { return port_; }

 private:
  Service& service_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace backend
