// aquarium-backend: the game backend as a loopback HTTP server, plus its administration commands.
//   aquarium-backend --db FILE --port N [--host ADDR] [--title-id ID] [--fish-types FILE]
//                                                                       serve until SIGINT/SIGTERM
//   aquarium-backend --db FILE --list-outbox                            print the recovery mails
//   aquarium-backend --db FILE --reset-password TOKEN                   new password read from stdin
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "backend/server/HttpServer.h"
#include "backend/server/Service.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

int Usage() {
  std::cerr << "usage: aquarium-backend --db FILE --port N [--host ADDR] [--title-id ID] [--fish-types FILE]\n"
               "       aquarium-backend --db FILE --list-outbox\n"
               "       aquarium-backend --db FILE --reset-password TOKEN   (new password on stdin)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  backend::ServiceConfig config;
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

  try {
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
    if (port < 0 || port > 65535) return Usage();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    backend::HttpServer server(service);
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
