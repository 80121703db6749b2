#include "backend/server/HttpServer.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <atomic>
#include <utility>  // before Asio, whose coroutine header uses std::exchange without it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "backend/server/Service.h"
#include "backend/server/WorkerPool.h"

namespace backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr size_t kHeaderLimit = 16 * 1024;
// What one connection may buffer beyond the body it is reading: a header and one read's worth.
constexpr size_t kBufferLimit = kHeaderLimit + 64 * 1024;
constexpr size_t kFirstRead = 4096;
// After a refusal the rest of the upload is read and dropped for a moment, so that the client
// sees the answer rather than a reset connection.
constexpr auto kDrainTime = std::chrono::seconds(2);

std::string ErrorBody(int status, const char* name, int code) {
  return std::string(R"({"code":)") + std::to_string(status) + R"(,"status":"Error","error":")" + name +
         R"(","errorCode":)" + std::to_string(code) + R"(,"errorMessage":")" + name + R"("})";
}

// "/Client/<letters>" (a query is ignored) gives the operation; anything else gives "".
std::string OperationOf(std::string_view target) {
  constexpr std::string_view prefix = "/Client/";
  target = target.substr(0, target.find('?'));
  if (target.substr(0, prefix.size()) != prefix) return {};
  std::string_view name = target.substr(prefix.size());
  if (name.empty() || name.size() > 64) return {};
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
  }
  return std::string(name);
}

// A connection as the server sees it at Stop.
struct Connection {
  virtual void CloseNow() = 0;

 protected:
  ~Connection() = default;
};

}  // namespace

struct HttpServer::Impl {
  Impl(HttpServer::Handler h, size_t maxBodyBytes, HttpLimits l)
      : handler(std::move(h)), limits(l), bodyLimit(maxBodyBytes + 4096), ioc(IoThreads(l)) {}

  static int IoThreads(const HttpLimits& l) {
    if (l.ioThreads > 0) return l.ioThreads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
  }

  void Accept();
  // Counts a request handed to the service; false once stopping.
  bool BeginRequest() {
    ++inFlight;
    if (stopping) {
      EndRequest();
      return false;
    }
    return true;
  }
  void EndRequest() {
    if (--inFlight == 0 && stopping) {
      std::lock_guard lock(idleMutex);
      idle.notify_all();
    }
  }

  const HttpServer::Handler handler;
  const HttpLimits limits;
  // Bodies somewhat over the service's limit still reach it, which answers in its own error shape.
  const size_t bodyLimit;
  std::atomic<size_t> connections{0};
  std::mutex openMutex;  // guards `open`
  std::set<Connection*> open;
  std::atomic<int> inFlight{0};
  std::atomic<bool> stopping{false};
  std::mutex idleMutex;
  std::condition_variable idle;
  asio::io_context ioc;
  // Keeps the event threads running while a request is with the service and nothing else is
  // pending (the acceptor closed at Stop): its answer still needs them.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
  // The acceptor and its retry timer live on one strand: Stop closes the acceptor while an accept
  // may be completing on another event thread, and an acceptor is not safe to share.
  asio::strand<asio::io_context::executor_type> acceptStrand{asio::make_strand(ioc)};
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::steady_timer> retry;
  std::optional<WorkerPool> workers;
  std::vector<std::thread> threads;
  int port = -1;
};

namespace {

class Session final : public Connection, public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::Impl& server)
      : stream_(std::move(socket)), idleTimer_(stream_.get_executor()), server_(server), buffer_(kBufferLimit) {
    std::lock_guard lock(server_.openMutex);
    server_.open.insert(this);
  }
  ~Session() {
    {
      std::lock_guard lock(server_.openMutex);
      server_.open.erase(this);
    }
    --server_.connections;
  }

  // Only with every thread of the server stopped.
  void CloseNow() override {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  void Begin() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
  }

 private:
  // Between requests only the idle timeout applies; the request's own clock starts at its first
  // byte. This wait also runs while the last request is with the service (see OnRequest), so it
  // ends the connection only through Close, which waits for an answer going out.
  void WaitForRequest() {
    if (server_.stopping) return Close();
    if (buffer_.size() > 0) return Continue();
    idleTimer_.expires_after(server_.limits.idleTimeout);
    idleTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->Close();
    });
    stream_.socket().async_read_some(buffer_.prepare(kFirstRead),
                                     [self = shared_from_this()](beast::error_code ec, size_t n) {
                                       self->idleTimer_.cancel();
                                       if (ec) return self->Close();
                                       self->buffer_.commit(n);
                                       self->Continue();
                                     });
  }

  // A request has begun: read on once the answer before it is out.
  void Continue() {
    {
      std::lock_guard lock(state_);
      if (inService_) {
        hasParked_ = true;
        return;
      }
    }
    ReadRequest();
  }

  void ReadRequest() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // Checked against a declared length at once, and against chunks as they arrive.
    parser_->body_limit(server_.bodyLimit);
    stream_.expires_after(server_.limits.requestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
  }

  void OnRequest(beast::error_code ec) {
    if (ec == http::error::body_limit) return Refuse(413, ErrorBody(413, "RequestTooLarge", 1124));
    if (ec == http::error::header_limit) return Refuse(431, ErrorBody(431, "InvalidRequest", 1071));
    if (ec) {
      // A malformed request is answered; a closed, broken or timed-out connection just ends.
      bool malformed = ec.category() == http::make_error_code(http::error::bad_method).category() &&
                       ec != http::error::end_of_stream && ec != http::error::partial_message;
      if (!malformed) return Close();
      return Refuse(400, ErrorBody(400, "InvalidRequest", 1071));
    }

    auto& request = parser_->get();
    keepAlive_ = request.keep_alive();
    std::string operation = request.method() == http::verb::post
                                ? OperationOf({request.target().data(), request.target().size()})
                                : std::string();
    if (operation.empty()) return Answer(404, ErrorBody(404, "APINotFound", 1133));
    if (!server_.BeginRequest()) return Close();
    stream_.expires_never();  // the service's time is not the client's
    std::string ticket(request["X-Authorization"]);
    int version = static_cast<int>(request.version());
    bool keepAlive = keepAlive_;
    {
      std::lock_guard lock(state_);
      inService_ = true;
    }
    beast::error_code noPeer;
    auto endpoint = stream_.socket().remote_endpoint(noPeer);
    std::string peer = noPeer ? std::string() : endpoint.address().to_string();
    server_.workers->Post([self = shared_from_this(), operation = std::move(operation), ticket = std::move(ticket),
                           peer = std::move(peer), body = std::move(request.body()), version, keepAlive]() mutable {
      ServiceReply reply;
      try {
        reply = self->server_.handler(operation, ticket, body, peer);
      } catch (const std::exception&) {
        reply = {500, ErrorBody(500, "InternalServerError", 1110)};
      }
      self->Send(Wire(reply.status, reply.body, keepAlive, version), keepAlive);
    });
    // The next request is read meanwhile, so that an answer sent whole needs no trip through the
    // event threads; it is handled only after this one's answer is out.
    if (keepAlive) WaitForRequest();
  }

  // On a worker: sent at once when the socket takes it all (it nearly always does). The socket
  // stays open meanwhile: a Close asked for now waits for the end of the answer.
  void Send(std::string wire, bool keepAlive) {
    size_t sent = 0;
    bool failed = false;
    int fd = stream_.socket().native_handle();
    while (sent < wire.size()) {
      ssize_t n = ::send(fd, wire.data() + sent, wire.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        failed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
      }
    }
    if (!failed && sent < wire.size()) {
      auto executor = stream_.get_executor();
      asio::post(executor, [self = shared_from_this(), wire = std::move(wire), sent, keepAlive]() mutable {
        self->SendRest(std::move(wire), sent, keepAlive);
      });
      return;
    }
    server_.EndRequest();
    AnswerDone(failed || !keepAlive);
  }

  void SendRest(std::string wire, size_t sent, bool keepAlive) {
    pending_ = std::move(wire);
    // Only the write is timed now: the read ahead has its own clock.
    asio::async_write(stream_.socket(), asio::buffer(pending_.data() + sent, pending_.size() - sent),
                      [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                        self->pending_.clear();
                        self->server_.EndRequest();
                        self->AnswerDone(ec || !keepAlive);
                      });
  }

  // Any thread: the answer is out (or failed). What waited for it goes on, on the event threads.
  void AnswerDone(bool end) {
    bool resume;
    {
      std::lock_guard lock(state_);
      inService_ = false;
      resume = end || closeWanted_ || hasParked_;
    }
    if (!resume) return;
    asio::post(stream_.get_executor(), [self = shared_from_this(), end] {
      bool parked, closing;
      {
        std::lock_guard lock(self->state_);
        parked = self->hasParked_;
        closing = self->closeWanted_;
        self->hasParked_ = false;
        self->closeWanted_ = false;
      }
      // After a failed answer, or when the read ahead ended the connection meanwhile: closed.
      // After a last answer: closed once the client is done sending.
      if (closing || (end && self->keepAlive_)) return self->Close();
      if (end) return self->Drain();
      if (parked) self->Continue();
    });
  }

  static std::string Wire(int status, const std::string& body, bool keepAlive, int version) {
    std::string wire;
    auto reason = http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
    wire.reserve(body.size() + 128);
    wire += "HTTP/1.1 ";
    wire += std::to_string(status);
    wire += ' ';
    wire.append(reason.data(), reason.size());
    wire += "\r\nContent-Type: application/json\r\nContent-Length: ";
    wire += std::to_string(body.size());
    if (!keepAlive) {
      wire += "\r\nConnection: close";
    } else if (version < 11) {
      wire += "\r\nConnection: keep-alive";
    }
    wire += "\r\n\r\n";
    wire += body;
    return wire;
  }

  void Answer(int status, std::string body) {
    response_.emplace();
    response_->version(11);
    response_->result(static_cast<unsigned>(status));
    response_->set(http::field::content_type, "application/json");
    response_->keep_alive(keepAlive_);
    response_->body() = std::move(body);
    response_->prepare_payload();
    stream_.expires_after(server_.limits.writeTimeout);
    http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code ec, size_t) {
      self->response_.reset();
      if (ec) return self->Close();
      if (!self->keepAlive_) return self->Drain();
      self->WaitForRequest();
    });
  }

  // A request that cannot be read on: answered, then the connection ends.
  void Refuse(int status, std::string body) {
    keepAlive_ = false;
    Answer(status, std::move(body));
  }

  void Drain() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    buffer_.clear();
    stream_.expires_after(kDrainTime);
    DrainSome();
  }

  void DrainSome() {
    stream_.async_read_some(asio::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      self->DrainSome();
    });
  }

  void Close() {
    {
      std::lock_guard lock(state_);
      if (inService_) {
        closeWanted_ = true;
        return;
      }
    }
    beast::error_code ignored;
    idleTimer_.cancel();
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  asio::steady_timer idleTimer_;
  HttpServer::Impl& server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::response<http::string_body>> response_;
  std::string pending_;
  std::array<char, 4096> scratch_{};
  bool keepAlive_ = true;
  std::mutex state_;  // guards what follows, shared by the event threads and the worker
  bool inService_ = false;  // a request is with the service or its answer is going out
  bool closeWanted_ = false;
  bool hasParked_ = false;  // the next request began meanwhile
};

}  // namespace

void HttpServer::Impl::Accept() {
  acceptor->async_accept(asio::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
    if (ec) {
      // Out of descriptors or memory: try again shortly rather than spin.
      retry->expires_after(std::chrono::milliseconds(50));
      retry->async_wait([this](beast::error_code waitError) {
        if (!waitError) Accept();
      });
      return;
    }
    if (connections.load() >= limits.maxConnections || stopping) {
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      ++connections;
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<Session>(std::move(socket), *this)->Begin();
    }
    Accept();
  });
}

HttpServer::HttpServer(Service& service, int workers) : HttpServer(service, [workers] {
  HttpLimits limits;
  limits.workers = workers;
  return limits;
}()) {}

HttpServer::HttpServer(Service& service, HttpLimits limits)
    : HttpServer(
          [&service](std::string_view operation, std::string_view ticket, std::string_view body,
                     std::string_view peer) { return service.Handle(operation, ticket, body, peer); },
          service.Config().maxBodyBytes, limits) {}

HttpServer::HttpServer(Handler handler, size_t maxBodyBytes, HttpLimits limits)
    : impl_(std::make_unique<Impl>(std::move(handler), maxBodyBytes, limits)) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Port() const { return impl_->port; }

int HttpServer::Start(const std::string& host, int port) {
  Impl& s = *impl_;
  if (s.acceptor || port < 0 || port > 65535) return -1;
  beast::error_code ec;
  tcp::resolver resolver(s.ioc);
  auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec || endpoints.empty()) return -1;
  tcp::endpoint endpoint = endpoints.begin()->endpoint();
  s.acceptor.emplace(s.acceptStrand);
  s.acceptor->open(endpoint.protocol(), ec);
  if (!ec) s.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) s.acceptor->bind(endpoint, ec);
  if (!ec) s.acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    s.acceptor.reset();
    return -1;
  }
  s.port = s.acceptor->local_endpoint().port();
  s.retry.emplace(s.acceptStrand);
  s.keepRunning.emplace(s.ioc.get_executor());
  s.workers.emplace(static_cast<size_t>(std::max(1, s.limits.workers)));
  s.Accept();
  int threads = Impl::IoThreads(s.limits);
  for (int i = 0; i < threads; ++i) s.threads.emplace_back([&s] { s.ioc.run(); });
  return s.port;
}

void HttpServer::Stop() {
  Impl& s = *impl_;
  if (s.threads.empty()) return;
  s.stopping = true;
  asio::post(s.acceptStrand, [&s] {
    beast::error_code ignored;
    s.acceptor->close(ignored);
    s.retry->cancel();
  });
  {
    // The answers of the requests already with the service are still written (bounded by their
    // write timeout, then the connection is dropped anyway).
    std::unique_lock lock(s.idleMutex);
    s.idle.wait_for(lock, s.limits.writeTimeout + std::chrono::seconds(30), [&s] { return s.inFlight == 0; });
  }
  s.ioc.stop();
  for (auto& t : s.threads) t.join();
  s.threads.clear();
  s.workers->Join();
  // Connections still open (idle ones, and those waiting for their next request) end now.
  std::lock_guard lock(s.openMutex);
  for (Connection* connection : s.open) connection->CloseNow();
}

}  // namespace backend
