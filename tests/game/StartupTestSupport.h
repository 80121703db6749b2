#pragma once
// A backend stand-in for the start-up tests: accounts by device id or username, user data and
// currency per account, answers posted to the main thread like the client library's. It can be
// down (every call fails with one code) and records what was asked of it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/TestHarness.h"
#include "game/Backend/PlayFabService.h"

namespace startuptest {

class FakePlayFab : public PlayFabService {
public:
    struct Account {
        std::map<std::string, std::string> data;
        std::map<std::string, int> currency;
        std::string password;
        std::vector<std::vector<std::pair<std::string, int>>> statistics;
    };
    std::map<std::string, Account> accounts;  // by "device:<id>" or "user:<name>"
    std::string session;                      // the logged-in account's key; empty: none
    int downCode = 0;                         // not 0: every call fails with this code
    std::vector<std::string> calls;
    std::string titleId;

    bool IsClientLoggedIn() const override { return !session.empty(); }
    Account* Current() { return session.empty() ? nullptr : &accounts[session]; }

    void GetUserData(std::function<void(const UserData&)> ok, Error err) override {
        Answer("GetUserData", [=, this] {
            if (!Current()) return err("not logged in");
            ok(Current()->data);
        }, [err](const PlayFabFailure& f) { err(f.message); });
    }
    void UpdateUserData(std::map<std::string, std::optional<std::string>> data, std::function<void()> ok,
                        Error err) override {
        Answer("UpdateUserData", [=, this] {
            if (!Current()) return err("not logged in");
            for (const auto& [k, v] : data)
                if (v) Current()->data[k] = *v;
                else Current()->data.erase(k);
            ok();
        }, [err](const PlayFabFailure& f) { err(f.message); });
    }
    void SetTitleId(const std::string& id) override { titleId = id; }
    void LoginWithCustomID(const std::string& customId, bool createAccount, Done ok, Failed err) override {
        Answer("LoginWithCustomID:" + customId, [=, this] {
            const std::string key = "device:" + customId;
            if (!accounts.count(key) && !createAccount) return err({1001, "User not found"});
            accounts[key];
            session = key;
            ok();
        }, err);
    }
    void LoginWithPlayFab(const std::string& username, const std::string& password, Done ok, Failed err) override {
        Answer("LoginWithPlayFab:" + username, [=, this] {
            auto it = accounts.find("user:" + username);
            if (it == accounts.end() || it->second.password != password)
                return err({1142, "Invalid username or password"});
            session = it->first;
            ok();
        }, err);
    }
    void GetUserInventory(std::function<void(const std::map<std::string, int>&)> ok, Failed err) override {
        Answer("GetUserInventory", [=, this] {
            if (!Current()) return err({1074, "not logged in"});
            ok(Current()->currency);
        }, err);
    }
    void AddUsernamePassword(const std::string&, const std::string& username, const std::string& password,
                             std::function<void(const std::string&)> ok, Failed err) override {
        Answer("AddUsernamePassword:" + username, [=, this] {
            if (!Current()) return err({1074, "not logged in"});
            Account moved = *Current();
            moved.password = password;
            accounts["user:" + username] = moved;
            ok(username);
        }, err);
    }
    void UpdateUserTitleDisplayName(const std::string& name, std::function<void(const std::string&)> ok,
                                    Failed err) override {
        Answer("UpdateUserTitleDisplayName:" + name, [=] { ok(name); }, err);
    }
    void SendAccountRecoveryEmail(const std::string& email, const std::string&, Done ok, Failed err) override {
        Answer("SendAccountRecoveryEmail:" + email, [=] {
            if (email.find('@') == std::string::npos) return err({1000, "Invalid email address"});
            ok();
        }, err);
    }
    void UpdatePlayerStatistics(const std::vector<std::pair<std::string, int>>& stats, Done ok, Failed err) override {
        Answer("UpdatePlayerStatistics", [=, this] {
            if (!Current()) return err({1074, "not logged in"});
            Current()->statistics.push_back(stats);
            ok();
        }, err);
    }
    void ForgetAllCredentials() override {
        calls.push_back("ForgetAllCredentials");
        session.clear();
    }

private:
    void Answer(std::string call, std::function<void()> work, Failed err) {
        calls.push_back(std::move(call));
        const int code = downCode;
        engine::MainThread::Post([work = std::move(work), err = std::move(err), code] {
            if (code != 0) return err({code, code == kConnectionError ? "Could not reach the backend" : "Service unavailable"});
            work();
        });
    }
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
