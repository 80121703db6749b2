#pragma once
// How the client reaches the service: in-process (embedded) or over HTTP.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backend {

class Service;
struct ServiceConfig;

struct TransportReply {
  bool reached = true;  // false: the service could not be reached at all
  int status = 0;
  std::string body;
  std::string failure;  // why it was not reached
};

class Transport {
 public:
  using Done = std::function<void(TransportReply)>;
  virtual ~Transport() = default;
  // Queues one operation. `done` runs later on a transport thread, never inside Send.
  virtual void Send(std::string operation, std::string ticket, std::string body, Done done) = 0;
  // Waits until every queued operation has been answered; false on time-out.
  virtual bool WaitIdle(std::chrono::milliseconds timeout) = 0;
};

// A few worker threads draining one queue; the destructor finishes what is queued.
class WorkQueue {
 public:
  explicit WorkQueue(int threads, std::function<void(int worker)> onStart = {});
  ~WorkQueue();
  void Push(std::function<void(int worker)> task);
  bool WaitIdle(std::chrono::milliseconds timeout);

 private:
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void(int)>> tasks_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The service in this process, on its own thread. Several clients may share one service.
class EmbeddedTransport : public Transport {
 public:
  explicit EmbeddedTransport(std::shared_ptr<Service> service);
  // Opens the database; when that fails every operation answers "service unavailable".
  explicit EmbeddedTransport(const ServiceConfig& config);
  ~EmbeddedTransport() override;
  void Send(std::string operation, std::string ticket, std::string body, Done done) override;
  bool WaitIdle(std::chrono::milliseconds timeout) override;
  const std::shared_ptr<Service>& GetService() const { return service_; }
  // While false, operations never reach the service and fail as a lost connection would (code 2),
  // so the client's error paths run in process. (Service::SetAvailable gives "unavailable".)
  void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  std::shared_ptr<Service> service_;
  std::atomic<bool> reachable_{true};
  std::unique_ptr<WorkQueue> queue_;
};

// JSON over HTTP to `aquarium-backend` or any service of the same shape ("http://host:port").
class HttpTransport : public Transport {
 public:
  explicit HttpTransport(std::string baseUrl, int connections = 4);
  ~HttpTransport() override;
  void Send(std::string operation, std::string ticket, std::string body, Done done) override;
  bool WaitIdle(std::chrono::milliseconds timeout) override;

 private:
  struct Connections;
  std::string baseUrl_;
  std::unique_ptr<Connections> connections_;
  std::unique_ptr<WorkQueue> queue_;
};

}  // namespace backend
