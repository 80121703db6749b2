#pragma once
// Test harness: one service on a temporary database, reached either in-process or over HTTP on a
// loopback port the system picks, and any number of players, each with its own client. Answers
// are delivered through a main-thread queue that the test pumps.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backend/client/Client.h"
#include "backend/server/HttpServer.h"
#include "backend/server/Service.h"

namespace backend::testing {

class MainQueue {
 public:
  PostFunction Poster() {
    return [this](std::function<void()> f) {
      {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(f));
      }
      cv_.notify_all();
    };
  }
  // Runs queued callbacks on this thread until `done` holds (or `limit` passes).
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::function<void()> f;
      {
        std::unique_lock lock(mutex_);
        if (!cv_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) return false;
        f = std::move(queue_.front());
        queue_.pop_front();
      }
      f();
    }
    return true;
  }
  size_t Pending() {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
};

template <class Result>
struct Outcome {
  std::optional<Result> ok;
  std::optional<PlayFabError> error;
  int Code() const { return error ? error->Error : 0; }
};

enum class TransportKind { Embedded, Http };

inline std::string TransportName(const ::testing::TestParamInfo<TransportKind>& info) {
  return info.param == TransportKind::Embedded ? "Embedded" : "Http";
}

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("aquarium-backend-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline ServiceConfig TestConfig(const std::filesystem::path& folder) {
  ServiceConfig config;
  config.databasePath = (folder / "backend.sqlite").string();
  config.titleId = "TESTTITLE";
  config.passwordCost = PasswordCost::Minimum();  // argon2id at its cheapest keeps the tests fast
  config.maxBodyBytes = 64 * 1024;
  config.maxValueBytes = 16 * 1024;
  config.adRewardLength = std::chrono::seconds(0);  // tests grant an ad's reward without waiting for it
  return config;
}

class Backend {
 public:
  Backend(TransportKind kind, ServiceConfig config) : kind_(kind) {
    service_ = std::make_shared<Service>(std::move(config));
    if (kind == TransportKind::Http) {
      http_ = std::make_unique<HttpServer>(*service_, 16);
      port_ = http_->Start("127.0.0.1", 0);
    }
  }
  ~Backend() {
    if (http_) http_->Stop();
  }
  std::shared_ptr<Transport> NewTransport() const {
    if (kind_ == TransportKind::Http) {
      return std::make_shared<HttpTransport>("http://127.0.0.1:" + std::to_string(port_), 2);
    }
    return std::make_shared<EmbeddedTransport>(service_);
  }
  Service& GetService() { return *service_; }
  int Port() const { return port_; }

 private:
  TransportKind kind_;
  std::shared_ptr<Service> service_;
  std::unique_ptr<HttpServer> http_;
  int port_ = -1;
};

// One player: a client of its own, and synchronous helpers that pump the queue for the answer.
class Player {
 public:
  Player(Backend& backend, MainQueue& queue) : Player(backend.NewTransport(), queue) {}
  Player(std::shared_ptr<Transport> transport, MainQueue& queue)
      : queue_(queue), transport_(std::move(transport)), client_("TESTTITLE", transport_, queue.Poster()) {}

  Client& client() { return client_; }
  bool Pump(const std::function<bool()>& done) { return queue_.PumpUntil(done, waitLimit); }
  Transport& transport() { return *transport_; }
  // How long a call waits for its answer. An answer that comes later is dropped: it lands in
  // state the call shares with its callbacks, never in the call's finished frame.
  std::chrono::milliseconds waitLimit{30000};

  template <class Result, class Request>
  Outcome<Result> Run(void (Client::*op)(const Request&, ResultCallback<Result>, ErrorCallback), const Request& r) {
    struct State {
      Outcome<Result> out;
      bool done = false;
    };
    auto state = std::make_shared<State>();
    (client_.*op)(
        r,
        [state](const Result& result) {
          state->out.ok = result;
          state->done = true;
        },
        [state](const PlayFabError& error) {
          state->out.error = error;
          state->done = true;
        });
    EXPECT_FALSE(state->done) << "a callback ran inside the call";
    EXPECT_TRUE(queue_.PumpUntil([&] { return state->done; }, waitLimit)) << "no answer";
    return state->done ? state->out : Outcome<Result>{};
  }

  // Logs in as a guest with a fresh device id and sets a display name.
  std::string Join(const std::string& deviceId, const std::string& displayName = {}) {
    auto login = Run(&Client::LoginWithCustomID, LoginWithCustomIDRequest{deviceId, true});
    EXPECT_TRUE(login.ok) << (login.error ? login.error->ErrorMessage : "");
    if (login.ok) ticket_ = login.ok->SessionTicket;
    if (!displayName.empty()) {
      auto named = Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{displayName});
      EXPECT_TRUE(named.ok) << (named.error ? named.error->ErrorMessage : "");
    }
    return client_.PlayFabId();
  }

  Outcome<ExecuteCloudScriptResult> Script(const std::string& name, nlohmann::json args) {
    ExecuteCloudScriptRequest r;
    r.FunctionName = name;
    r.FunctionParameter = std::move(args);
    r.GeneratePlayStreamEvent = true;
    return Run(&Client::ExecuteCloudScript, r);
  }

  // Starts a rewarded ad and claims its 10 pearls, as the pearl window does.
  Outcome<ExecuteCloudScriptResult> WatchAd() {
    auto started = Script("StartRewardedAd", nlohmann::json::object());
    std::string token = started.ok ? started.ok->FunctionResult.value("Token", std::string()) : std::string();
    return Script("GrantPearls", {{"reason", "AdReward"}, {"proof", token}, {"amount", 10}});
  }

  // Every key of the player's own data with its value.
  std::map<std::string, std::string> Data() {
    auto data = Run(&Client::GetUserData, GetUserDataRequest{});
    std::map<std::string, std::string> out;
    if (data.ok) {
      for (const auto& [k, v] : data.ok->Data) out[k] = v.Value;
    }
    return out;
  }

  Outcome<UpdateUserDataResult> Write(const std::string& key, std::optional<std::string> value) {
    UpdateUserDataRequest r;
    r.Data[key] = std::move(value);
    return Run(&Client::UpdateUserData, r);
  }

  std::vector<FriendInfo> Friends() {
    auto list = Run(&Client::GetFriendsList, GetFriendsListRequest{});
    return list.ok ? list.ok->Friends : std::vector<FriendInfo>{};
  }

  // Sends a raw request body through this player's transport, with its session.
  TransportReply Raw(const std::string& operation, const std::string& body, std::optional<std::string> ticket = {}) {
    struct State {
      std::mutex m;
      std::condition_variable cv;
      std::optional<TransportReply> reply;
    };
    auto state = std::make_shared<State>();
    transport_->Send(operation, ticket ? *ticket : Ticket(), body, [state](TransportReply r) {
      std::lock_guard lock(state->m);
      state->reply = std::move(r);
      state->cv.notify_all();
    });
    std::unique_lock lock(state->m);
    state->cv.wait_for(lock, waitLimit, [&] { return state->reply.has_value(); });
    return state->reply.value_or(TransportReply{false, 0, {}, "no answer"});
  }

  // The session ticket of the last login, as the service issued it.
  std::string Ticket() const { return ticket_; }
  void RememberTicket(const std::string& t) { ticket_ = t; }

 private:
  MainQueue& queue_;
  std::shared_ptr<Transport> transport_;
  Client client_;
  std::string ticket_;
};

// Each test runs once per transport, on a fresh database.
class BackendTest : public ::testing::TestWithParam<TransportKind> {
 protected:
  void SetUp() override {
    Configure(config);
    backend = std::make_unique<Backend>(GetParam(), config);
  }
  virtual void Configure(ServiceConfig&) {}
  std::unique_ptr<Player> NewPlayer() { return std::make_unique<Player>(*backend, queue); }

  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  MainQueue queue;
  std::unique_ptr<Backend> backend;
};

#define AQUARIUM_BACKEND_TESTS(Fixture)                                                                     \
  INSTANTIATE_TEST_SUITE_P(Transports, Fixture,                                                             \
                           ::testing::Values(::backend::testing::TransportKind::Embedded,                  \
                                             ::backend::testing::TransportKind::Http),                     \
                           ::backend::testing::TransportName)

}  // namespace backend::testing
