#include "backend/server/HttpServer.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <atomic>
#include <utility>  // before Asio, whose coroutine header uses std::exchange without it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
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

// The whole answer when memory runs out even for an error answer, made before any is needed.
const std::string kShortOfMemory =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
    std::to_string(kOutOfMemoryAnswer.size()) + "\r\nConnection: close\r\n\r\n" + std::string(kOutOfMemoryAnswer);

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

// What connections are counted by: an IPv4 address, or an IPv6 client's /64 network (one
// client's usual share, whose addresses it can change at will).
std::string AddressKey(const asio::ip::address& address) {
  if (!address.is_v6()) return address.to_string();
  asio::ip::address_v6 v6 = address.to_v6();
  if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
  auto bytes = v6.to_bytes();
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return asio::ip::address_v6(bytes).to_string() + "/64";
}

// A connection as the server sees it: at Stop, and in the line of those waiting for a request.
struct Connection {
  virtual void CloseNow() = 0;
  // Ends it on its own thread, to make room for a new connection.
  virtual void Shed() = 0;
  // Null once the connection is going (its last owner let go).
  virtual std::shared_ptr<Connection> Share() = 0;

  // Guarded by the server's `openMutex`.
  std::string address;
  Connection* earlier = nullptr;  // the line of waiting connections, longest waiting first
  Connection* later = nullptr;
  bool waiting = false;
  bool counted = true;  // in the counts of open connections (false once shed)

 protected:
  ~Connection() = default;
};

}  // namespace

struct HttpServer::Impl {
  Impl(HttpServer::LaterHandler h, size_t maxBodyBytes, HttpLimits l)
      : handler(std::move(h)), limits(l), bodyLimit(maxBodyBytes + 4096), ioc(IoThreads(l)) {}

  static int IoThreads(const HttpLimits& l) {
    if (l.ioThreads > 0) return l.ioThreads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
  }

  void Accept();
  // Takes an accepted connection in, or closes it: past its address's cap, or at the total cap
  // with no connection waiting that could make room.
  void Admit(tcp::socket socket);

  // The line of connections waiting for a request, from which one is shed at the cap. Each
  // call puts the connection at the end (it starts waiting now) or takes it out.
  void Waiting(Connection* c) {
    std::lock_guard lock(openMutex);
    Unlink(c);
    c->earlier = lastWaiting;
    if (lastWaiting) lastWaiting->later = c;
    lastWaiting = c;
    if (!firstWaiting) firstWaiting = c;
    c->waiting = true;
  }
  void Busy(Connection* c) {
    std::lock_guard lock(openMutex);
    Unlink(c);
  }
  void Opened(Connection* c) {
    std::lock_guard lock(openMutex);
    open.insert(c);
  }
  void Closed(Connection* c) {
    std::lock_guard lock(openMutex);
    Unlink(c);
    open.erase(c);
    Uncount(c);
  }
  // With `openMutex` held.
  void Unlink(Connection* c) {
    if (!c->waiting) return;
    (c->earlier ? c->earlier->later : firstWaiting) = c->later;
    (c->later ? c->later->earlier : lastWaiting) = c->earlier;
    c->earlier = c->later = nullptr;
    c->waiting = false;
  }
  void Uncount(Connection* c) {
    if (!c->counted) return;
    c->counted = false;
    --connections;
    if (auto it = perAddress.find(c->address); it != perAddress.end() && --it->second == 0) perAddress.erase(it);
  }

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

  const HttpServer::LaterHandler handler;
  const HttpLimits limits;
  // Bodies somewhat over the service's limit still reach it, which answers in its own error shape.
  const size_t bodyLimit;
  std::mutex openMutex;  // guards what follows
  std::set<Connection*> open;
  size_t connections = 0;
  std::unordered_map<std::string, size_t> perAddress;
  Connection* firstWaiting = nullptr;
  Connection* lastWaiting = nullptr;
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
  Session(tcp::socket socket, HttpServer::Impl& server, std::string peer)
      : stream_(std::move(socket)), idleTimer_(stream_.get_executor()), server_(server), buffer_(kBufferLimit) {
    address = std::move(peer);
    server_.Opened(this);
  }
  ~Session() { server_.Closed(this); }

  // Only with every thread of the server stopped.
  void CloseNow() override {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  void Shed() override {
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->Close(); });
  }

  std::shared_ptr<Connection> Share() override { return weak_from_this().lock(); }

  void Begin() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(true); });
  }

 private:
  // Between requests only the idle timeout applies; the request's own clock starts at its first
  // byte. This wait also runs while the last request is with the service (see OnRequest), so it
  // ends the connection only through Close, which waits for an answer going out. `idle`: no
  // request is with the service, so the connection may be shed to make room.
  void WaitForRequest(bool idle) {
    if (server_.stopping) return Close();
    if (buffer_.size() > 0) return Continue();
    if (idle) server_.Waiting(this);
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
    // Still waiting, for the rest of the request now: it goes to the end of the line.
    server_.Waiting(this);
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
    bool keepAlive = keepAlive_;
    {
      std::lock_guard lock(state_);
      inService_ = true;
      server_.Busy(this);
    }
    try {
      std::string ticket(request["X-Authorization"]);
      int version = static_cast<int>(request.version());
      server_.workers->Post([self = shared_from_this(), operation = std::move(operation), ticket = std::move(ticket),
                             body = std::move(request.body()), version, keepAlive]() mutable {
        ServiceReply reply;
        int failed = 0;
        try {
          // A write joins the writer's queue and this worker goes on: the answer comes once its
          // group has ended.
          std::optional<ServiceReply> now =
              self->server_.handler(operation, ticket, body, self->address,
                                    [self, keepAlive, version](ServiceReply later) {
                                      self->RespondLater(std::move(later), keepAlive, version);
                                    });
          if (!now) return;
          reply = std::move(*now);
        } catch (const std::bad_alloc&) {
          failed = 503;
        } catch (const std::exception&) {
          failed = 500;
        }
        if (failed) {
          // Short of memory for the error answer too, the client is still answered, never left waiting.
          try {
            reply = failed == 503 ? ServiceReply{503, std::string(kOutOfMemoryAnswer)}
                                  : ServiceReply{500, ErrorBody(500, "InternalServerError", 1110)};
          } catch (const std::exception&) {
            return self->AnswerShortOfMemory();
          }
        }
        self->Respond(std::move(reply), keepAlive, version);
      });
    } catch (const std::bad_alloc&) {
      // The request never reached the service: the connection ends, so the client is not left waiting.
      std::fprintf(stderr, "http: out of memory for a request\n");
      server_.EndRequest();
      {
        std::lock_guard lock(state_);
        inService_ = false;
      }
      return Close();
    }
    // The next request is read meanwhile, so that an answer sent whole needs no trip through the
    // event threads; it is handled only after this one's answer is out.
    if (keepAlive) WaitForRequest(false);
  }

  // On a worker or an event thread. Never throws: short of memory even for the answer's header, the answer kept for
  // that goes out and the connection ends.
  void Respond(ServiceReply reply, bool keepAlive, int version) noexcept {
    std::string head;
    try {
      head = Head(reply.status, reply.body.size(), keepAlive, version);
    } catch (const std::exception&) {
      return AnswerShortOfMemory();
    }
    try {
      Send(std::move(head), std::move(reply.body), keepAlive);
      return;
    } catch (const std::exception&) {
      std::fprintf(stderr, "http: out of memory for an answer\n");
    }
    EndAnswer();
  }

  // On the thread that committed a write's group: the answer is written from an event thread,
  // so that the writer goes on with the next group.
  void RespondLater(ServiceReply reply, bool keepAlive, int version) noexcept {
    if (reply.status == 503 && reply.body.empty()) return AnswerShortOfMemory();
    try {
      asio::post(server_.ioc, [self = shared_from_this(), reply = std::move(reply), keepAlive, version]() mutable {
        self->Respond(std::move(reply), keepAlive, version);
      });
    } catch (const std::exception&) {
      AnswerShortOfMemory();
    }
  }

  // On a worker, no answer made for want of memory: the one made at start, which needs none, is
  // written as it stands (the socket takes so little at once), and the connection ends.
  void AnswerShortOfMemory() noexcept {
    std::fprintf(stderr, "http: out of memory for an answer\n");
    ::send(stream_.socket().native_handle(), kShortOfMemory.data(), kShortOfMemory.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    EndAnswer();
  }

  // On a worker: the answer failed; the request ends, and the connection with it.
  void EndAnswer() noexcept {
    server_.EndRequest();
    try {
      AnswerDone(true);
    } catch (const std::exception&) {
      // Left to the idle timeout.
      std::lock_guard lock(state_);
      inService_ = false;
    }
  }

  // Sent at once when the socket takes it all (it nearly always does). The socket stays open
  // meanwhile: a Close asked for now waits for the end of the answer. The head and the body go
  // out side by side, so a large body is never copied.
  void Send(std::string head, std::string body, bool keepAlive) {
    // Waiting for the next request from before the client can have the answer, so that the line
    // holds connections in the order they were answered (shed meanwhile, it closes once the answer
    // is out).
    if (keepAlive) server_.Waiting(this);
    size_t sent = 0;
    const size_t total = head.size() + body.size();
    bool failed = false;
    int fd = stream_.socket().native_handle();
    while (sent < total) {
      iovec parts[2];
      size_t count = 0;
      if (sent < head.size()) parts[count++] = {head.data() + sent, head.size() - sent};
      size_t intoBody = sent < head.size() ? 0 : sent - head.size();
      if (intoBody < body.size()) parts[count++] = {body.data() + intoBody, body.size() - intoBody};
      msghdr message{};
      message.msg_iov = parts;
      message.msg_iovlen = count;
      ssize_t n = ::sendmsg(fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        failed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
      }
    }
    if (!failed && sent < total) {
      pendingHead_ = std::move(head);
      pendingBody_ = std::move(body);
      asio::post(stream_.get_executor(), [self = shared_from_this(), sent, keepAlive] { self->SendRest(sent, keepAlive); });
      return;
    }
    server_.EndRequest();
    AnswerDone(failed || !keepAlive);
  }

  // The rest of an answer the socket did not take at once, within the write timeout: a client
  // that does not read is dropped, and the answer's memory goes with it.
  void SendRest(size_t sent, bool keepAlive) {
    std::array<asio::const_buffer, 2> parts{asio::buffer(pendingHead_), asio::buffer(pendingBody_)};
    if (sent < pendingHead_.size()) {
      parts[0] += sent;
    } else {
      parts[0] = asio::const_buffer();
      parts[1] += sent - pendingHead_.size();
    }
    stream_.expires_after(server_.limits.writeTimeout);
    asio::async_write(stream_, parts, [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
      self->pendingHead_ = {};
      self->pendingBody_ = {};
      self->server_.EndRequest();
      self->AnswerDone(ec || !keepAlive);
    });
  }

  // Any thread: the answer is out (or failed). What waited for it goes on, on the event threads.
  void AnswerDone(bool end) {
    {
      std::lock_guard lock(state_);
      inService_ = false;
      // Back to waiting for the next request (in the line since Send), which the read ahead is reading.
      if (!end && !closeWanted_ && !hasParked_) return;
    }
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

  static std::string Head(int status, size_t bodySize, bool keepAlive, int version) {
    std::string head;
    auto reason = http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
    head.reserve(128);
    head += "HTTP/1.1 ";
    head += std::to_string(status);
    head += ' ';
    head.append(reason.data(), reason.size());
    head += "\r\nContent-Type: application/json\r\nContent-Length: ";
    head += std::to_string(bodySize);
    if (!keepAlive) {
      head += "\r\nConnection: close";
    } else if (version < 11) {
      head += "\r\nConnection: keep-alive";
    }
    head += "\r\n\r\n";
    return head;
  }

  void Answer(int status, std::string body) {
    server_.Busy(this);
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
      self->WaitForRequest(true);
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
    server_.Busy(this);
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
  std::string pendingHead_, pendingBody_;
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
    try {
      Admit(std::move(socket));
    } catch (const std::exception&) {
      // Short of memory: the new connection is dropped (its socket closes with it).
      std::fprintf(stderr, "http: out of memory for a new connection\n");
    }
    Accept();
  });
}

void HttpServer::Impl::Admit(tcp::socket socket) {
  beast::error_code ec;
  tcp::endpoint peer = socket.remote_endpoint(ec);
  if (ec || stopping) return;
  std::string address = AddressKey(peer.address());
  std::shared_ptr<Connection> shed;
  {
    std::lock_guard lock(openMutex);
    auto from = perAddress.find(address);
    if (from != perAddress.end() && from->second >= limits.maxConnectionsPerAddress) return;
    if (connections >= limits.maxConnections) {
      // The one waiting longest makes room; it is no longer counted from now on.
      while (firstWaiting && !shed) {
        Connection* oldest = firstWaiting;
        Unlink(oldest);
        Uncount(oldest);
        shed = oldest->Share();
      }
      if (connections >= limits.maxConnections) return;
    }
    ++connections;
    ++perAddress[address];
  }
  if (shed) shed->Shed();
  socket.set_option(tcp::no_delay(true), ec);
  std::shared_ptr<Session> session;
  try {
    session = std::make_shared<Session>(std::move(socket), *this, address);
  } catch (...) {
    std::lock_guard lock(openMutex);
    --connections;
    if (auto it = perAddress.find(address); it != perAddress.end() && --it->second == 0) perAddress.erase(it);
    throw;
  }
  session->Begin();
}

HttpServer::HttpServer(Service& service, int workers) : HttpServer(service, [workers] {
  HttpLimits limits;
  limits.workers = workers;
  return limits;
}()) {}

HttpServer::HttpServer(Service& service, HttpLimits limits)
    : HttpServer(
          [&service](std::string_view operation, std::string_view ticket, std::string_view body, std::string_view peer,
                     Service::Later later) { return service.Handle(operation, ticket, body, peer, std::move(later)); },
          service.Config().maxBodyBytes, limits) {}

HttpServer::HttpServer(Handler handler, size_t maxBodyBytes, HttpLimits limits)
    : HttpServer([handler = std::move(handler)](std::string_view operation, std::string_view ticket,
                                                std::string_view body, std::string_view peer, Service::Later)
                     -> std::optional<ServiceReply> { return handler(operation, ticket, body, peer); },
                 maxBodyBytes, limits) {}

HttpServer::HttpServer(LaterHandler handler, size_t maxBodyBytes, HttpLimits limits)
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
  for (int i = 0; i < threads; ++i) {
    s.threads.emplace_back([&s] {
      // A handler that throws (short of memory) ends only its own connection's work.
      for (;;) {
        try {
          s.ioc.run();
          return;
        } catch (const std::exception& e) {
          std::fprintf(stderr, "http: %s\n", e.what());
        }
      }
    });
  }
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
