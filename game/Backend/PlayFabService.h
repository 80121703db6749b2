#pragma once
// The backend operations the account and statistics services call. Every answer arrives later on
// the main thread through exactly one of the two callbacks. The live service is set once at start
// (the client library's adapter, or a stand-in in tests).

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/Core/Save/SaveBackend.h"

struct PlayFabFailure {
    int code = 0;  // 1123: the service is unavailable; 2: the client could not reach it
    std::string message;
};

class PlayFabService : public SaveBackend {
public:
    using Done = std::function<void()>;
    using Failed = std::function<void(const PlayFabFailure&)>;

    static constexpr int kServiceUnavailable = 1123;
    static constexpr int kConnectionError = 2;

    virtual void SetTitleId(const std::string& titleId) = 0;
    virtual void LoginWithCustomID(const std::string& customId, bool createAccount, Done ok, Failed err) = 0;
    virtual void LoginWithPlayFab(const std::string& username, const std::string& password, Done ok, Failed err) = 0;
    virtual void GetUserInventory(std::function<void(const std::map<std::string, int>& currency)> ok, Failed err) = 0;
    virtual void AddUsernamePassword(const std::string& email, const std::string& username, const std::string& password,
                                     std::function<void(const std::string& username)> ok, Failed err) = 0;
    virtual void UpdateUserTitleDisplayName(const std::string& displayName,
                                            std::function<void(const std::string& displayName)> ok, Failed err) = 0;
    virtual void SendAccountRecoveryEmail(const std::string& email, const std::string& titleId, Done ok, Failed err) = 0;
    virtual void UpdatePlayerStatistics(const std::vector<std::pair<std::string, int>>& statistics, Done ok,
                                        Failed err) = 0;
    virtual void ForgetAllCredentials() = 0;

    // The live service; null before start-up set one.
    static PlayFabService* Current();
    static void SetCurrent(PlayFabService* service);
};
