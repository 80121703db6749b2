// Throughput of the HTTP service against the limits of this machine, side by side in one run:
//   reads  - GetUserData answered by the service, against a bare server on the same HTTP library
//            that answers every request with a fixed body (read_ratio = service / bare);
//   writes - one-key UpdateUserData answered by the service, against SQLite's own rate of
//            one-row commits on the same settings (write_ratio = service / SQLite); and the same
//            writes handed to the service in-process (in_process_ratio), without HTTP.
// The same clients (keep-alive, one player each) drive both sides of each pair, in short turns
// taken one after the other, so that the machine's other work weighs on both sides alike. Writes
// run with 32 clients and again with 64: each client waits for its answer, so at 32 the figure is
// bounded by the round trips rather than by the writer.
//   build/benchmarks/bench_backend_throughput [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <utility>  // before Asio, whose coroutine header uses std::exchange without it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <vector>

#include "backend/server/Database.h"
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

// What one side did in its turns: answers and the time they took.
struct Tally {
  double count = 0, seconds = 0;
  double PerSecond() const { return seconds > 0 ? count / seconds : 0; }
};

// Requests answered 200 in one turn, by one keep-alive client per ticket; client `c` sends `request(c)`.
void Answers(int port, const std::function<std::pair<std::string, std::string>(int)>& request,
             const std::vector<std::string>& tickets, int64_t& failures, Tally& tally) {
  const int clients = static_cast<int>(tickets.size());
  std::atomic<int64_t> answered{0}, failed{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  Clock::time_point end;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      httplib::Headers headers = {{"X-Authorization", tickets[static_cast<size_t>(c)]}};
      ++ready;
      while (!go) std::this_thread::sleep_for(std::chrono::microseconds(200));
      int64_t mine = 0, bad = 0;
      while (Clock::now() < end) {
        auto [path, body] = request(c);
        auto res = client.Post(path.c_str(), headers, body, "application/json");
        (res && res->status == 200 ? mine : bad)++;
      }
      answered += mine;
      failed += bad;
    });
  }
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto started = Clock::now();
  end = started + kTurn;
  go = true;
  for (auto& t : threads) t.join();
  failures += failed;
  tally.count += static_cast<double>(answered);
  tally.seconds += std::chrono::duration<double>(Clock::now() - started).count();
}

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

std::vector<std::string> Players(backend::Service& service, const std::string& padding, int count) {
  std::vector<std::string> tickets;
  for (int c = 0; c < count; ++c) {
    auto login = json::parse(
        service.Handle("LoginWithCustomID", "", json{{"CustomId", "t" + std::to_string(c)}, {"CreateAccount", true}}.dump())
            .body);
    tickets.push_back(login["data"]["SessionTicket"]);
    service.Handle("UpdateUserData", tickets.back(), json{{"Data", {{"PlayerSaveData", padding}}}}.dump());
  }
  return tickets;
}

void BM_Reads(benchmark::State& state) {
  Setup setup("reads");
  backend::Service service(setup.config);
  std::string save(1024, 's');
  auto tickets = Players(service, save, kReadClients);
  // The bare server answers what the service would: a player's record of the same size.
  std::string fixed = service.Handle("GetUserData", tickets[0], "{}").body;
  int64_t failures = 0;
  for (auto _ : state) {
    auto get = [](int) { return std::pair<std::string, std::string>("/Client/GetUserData", "{}"); };
    Tally bare, served;
    {
      BareServer plain(fixed);
      backend::HttpLimits limits;
      limits.ioThreads = static_cast<int>(state.range(0));
      limits.workers = static_cast<int>(state.range(1));
      backend::HttpServer server(service, limits);
      int port = server.Start("127.0.0.1", 0);
      for (int turn = 0; turn < kTurns; ++turn) {
        Answers(plain.Port(), get, tickets, failures, bare);
        Answers(port, get, tickets, failures, served);
      }
      server.Stop();
    }
    state.counters["bare_per_s"] = bare.PerSecond();
    state.counters["reads_per_s"] = served.PerSecond();
    state.counters["read_ratio"] = served.PerSecond() / bare.PerSecond();
    state.counters["failed"] = static_cast<double>(failures);
  }
}

void BM_Writes(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  Setup setup("writes");
  std::string value(1024, 'w');
  int64_t failures = 0;
  for (auto _ : state) {
    Tally sqlite, served, direct;
    backend::Database db((setup.folder / "plain.sqlite").string());
    db.Exec("CREATE TABLE t(k TEXT PRIMARY KEY, v TEXT NOT NULL) WITHOUT ROWID");
    int64_t commits = 0;
    // SQLite alone: one row a commit, on the settings the service uses.
    auto plainTurn = [&] {
      auto started = Clock::now();
      int64_t before = commits;
      for (auto end = started + kTurn; Clock::now() < end; ++commits) {
        backend::Transaction tx(db);
        backend::Statement(db, "INSERT OR REPLACE INTO t VALUES(?1, ?2)")
            .Bind(1, "k" + std::to_string(commits % clients))
            .Bind(2, std::to_string(commits) + value)
            .Run();
        tx.Commit();
      }
      sqlite.count += static_cast<double>(commits - before);
      sqlite.seconds += std::chrono::duration<double>(Clock::now() - started).count();
    };
    backend::Service service(setup.config);
    auto tickets = Players(service, value, clients);
    std::vector<int64_t> counters(static_cast<size_t>(clients), 0);
    // The same writes handed to the service in-process, without HTTP: what the writer itself takes.
    auto directTurn = [&] {
      std::atomic<int64_t> done{0};
      auto started = Clock::now();
      auto end = started + kTurn;
      std::vector<std::thread> threads;
      for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
          while (Clock::now() < end) {
            std::string body =
                json{{"Data", {{"PlayerSaveData", std::to_string(++counters[static_cast<size_t>(c)]) + value}}}}.dump();
            if (service.Handle("UpdateUserData", tickets[static_cast<size_t>(c)], body).status == 200) ++done;
          }
        });
      }
      for (auto& t : threads) t.join();
      direct.count += static_cast<double>(done);
      direct.seconds += std::chrono::duration<double>(Clock::now() - started).count();
    };
    backend::HttpServer server(service);
    int port = server.Start("127.0.0.1", 0);
    auto update = [&](int c) {
      std::string body =
          json{{"Data", {{"PlayerSaveData", std::to_string(++counters[static_cast<size_t>(c)]) + value}}}}.dump();
      return std::pair<std::string, std::string>("/Client/UpdateUserData", std::move(body));
    };
    for (int turn = 0; turn < kTurns; ++turn) {
      plainTurn();
      directTurn();
      Answers(port, update, tickets, failures, served);
    }
    server.Stop();
    state.counters["sqlite_commits_per_s"] = sqlite.PerSecond();
    state.counters["writes_per_s"] = served.PerSecond();
    state.counters["write_ratio"] = served.PerSecond() / sqlite.PerSecond();
    state.counters["in_process_writes_per_s"] = direct.PerSecond();
    state.counters["in_process_ratio"] = direct.PerSecond() / sqlite.PerSecond();
    state.counters["failed"] = static_cast<double>(failures);
  }
}

// Event threads (0: the server's choice) and workers.
BENCHMARK(BM_Reads)->Args({0, 64})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// Clients.
BENCHMARK(BM_Writes)->Arg(32)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
