/*
 * Runs client operations on background threads and hands each reply to its callback there. Both
 * transports wrap an operation in a task for their WorkQueue: the embedded one calls the service
 * directly on a single worker, the HTTP one posts it over the connection that belongs to the
 * worker running it. A failure to connect is reported through `reached` and `failure`, an answer
 * of whatever status through `status` and `body`.
 */
#include "backend/client/Transport.h"

#include <httplib.h>

#include "backend/server/Service.h"

namespace backend {

WorkQueue::WorkQueue(int threads, std::function<void(int)> onStart) {
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this, i, onStart] {
      // Runs on the new thread before it takes its first task, without the lock.
      if (onStart) onStart(i);
      std::unique_lock lock(mutex_);
      for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, and everything queued is done
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        // Counted before the lock is released; otherwise WaitIdle could see an empty queue and
        // return while this task still runs.
        ++running_;
        lock.unlock();
        // Run unlocked, so a task may Push another. It must not throw, as nothing on this thread
        // catches it.
        task(i);
        lock.lock();
        --running_;
        if (tasks_.empty() && running_ == 0) idle_.notify_all();
      }
    });
  }
}

// Joins after the queue is drained, so it must not run on one of its own workers: a thread cannot
// join itself.
WorkQueue::~WorkQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkQueue::Push(std::function<void(int)> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

// Called from inside a task it can only time out, as that task itself counts as running.
bool WorkQueue::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [this] { return tasks_.empty() && running_ == 0; });
}

// ---- embedded -------------------------------------------------------------------------------

EmbeddedTransport::EmbeddedTransport(std::shared_ptr<Service> service)
    : service_(std::move(service)), queue_(std::make_unique<WorkQueue>(1)) {}

EmbeddedTransport::EmbeddedTransport(const ServiceConfig& config) : queue_(std::make_unique<WorkQueue>(1)) {
  try {
    service_ = std::make_shared<Service>(config);
  } catch (const std::exception&) {
    service_.reset();  // answered below as "unavailable"
  }
}

// Ends the worker while service_ and reachable_, which the tasks use through `this`, still exist;
// callbacks may therefore still run during destruction.
EmbeddedTransport::~EmbeddedTransport() { queue_.reset(); }

void EmbeddedTransport::Send(std::string operation, std::string ticket, std::string body, Done done) {
  queue_->Push([this, operation = std::move(operation), ticket = std::move(ticket), body = std::move(body),
                done = std::move(done)](int) {
    TransportReply reply;
    // Read when the task runs, not in Send, so a change also affects operations already queued.
    if (!reachable_) {
      reply.reached = false;
      reply.failure = "the in-process service is out of reach";
    } else if (!service_) {
      // Counts as an answer: `reached` stays true and the body carries error code 1123.
      reply.status = 503;
      reply.body = R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable","errorCode":1123,)"
                   R"("errorMessage":"The service is unavailable"})";
    } else {
      ServiceReply answer = service_->Handle(operation, ticket, body);
      reply.status = answer.status;
      reply.body = std::move(answer.body);
    }
    done(std::move(reply));
  });
}

bool EmbeddedTransport::WaitIdle(std::chrono::milliseconds timeout) { return queue_->WaitIdle(timeout); }

// ---- HTTP -----------------------------------------------------------------------------------

struct HttpTransport::Connections {
  std::vector<std::unique_ptr<httplib::Client>> clients;
};

HttpTransport::HttpTransport(std::string baseUrl, int connections)
    : baseUrl_(std::move(baseUrl)), connections_(std::make_unique<Connections>()) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
  for (int i = 0; i < connections; ++i) {
    auto client = std::make_unique<httplib::Client>(baseUrl_);
    client->set_connection_timeout(5, 0);
    client->set_read_timeout(15, 0);
    client->set_write_timeout(15, 0);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    connections_->clients.push_back(std::move(client));
  }
  // One worker per client, so a worker's number is always a valid index and no client is used by
  // two threads at once.
  queue_ = std::make_unique<WorkQueue>(connections);
}

HttpTransport::~HttpTransport() { queue_.reset(); }

void HttpTransport::Send(std::string operation, std::string ticket, std::string body, Done done) {
  // With several workers, a later operation may be answered before an earlier one.
  queue_->Push([this, operation = std::move(operation), ticket = std::move(ticket), body = std::move(body),
                done = std::move(done)](int worker) {
    httplib::Client& client = *connections_->clients[static_cast<size_t>(worker)];
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    TransportReply reply;
    auto result = client.Post(("/Client/" + operation).c_str(), headers, body, "application/json");
    if (!result) {
      reply.reached = false;
      reply.failure = httplib::to_string(result.error());
    } else {
      reply.status = result->status;
      reply.body = std::move(result->body);
    }
    done(std::move(reply));
  });
}

bool HttpTransport::WaitIdle(std::chrono::milliseconds timeout) { return queue_->WaitIdle(timeout); }

}  // namespace backend
