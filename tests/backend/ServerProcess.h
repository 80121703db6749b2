#pragma once
// The aquarium-backend program run by a test: started with arguments, its output read line by
// line, signalled and waited for.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BackendHarness.h"

extern char** environ;

namespace backend::testing {

inline const std::string kProgram = std::string(AQUARIUM_BINARY_DIR) + "/app/aquarium-backend";

struct Process {
  pid_t pid = -1;
  FILE* out = nullptr;
};

// `errors` sends the program's standard error into the same pipe as its output.
inline Process Spawn(const std::vector<std::string>& args, const std::string& input = {}, bool errors = false) {
  int outPipe[2], inPipe[2];
  EXPECT_EQ(pipe(outPipe), 0);
  EXPECT_EQ(pipe(inPipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  if (errors) posix_spawn_file_actions_adddup2(&actions, outPipe[1], 2);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, inPipe[1]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kProgram.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Process p;
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ);
  EXPECT_EQ(spawned, 0) << std::strerror(spawned);
  if (spawned == 0) p.pid = pid;
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(inPipe[0]);
  if (!input.empty()) {
    // A command that refuses before it reads its input may be gone already: nothing to deliver then.
    const ssize_t written = write(inPipe[1], input.data(), input.size());
    EXPECT_TRUE(written == static_cast<ssize_t>(input.size()) || (written < 0 && errno == EPIPE))
        << std::strerror(errno);
  }
  close(inPipe[1]);
  p.out = fdopen(outPipe[0], "r");
  return p;
}

inline std::string ReadLine(FILE* f) {
  char line[512];
  return fgets(line, sizeof line, f) ? std::string(line) : std::string();
}

inline int Wait(Process& p) {
  int status = 0;
  bool waited = p.pid > 0 && waitpid(p.pid, &status, 0) == p.pid;
  fclose(p.out);
  if (!waited) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Never with a pid of -1 or 0 (every process of the user, or this group) when a spawn failed.
inline void Signal(const Process& p, int sig) {
  ASSERT_GT(p.pid, 0) << "the server was never started";
  ::kill(p.pid, sig);
}

inline int PortOf(const std::string& banner) {
  auto colon = banner.rfind(':');
  return colon == std::string::npos ? -1 : std::atoi(banner.c_str() + colon + 1);
}

inline std::string TicketOf(httplib::Client& http, const std::string& device) {
  auto login = http.Post("/Client/LoginWithCustomID", R"({"CustomId":")" + device + R"(","CreateAccount":true})",
                         "application/json");
  if (!login || login->status != 200) return {};
  return nlohmann::json::parse(login->body)["data"]["SessionTicket"];
}

}  // namespace backend::testing
