// aquarium-backend: the game backend as a loopback HTTP server, plus its administration commands.
//   aquarium-backend --db FILE --port N [--host ADDR] [--title-id ID] [--fish-types FILE]
//                    [--pearl-decorations FILE] [--outbox DIR]          serve until SIGINT/SIGTERM
//   Recovery mails are delivered as files into DIR (default: "outbox" beside the database).
//   aquarium-backend --db FILE --list-outbox                            print the recovery mails
//   aquarium-backend --db FILE --reset-password TOKEN                   new password read from stdin
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "backend/server/Database.h"
#include "backend/server/HttpServer.h"
#include "backend/server/Service.h"
#include "game/MiniGames/ScoreBounds.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

int Usage() {
  std::cerr << "usage: aquarium-backend --db FILE --port N [--host ADDR] [--title-id ID] [--fish-types FILE]\n"
               "                       [--pearl-decorations FILE] [--outbox DIR]\n"
               "       aquarium-backend --db FILE --list-outbox\n"
               "       aquarium-backend --db FILE --reset-password TOKEN   (new password on stdin)\n";
  return 2;
}

// Connections are capped below what the descriptor limit allows (raised to its ceiling first),
// and one client address to a sixteenth of that.
backend::HttpLimits Limits() {
  backend::HttpLimits limits;
  struct rlimit files {};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur != RLIM_INFINITY) {
      // Room for the database, its log, the readers and the listening socket.
      size_t room = files.rlim_cur > 128 ? static_cast<size_t>(files.rlim_cur) - 128 : 16;
      limits.maxConnections = std::min(limits.maxConnections, room);
    }
  }
  // One client's share stays well below the whole.
  limits.maxConnectionsPerAddress =
      std::min(limits.maxConnectionsPerAddress, std::max<size_t>(16, limits.maxConnections / 16));
  return limits;
}

// "NAME PRICE" a line, blank lines skipped. A line of any other shape is refused, so a damaged
// file cannot silently leave some sales without their refund.
bool ReadPearlDecorations(const std::string& path, std::map<std::string, int64_t>& prices) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "aquarium-backend: cannot read " << path << "\n";
    return false;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream fields(line);
    std::string name, rest;
    int64_t price = 0;
    if (!(fields >> name)) continue;
    if (!(fields >> price) || price <= 0 || (fields >> rest) || !prices.emplace(name, price).second) {
      std::cerr << "aquarium-backend: " << path << ":" << number << ": expected a new decoration name and a price\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  backend::ServiceConfig config;
  // The minigames' scores within what a round can reach (the game's own table).
  for (const ScoreBounds::Bound& b : ScoreBounds::kAll) config.statisticBounds[b.statistic] = {b.min, b.max};
  std::string host = "127.0.0.1";
  int port = -1;
  bool listOutbox = false;
  std::string resetToken;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--db") {
      config.databasePath = next();
    } else if (arg == "--port") {
      try {
        port = std::stoi(next());
      } catch (const std::exception&) {
        return Usage();
      }
    } else if (arg == "--host") {
      host = next();
    } else if (arg == "--title-id") {
      config.titleId = next();
    } else if (arg == "--fish-types") {
      // The giftable fish types, one a line (the game's content tables); without it only the
      // shape of a type name is checked.
      std::ifstream in(next());
      if (!in) return Usage();
      for (std::string line; std::getline(in, line);) {
        if (!line.empty()) config.fishTypes.insert(line);
      }
    } else if (arg == "--pearl-decorations") {
      // The decorations sold for pearls and their prices (the game's pearl decoration table);
      // without it no decoration sale is refunded.
      if (!ReadPearlDecorations(next(), config.pearlDecorationPrices)) return 2;
    } else if (arg == "--outbox") {
      config.outboxFolder = next();
      if (config.outboxFolder.empty()) return Usage();
    } else if (arg == "--list-outbox") {
      listOutbox = true;
    } else if (arg == "--reset-password") {
      resetToken = next();
      if (resetToken.empty()) return Usage();
    } else {
      return Usage();
    }
  }
  if (config.databasePath.empty()) return Usage();
  if (config.outboxFolder.empty()) {
    config.outboxFolder = (std::filesystem::path(config.databasePath).parent_path() / "outbox").string();
  }
  bool serving = !listOutbox && resetToken.empty();
  if (serving && (port < 0 || port > 65535)) return Usage();
  // A write past a file-size limit fails with EFBIG and reaches SQLite as an I/O error, which
  // the caller is told about, instead of the signal ending the server.
  std::signal(SIGXFSZ, SIG_IGN);

  try {
    // Two servers on one file would each trust their own caches and limits: the second refuses.
    // The administration commands run beside a server.
    // They open the file by the name that shares the server's log, or not at all.
    std::optional<backend::DatabaseLock> lock;
    if (serving) {
      lock.emplace(config.databasePath);
    } else {
      config.databasePath = backend::SharedDatabaseName(config.databasePath);
    }
    backend::Service service(config);
    if (listOutbox) {
      for (const auto& mail : service.Outbox()) {
        std::cout << mail.id << "\t" << mail.createdAt << "\t" << mail.to << "\t" << mail.body << "\n";
      }
      return 0;
    }
    if (!resetToken.empty()) {
      std::string password;
      std::getline(std::cin, password);
      std::string error = service.ResetPassword(resetToken, password);
      if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
      }
      std::cout << "Password changed\n";
      return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    backend::HttpServer server(service, Limits());
    int bound = server.Start(host, port);
    if (bound < 0) {
      std::cerr << "cannot listen on " << host << ":" << port << "\n";
      return 1;
    }
    std::cout << "aquarium-backend listening on " << host << ":" << bound << std::endl;
    while (!gStop) {
      struct timespec pause = {0, 100'000'000};
      nanosleep(&pause, nullptr);
    }
    server.Stop();
    std::cout << "aquarium-backend stopped" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "aquarium-backend: " << e.what() << "\n";
    return 1;
  }
}
