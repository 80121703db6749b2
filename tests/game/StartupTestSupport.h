#pragma once
// The real backend service for the game's tests, on the in-process transport: one database per
// test that outlives the game's runs (a second start finds the first one's account), a client
// per run made the game's current one, the service made unavailable (1123) or out of reach (2)
// for the error paths, and the operations the game sent, in order.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/client/Client.h"
#include "backend/client/Transport.h"
#include "backend/server/Service.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestHarness.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"

namespace startuptest {

class EmbeddedBackend {
public:
    struct Sent {
        std::string operation;
        nlohmann::json body;
    };

    // `configure` may change the service's settings before it starts.
    explicit EmbeddedBackend(const std::function<void(backend::ServiceConfig&)>& configure = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "aquarium-backend-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) folder_ = made;
        backend::ServiceConfig config;
        config.databasePath = (folder_ / "backend.sqlite").string();
        config.titleId = PlayFabAuthManager::kTitleId;
        config.passwordCost = backend::PasswordCost::Minimum();  // keeps the tests fast
        config.allowClientToAddVirtualCurrency = true;           // so tests can fill a purse
        if (configure) configure(config);
        service_ = std::make_shared<backend::Service>(config);
        embedded_ = std::make_shared<backend::EmbeddedTransport>(service_);
        transport_ = std::make_shared<Recorder>(embedded_, sent);
    }
    ~EmbeddedBackend() {
        Disconnect();
        transport_.reset();
        embedded_.reset();
        service_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // A new client for one run of the game (not logged in), made the game's current one.
    backend::Client& Connect() {
        Disconnect();
        client_ = std::make_unique<backend::Client>(PlayFabAuthManager::kTitleId, transport_, Post());
        GameBackend::SetClient(client_.get());
        return *client_;
    }
    // Lets the calls in flight be answered, then drops the client.
    void Disconnect() {
        if (!client_) return;
        client_->WaitForPending(std::chrono::milliseconds(30000));
        if (GameBackend::Client() == client_.get()) GameBackend::SetClient(nullptr);
        client_.reset();
    }
    backend::Client* client() { return client_.get(); }

    // Unavailable answers 1123; out of reach fails as a lost connection (2).
    void SetUnavailable(bool down) { service_->SetAvailable(!down); }
    void SetReachable(bool reachable) { embedded_->SetReachable(reachable); }

    bool Called(const std::string& operation) const {
        for (const Sent& s : sent)
            if (s.operation == operation) return true;
        return false;
    }
    std::vector<Sent> SentAs(const std::string& operation) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.operation == operation) out.push_back(s);
        return out;
    }

    // Outside the game: an account with a username and password, holding `pearls`.
    void AddAccount(const std::string& username, const std::string& password, int pearls = 0) {
        backend::Client setup(PlayFabAuthManager::kTitleId, embedded_, Post());
        int steps = 0;
        auto next = [&steps](auto&&...) { ++steps; };
        setup.LoginWithCustomID({"setup-" + username, true}, next, {});
        Settle([&] { return steps == 1; });
        backend::AddUsernamePasswordRequest r;
        r.Email = username + "@example.org";
        r.Username = username;
        r.Password = password;
        setup.AddUsernamePassword(r, next, {});
        if (pearls) setup.AddUserVirtualCurrency({"PL", pearls}, next, {});
        Settle([&] { return steps == (pearls ? 3 : 2); });
    }
    // Outside the game: another player of this backend, shown as `displayName`, who has posted
    // `scores` (statistic name, value); returns its player id.
    std::string AddPlayer(const std::string& displayName, const std::vector<std::pair<std::string, int>>& scores) {
        backend::Client other(PlayFabAuthManager::kTitleId, embedded_, Post());
        int steps = 0;
        auto next = [&steps](auto&&...) { ++steps; };
        other.LoginWithCustomID({"player-" + displayName, true}, next, {});
        Settle([&] { return steps == 1; });
        other.UpdateUserTitleDisplayName({displayName}, next, {});
        Settle([&] { return steps == 2; });
        for (const auto& [statistic, value] : scores) {
            const int before = steps;
            other.UpdatePlayerStatistics({{{statistic, value}}}, next, {});
            Settle([&] { return steps == before + 1; });
        }
        return other.PlayFabId();
    }
    // Outside the game: the player id of the guest account of `deviceId`; empty when there is none.
    std::string GuestAccount(const std::string& deviceId) {
        backend::Client probe(PlayFabAuthManager::kTitleId, embedded_, Post());
        std::string id;
        bool done = false;
        probe.LoginWithCustomID(
            {deviceId, false},
            [&](const backend::LoginResult& r) {
                id = r.PlayFabId;
                done = true;
            },
            [&](const backend::PlayFabError&) { done = true; });
        Settle([&] { return done; });
        return id;
    }

    std::vector<Sent> sent;

private:
    // Records what the game's client sends (on the calling thread), then passes it on.
    class Recorder : public backend::Transport {
    public:
        Recorder(std::shared_ptr<backend::Transport> next, std::vector<Sent>& sent) : next_(std::move(next)), sent_(sent) {}
        void Send(std::string operation, std::string ticket, std::string body, Done done) override {
            sent_.push_back({operation, nlohmann::json::parse(body, nullptr, false)});
            next_->Send(std::move(operation), std::move(ticket), std::move(body), std::move(done));
        }
        bool WaitIdle(std::chrono::milliseconds timeout) override { return next_->WaitIdle(timeout); }

    private:
        std::shared_ptr<backend::Transport> next_;
        std::vector<Sent>& sent_;
    };
    static backend::PostFunction Post() {
        return [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); };
    }
    // Runs the answers of the setup calls (on the main-thread queue) for at most five seconds.
    void Settle(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            embedded_->WaitIdle(std::chrono::milliseconds(50));
            engine::MainThread::Drain();
        }
    }

    std::filesystem::path folder_;
    std::shared_ptr<backend::Service> service_;
    std::shared_ptr<backend::EmbeddedTransport> embedded_;
    std::shared_ptr<backend::Transport> transport_;
    std::unique_ptr<backend::Client> client_;
};

// Steps frames until `done` holds or `seconds` of real time have passed (saves run on workers).
inline bool StepUntil(engine::TestHarness& h, const std::function<bool()>& done, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace startuptest
