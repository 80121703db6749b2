// Throughput of the backend service against fair baselines, each set side by side in one run in
// alternating turns, so that the machine's other work weighs on every side alike:
//   reads  - a bare Beast server answering every request with a fixed body, the service's own HTTP
//            front answering the same fixed body from its handler (front_ratio = front / bare),
//            and GetUserData answered by the service through that front (read_ratio = reads /
//            front); the fixed body is the service's own answer;
//   writes - SQLite running the statements one UpdateUserData runs on the writer, on the service's
//            own tables, with the same group commit (Database::RunBatched) from as many threads
//            (sqlite), against the same writes handed to the service in process
//            (in_process_ratio = service / sqlite); and the front answering the same write
//            requests with a fixed body (front) against the service's writes through it
//            (http_ratio = writes / front); between them, the baseline's write of each body as
//            it came through the same front, answered once its group has ended (sqlite_http_ratio
//            = that / front: what a write through this front can reach at best;
//            http_of_sqlite_ratio = writes / that). Each side's CPU time per answer (*_cpu_us,
//            the clients' share included) beside.
// Every client (keep-alive, one player each) waits for its answer before it sends the next.
// Writes run with 32 clients and again with 64: at 32 the figures are bounded by the round trips
// rather than by the writer.
//   build/benchmarks/bench_backend_throughput [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>  // before Asio, whose coroutine header uses std::exchange without it
#include <vector>

#include "backend/server/Clock.h"
#include "backend/server/Crypto.h"
#include "backend/server/Database.h"
#include "backend/server/FairMutex.h"
#include "backend/server/HttpServer.h"
#include "backend/server/Service.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kReadClients = 32;
// Each side's time, in turns of kTurn.
constexpr auto kTurn = std::chrono::milliseconds(500);
constexpr int kTurns = 8;

// The least an HTTP server on this library can do: read a request, answer a fixed body.
class BareServer {
 public:
  explicit BareServer(std::string body) : body_(std::move(body)), acceptor_(ioc_, {asio::ip::make_address("127.0.0.1"), 0}) {
    Accept();
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { ioc_.run(); });
  }
  ~BareServer() {
    ioc_.stop();
    for (auto& t : threads_) t.join();
  }
  int Port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Session : std::enable_shared_from_this<Session> {
    Session(tcp::socket s, const std::string& body) : stream(std::move(s)), body(body) {}
    void Read() {
      request = {};
      http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code ec, size_t) {
        if (ec) return;
        self->response = {http::status::ok, 11};
        self->response.set(http::field::content_type, "application/json");
        self->response.keep_alive(self->request.keep_alive());
        self->response.body() = self->body;
        self->response.prepare_payload();
        http::async_write(self->stream, self->response, [self](beast::error_code writeError, size_t) {
          if (!writeError) self->Read();
        });
      });
    }
    beast::tcp_stream stream;
    const std::string& body;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
  };

  void Accept() {
    acceptor_.async_accept(asio::make_strand(ioc_), [this](beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      socket.set_option(tcp::no_delay(true));
      std::make_shared<Session>(std::move(socket), body_)->Read();
      Accept();
    });
  }

  std::string body_;
  asio::io_context ioc_;
  tcp::acceptor acceptor_;
  std::vector<std::thread> threads_;
};

// The service's own front with a handler that answers every request with `body`.
struct FixedFront {
  FixedFront(std::string body, const backend::HttpLimits& limits)
      : body(std::move(body)),
        server(
            [this](std::string_view, std::string_view, std::string_view, std::string_view) {
              return backend::ServiceReply{200, this->body};
            },
            1u << 20, limits) {
    port = server.Start("127.0.0.1", 0);
  }
  std::string body;
  backend::HttpServer server;
  int port = -1;
};

// The CPU time this process has used, servers and clients together, in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What one side did in its turns: answers, the time they took and the CPU time they cost.
struct Tally {
  double count = 0, seconds = 0, cpu = 0;
  double PerSecond() const { return seconds > 0 ? count / seconds : 0; }
  // CPU time per answer, in microseconds (the clients' share included, alike on every side).
  double CpuMicros() const { return count > 0 ? cpu / count * 1e6 : 0; }
};

// Runs `clients` threads for one turn, each calling `one(c)` (true: answered) until it ends.
void Turn(int clients, const std::function<bool(int)>& one, int64_t& failures, Tally& tally) {
  std::atomic<int64_t> answered{0}, failed{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  Clock::time_point end;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      ++ready;
      while (!go) std::this_thread::sleep_for(std::chrono::microseconds(200));
      int64_t mine = 0, bad = 0;
      while (Clock::now() < end) (one(c) ? mine : bad)++;
      answered += mine;
      failed += bad;
    });
  }
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const double cpu = ProcessCpuSeconds();
  auto started = Clock::now();
  end = started + kTurn;
  go = true;
  for (auto& t : threads) t.join();
  failures += failed;
  tally.count += static_cast<double>(answered);
  tally.seconds += std::chrono::duration<double>(Clock::now() - started).count();
  tally.cpu += ProcessCpuSeconds() - cpu;
}

// One keep-alive HTTP client per player, made once and kept for every turn.
class Clients {
 public:
  Clients(int port, const std::vector<std::string>& tickets) {
    for (const auto& ticket : tickets) {
      auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
      client->set_keep_alive(true);
      client->set_tcp_nodelay(true);
      clients_.push_back(std::move(client));
      headers_.push_back({{"X-Authorization", ticket}});
    }
  }
  bool Post(int c, const std::string& path, const std::string& body) {
    auto res = clients_[static_cast<size_t>(c)]->Post(path.c_str(), headers_[static_cast<size_t>(c)], body,
                                                      "application/json");
    return res && res->status == 200;
  }

 private:
  std::vector<std::unique_ptr<httplib::Client>> clients_;
  std::vector<httplib::Headers> headers_;
};

struct Setup {
  std::filesystem::path folder;
  backend::ServiceConfig config;
  Setup(const char* name) {
    folder = std::filesystem::temp_directory_path() / (std::string("aquarium-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    config.databasePath = (folder / "bench.sqlite").string();
    config.passwordCost = backend::PasswordCost::Minimum();
  }
  ~Setup() { std::filesystem::remove_all(folder); }
};

// Players each with a save of `padding`; their tickets, and (when asked) their ids.
std::vector<std::string> Players(backend::Service& service, const std::string& padding, int count,
                                 std::vector<std::string>* ids = nullptr) {
  std::vector<std::string> tickets;
  for (int c = 0; c < count; ++c) {
    auto login = json::parse(
        service.Handle("LoginWithCustomID", "", json{{"CustomId", "t" + std::to_string(c)}, {"CreateAccount", true}}.dump())
            .body);
    tickets.push_back(login["data"]["SessionTicket"]);
    if (ids) ids->push_back(login["data"]["PlayFabId"]);
    service.Handle("UpdateUserData", tickets.back(), json{{"Data", {{"PlayerSaveData", padding}}}}.dump());
  }
  return tickets;
}

void BM_Reads(benchmark::State& state) {
  Setup setup("reads");
  backend::Service service(setup.config);
  std::string save(1024, 's');
  auto tickets = Players(service, save, kReadClients);
  // The fixed body is what the service answers: a player's record of the same size.
  std::string fixed = service.Handle("GetUserData", tickets[0], "{}").body;
  int64_t failures = 0;
  for (auto _ : state) {
    Tally bare, front, served;
    {
      backend::HttpLimits limits;
      limits.ioThreads = static_cast<int>(state.range(0));
      limits.workers = static_cast<int>(state.range(1));
      BareServer plain(fixed);
      FixedFront fixedFront(fixed, limits);
      backend::HttpServer server(service, limits);
      int port = server.Start("127.0.0.1", 0);
      Clients toBare(plain.Port(), tickets), toFront(fixedFront.port, tickets), toService(port, tickets);
      for (int turn = 0; turn < kTurns; ++turn) {
        Turn(
            kReadClients, [&](int c) { return toBare.Post(c, "/Client/GetUserData", "{}"); }, failures, bare);
        Turn(
            kReadClients, [&](int c) { return toFront.Post(c, "/Client/GetUserData", "{}"); }, failures, front);
        Turn(
            kReadClients, [&](int c) { return toService.Post(c, "/Client/GetUserData", "{}"); }, failures, served);
      }
      server.Stop();
      fixedFront.server.Stop();
    }
    state.counters["bare_per_s"] = bare.PerSecond();
    state.counters["front_per_s"] = front.PerSecond();
    state.counters["reads_per_s"] = served.PerSecond();
    state.counters["front_ratio"] = front.PerSecond() / bare.PerSecond();
    state.counters["read_ratio"] = served.PerSecond() / front.PerSecond();
    state.counters["failed"] = static_cast<double>(failures);
  }
}

// SQLite alone, doing on the service's own tables what an UpdateUserData of one key does on the
// writer (the session is known to the writer by then): a savepoint, the row's size, the new value,
// the player's sums when the size changed, and the release; grouped into commits by the same
// Database::RunBatched the service uses, its log copied back on a thread of its own as the
// service's is.
class PlainWrites {
 public:
  PlainWrites(const std::string& path, std::vector<std::string> ids)
      : db_(path), checkpointer_(db_, path), ids_(std::move(ids)) {
    db_.EnableGroupCommit();
    writer_.OnRelease([this](bool othersWaiting) { db_.EndGroup(othersWaiting); });
  }
  bool Write(int c, const std::string& value) {
    bool committed = db_.RunBatched(writer_, [&] { Run(c, value); });
    return db_.AwaitCommit() && committed;
  }
  // The same write queued to run with the group, as the service's writes over HTTP are: `done`
  // is told once the group has ended.
  void WriteThen(int c, std::string value, std::function<void(bool)> done) {
    auto kept = std::make_shared<std::string>(std::move(value));
    db_.RunBatchedThen(
        writer_, [this, c, kept] { Run(c, *kept); },
        [done = std::move(done)](bool committed, std::exception_ptr error) { done(committed && !error); });
  }

 private:
  void Run(int c, const std::string& value) {
    const std::string& id = ids_[static_cast<size_t>(c)];
    {
      backend::Transaction tx(db_);
      const std::string key = "PlayerSaveData";
      const auto bytes = static_cast<int64_t>(key.size() + value.size());
      backend::Statement known(db_, "SELECT rowid, bytes FROM user_data WHERE account_id = ?1 AND key = ?2");
      known.Bind(1, id).Bind(2, key).Step();
      const int64_t row = known.Int(0), grown = bytes - known.Int(1);
      known.Reset();
      backend::Statement(db_, "UPDATE user_data SET value = ?2, bytes = ?3, updated_at = ?4 WHERE rowid = ?1")
          .Bind(1, row)
          .BindUncopied(2, value)
          .Bind(3, bytes)
          .Bind(4, backend::NowRoundTripUtc())
          .Run();
      if (grown != 0) {
        backend::Statement(db_,
                           "INSERT INTO data_usage(account_id, keys, bytes) VALUES(?1, ?2, ?3) ON CONFLICT(account_id) "
                           "DO UPDATE SET keys = keys + excluded.keys, bytes = bytes + excluded.bytes")
            .Bind(1, id)
            .Bind(2, int64_t{0})
            .Bind(3, grown)
            .Run();
      }
      tx.Commit();
    }
  }

  backend::Database db_;
  backend::Checkpointer checkpointer_;  // as the service copies its log back, off the writer
  backend::FairMutex writer_;
  std::vector<std::string> ids_;
};

void BM_Writes(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  Setup setup("writes");
  std::string value(1024, 'w');
  int64_t failures = 0;
  for (auto _ : state) {
    // The baseline's own file, made as the service makes its tables and players.
    backend::ServiceConfig plainConfig = setup.config;
    plainConfig.databasePath = (setup.folder / "plain.sqlite").string();
    std::vector<std::string> plainIds;
    {
      backend::Service maker(plainConfig);
      Players(maker, value, clients, &plainIds);
    }
    PlainWrites plain(plainConfig.databasePath, plainIds);
    backend::Service service(setup.config);
    auto tickets = Players(service, value, clients);
    std::vector<int64_t> counters(static_cast<size_t>(clients), 0);
    // Spelled out directly (the value needs no escapes): a client's own work stays small beside
    // the service's, as the baseline's is.
    auto body = [&](int c) {
      return R"({"Data":{"PlayerSaveData":")" + std::to_string(++counters[static_cast<size_t>(c)]) + value + R"("}})";
    };
    backend::HttpLimits limits;
    FixedFront fixedFront(R"({"code":200,"status":"OK","data":{"DataVersion":0}})", limits);
    // The least a write through this front can cost: the baseline's write of the body as it came,
    // answered as the service's writes are, once its group has ended.
    std::unordered_map<std::string, int> clientOf;
    for (int c = 0; c < clients; ++c) clientOf[tickets[static_cast<size_t>(c)]] = c;
    backend::HttpServer sqliteFront(
        [&](std::string_view, std::string_view ticket, std::string_view sent, std::string_view,
            backend::Service::Later later) -> std::optional<backend::ServiceReply> {
          plain.WriteThen(clientOf.at(std::string(ticket)), std::string(sent),
                          [&fixedFront, later = std::move(later)](bool ok) {
                            later(ok ? backend::ServiceReply{200, fixedFront.body} : backend::ServiceReply{503, "{}"});
                          });
          return std::nullopt;
        },
        1u << 20, limits);
    backend::HttpServer server(service, limits);
    int port = server.Start("127.0.0.1", 0);
    Clients toFront(fixedFront.port, tickets), toSqliteFront(sqliteFront.Start("127.0.0.1", 0), tickets),
        toService(port, tickets);
    Tally sqlite, direct, front, sqliteHttp, served;
    for (int turn = 0; turn < kTurns; ++turn) {
      Turn(
          clients, [&](int c) { return plain.Write(c, std::to_string(++counters[static_cast<size_t>(c)]) + value); },
          failures, sqlite);
      Turn(
          clients,
          [&](int c) {
            return service.Handle("UpdateUserData", tickets[static_cast<size_t>(c)], body(c)).status == 200;
          },
          failures, direct);
      Turn(
          clients, [&](int c) { return toFront.Post(c, "/Client/UpdateUserData", body(c)); }, failures, front);
      Turn(
          clients, [&](int c) { return toSqliteFront.Post(c, "/Client/UpdateUserData", body(c)); }, failures,
          sqliteHttp);
      Turn(
          clients, [&](int c) { return toService.Post(c, "/Client/UpdateUserData", body(c)); }, failures, served);
    }
    server.Stop();
    sqliteFront.Stop();
    fixedFront.server.Stop();
    state.counters["sqlite_per_s"] = sqlite.PerSecond();
    state.counters["in_process_per_s"] = direct.PerSecond();
    state.counters["in_process_ratio"] = direct.PerSecond() / sqlite.PerSecond();
    state.counters["front_per_s"] = front.PerSecond();
    state.counters["writes_per_s"] = served.PerSecond();
    state.counters["http_ratio"] = served.PerSecond() / front.PerSecond();
    state.counters["sqlite_http_per_s"] = sqliteHttp.PerSecond();
    state.counters["sqlite_http_ratio"] = sqliteHttp.PerSecond() / front.PerSecond();
    state.counters["http_of_sqlite_ratio"] = served.PerSecond() / sqliteHttp.PerSecond();
    state.counters["sqlite_http_cpu_us"] = sqliteHttp.CpuMicros();
    state.counters["sqlite_cpu_us"] = sqlite.CpuMicros();
    state.counters["in_process_cpu_us"] = direct.CpuMicros();
    state.counters["front_cpu_us"] = front.CpuMicros();
    state.counters["writes_cpu_us"] = served.CpuMicros();
    state.counters["failed"] = static_cast<double>(failures);
  }
}

// Event threads (0: the server's choice) and workers.
BENCHMARK(BM_Reads)->Args({0, 64})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// Clients.
BENCHMARK(BM_Writes)->Arg(32)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
