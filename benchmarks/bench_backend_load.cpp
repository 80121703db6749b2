// Load on the HTTP service: concurrent players on loopback, each mixing GetUserData,
// UpdateUserData and ExecuteCloudScript, optionally beside idle connections, slow clients that
// send a byte of a request every few seconds, and one client that holds thousands of idle
// connections (reopening those the server closes). Each kind comes from loopback addresses of
// its own, as it would from the world: the players from 127.0.0.2, the idle ones a few hundred
// an address from 127.0.0.3 on, the slow ones from 127.0.0.40, the hoarder from 127.0.0.1.
// Reports requests a second, the median, 99th-percentile and longest latency, and the writes
// lost (every player's last acknowledged save must be the stored one). Only the measured window
// is timed: logins come before it.
//   build/benchmarks/bench_backend_load [--benchmark_filter=...]
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "backend/server/HttpServer.h"
#include "backend/server/Service.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct PlayerRun {
  std::vector<double> latenciesMs;
  int64_t lastAcknowledged = -1;
  std::string id;
  std::string ticket;
  int failures = 0;
};

constexpr const char* kPlayersAddress = "127.0.0.2";
constexpr int kIdlePerAddress = 200;

int Connect(int port, const std::string& from) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    close(fd);
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Connections that open and say nothing, and clients that dribble a request a byte at a time
// (reconnecting when the server drops them), all from one thread, until `stop`.
void Nuisance(int port, int idle, int slow, const std::atomic<bool>& stop, std::atomic<int>& opened) {
  std::vector<int> idleFds, slowFds(static_cast<size_t>(slow), -1);
  for (int i = 0; i < idle; ++i) {
    int fd = Connect(port, "127.0.0." + std::to_string(3 + i / kIdlePerAddress));
    if (fd >= 0) idleFds.push_back(fd);
  }
  opened = static_cast<int>(idleFds.size());
  const std::string request = "POST /Client/GetUserData HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}";
  std::vector<size_t> sent(static_cast<size_t>(slow), 0);
  while (!stop) {
    for (size_t i = 0; i < slowFds.size(); ++i) {
      if (slowFds[i] < 0 || sent[i] >= request.size()) {
        if (slowFds[i] >= 0) close(slowFds[i]);
        slowFds[i] = Connect(port, "127.0.0.40");
        sent[i] = 0;
      }
      if (slowFds[i] >= 0 && send(slowFds[i], request.data() + sent[i], 1, MSG_NOSIGNAL) == 1) {
        ++sent[i];
      } else if (slowFds[i] >= 0) {
        close(slowFds[i]);
        slowFds[i] = -1;
      }
    }
    // One byte from each slow client every two seconds, in small steps so that `stop` is seen.
    for (int step = 0; step < 20 && !stop; ++step) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (int fd : idleFds) close(fd);
  for (int fd : slowFds) {
    if (fd >= 0) close(fd);
  }
}

// One client holding `count` connections from one address, each opened and left silent; those
// the server closes are opened again every fifth of a second, until `stop`.
void Hoarder(int port, int count, const std::atomic<bool>& stop, std::atomic<int>& held) {
  std::vector<pollfd> fds(static_cast<size_t>(count), pollfd{-1, POLLIN, 0});
  while (!stop) {
    for (auto& p : fds) {
      if (p.fd < 0) p.fd = Connect(port, "127.0.0.1");
      p.revents = 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Those still open a fifth of a second on are the ones the server keeps.
    poll(fds.data(), fds.size(), 0);
    int open = 0;
    for (auto& p : fds) {
      if (p.fd >= 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
        close(p.fd);
        p.fd = -1;
      }
      if (p.fd >= 0) ++open;
    }
    held = open;
  }
  for (auto& p : fds) {
    if (p.fd >= 0) close(p.fd);
  }
}

void BM_HttpLoad(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  const auto duration = std::chrono::seconds(state.range(1));
  const int idle = static_cast<int>(state.range(2));
  const int slow = static_cast<int>(state.range(3));
  const int hoarded = static_cast<int>(state.range(4));
  auto folder = std::filesystem::temp_directory_path() / ("aquarium-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  backend::ServiceConfig config;
  config.databasePath = (folder / "load.sqlite").string();
  config.passwordCost = backend::PasswordCost::Minimum();
  config.newAccountsPerAddressPerHour = players;  // the players all start from one address
  backend::Service service(config);
  backend::HttpServer server(service, std::min(players + 8, 64));
  int port = server.Start("127.0.0.1", 0);
  if (port < 0) {
    state.SkipWithError("cannot listen on loopback");
    return;
  }

  for (auto _ : state) {
    std::vector<PlayerRun> runs(static_cast<size_t>(players));
    std::atomic<bool> go{false}, stopNuisance{false};
    std::atomic<int> ready{0}, idleOpen{0}, hoarderHeld{0};
    std::thread nuisance([&] { Nuisance(port, idle, slow, stopNuisance, idleOpen); });
    std::thread hoarder([&] { Hoarder(port, hoarded, stopNuisance, hoarderHeld); });
    std::vector<std::thread> threads;
    for (int p = 0; p < players; ++p) {
      threads.emplace_back([&, p] {
        PlayerRun& run = runs[static_cast<size_t>(p)];
        httplib::Client client("127.0.0.1", port);
        client.set_interface(kPlayersAddress);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        std::string loginBody = json{{"CustomId", "bench-" + std::to_string(p)}, {"CreateAccount", true}}.dump();
        auto login = client.Post("/Client/LoginWithCustomID", loginBody, "application/json");
        for (int attempt = 0; attempt < 5 && !(login && login->status == 200); ++attempt) {
          login = client.Post("/Client/LoginWithCustomID", loginBody, "application/json");
        }
        if (!login || login->status != 200) {
          run.failures++;
          ++ready;
          return;
        }
        json answer = json::parse(login->body);
        run.id = answer["data"]["PlayFabId"];
        run.ticket = answer["data"]["SessionTicket"];
        httplib::Headers headers = {{"X-Authorization", run.ticket}};
        std::string padding(1024, 'f');  // a small save record
        ++ready;
        while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto end = Clock::now() + duration;
        for (int64_t i = 0; Clock::now() < end; ++i) {
          std::string op, body;
          int64_t counter = -1;
          switch (i % 5) {
            case 0:
            case 1:
              op = "GetUserData";
              body = "{}";
              break;
            case 2:
            case 3:
              op = "UpdateUserData";
              counter = i;
              body = json{{"Data", {{"PlayerSaveData", json{{"n", i}, {"pad", padding}}.dump()}}}}.dump();
              break;
            default:
              op = "ExecuteCloudScript";
              body = json{{"FunctionName", "GetFriendSaveData"}, {"FunctionParameter", {{"friendPlayFabId", run.id}}}}
                         .dump();
          }
          auto started = Clock::now();
          auto res = client.Post(("/Client/" + op).c_str(), headers, body, "application/json");
          run.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
          if (!res || res->status != 200) {
            run.failures++;
          } else if (counter >= 0) {
            run.lastAcknowledged = counter;
          }
        }
      });
    }
    while (ready < players || (idle > 0 && idleOpen == 0) || (hoarded > 0 && hoarderHeld == 0)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto started = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    stopNuisance = true;
    nuisance.join();
    hoarder.join();

    std::vector<double> all;
    int failures = 0;
    for (const auto& r : runs) {
      all.insert(all.end(), r.latenciesMs.begin(), r.latenciesMs.end());
      failures += r.failures;
    }
    std::sort(all.begin(), all.end());
    auto percentile = [&](size_t p) { return all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * p / 100)]; };

    // Every player's stored save must be the last one the service acknowledged.
    int lost = 0;
    for (const auto& r : runs) {
      if (r.ticket.empty()) {
        ++lost;
        continue;
      }
      auto reply = service.Handle("GetUserData", r.ticket, "{}");
      json data = json::parse(reply.body, nullptr, false);
      int64_t stored = -1;
      if (data.is_object() && data["data"]["Data"].contains("PlayerSaveData")) {
        stored = json::parse(data["data"]["Data"]["PlayerSaveData"]["Value"].get<std::string>())["n"];
      }
      if (stored != r.lastAcknowledged) ++lost;
    }
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_ms"] = percentile(50);
    state.counters["p99_ms"] = percentile(99);
    state.counters["max_ms"] = all.empty() ? 0 : all.back();
    state.counters["failed_requests"] = failures;
    state.counters["lost_writes"] = lost;
    state.counters["requests"] = static_cast<double>(all.size());
    state.counters["idle_open"] = idleOpen.load();
    state.counters["hoarder_held"] = hoarderHeld.load();
  }
  server.Stop();
  std::filesystem::remove_all(folder);
}

// Players, seconds, idle connections, slow clients, connections the hoarder holds.
BENCHMARK(BM_HttpLoad)->Args({50, 10, 0, 0, 0})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_HttpLoad)->Args({200, 20, 1000, 64, 4000})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
