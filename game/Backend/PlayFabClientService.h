#pragma once
// The backend client library behind the game's PlayFabService: the embedded backend (its SQLite
// file in the data folder) by default, or a backend server over HTTP. Answers are posted to the
// engine's main-thread queue.

#include <memory>
#include <string>

#include "game/Backend/PlayFabService.h"

#if __has_include("backend/client/Client.h")
#define AQUARIUM_HAVE_BACKEND_CLIENT 1
namespace backend {
class Client;
}

class PlayFabClientService : public PlayFabService {
public:
    static constexpr const char* kDatabaseFile = "backend.sqlite";
    // An empty URL selects the embedded backend with its database in `dataFolder`.
    PlayFabClientService(const std::string& titleId, const std::string& backendUrl, const std::string& dataFolder);
    ~PlayFabClientService() override;

    backend::Client& client() { return *client_; }

    bool IsClientLoggedIn() const override;
    void GetUserData(std::function<void(const UserData&)> onSuccess, Error onError) override;
    void UpdateUserData(std::map<std::string, std::optional<std::string>> data, std::function<void()> onSuccess,
                        Error onError) override;

    void SetTitleId(const std::string& titleId) override;
    void LoginWithCustomID(const std::string& customId, bool createAccount, Done ok, Failed err) override;
    void LoginWithPlayFab(const std::string& username, const std::string& password, Done ok, Failed err) override;
    void GetUserInventory(std::function<void(const std::map<std::string, int>&)> ok, Failed err) override;
    void AddUsernamePassword(const std::string& email, const std::string& username, const std::string& password,
                             std::function<void(const std::string&)> ok, Failed err) override;
    void UpdateUserTitleDisplayName(const std::string& displayName, std::function<void(const std::string&)> ok,
                                    Failed err) override;
    void SendAccountRecoveryEmail(const std::string& email, const std::string& titleId, Done ok, Failed err) override;
    void UpdatePlayerStatistics(const std::vector<std::pair<std::string, int>>& statistics, Done ok,
                                Failed err) override;
    void ForgetAllCredentials() override;

    // Lets the calls in flight finish (at quit, so the last save leaves).
    void WaitForPending(int milliseconds);

private:
    std::unique_ptr<backend::Client> client_;
};
#endif
