/*
 * Adapts the backend client to the game's service interface: a call fills a request struct, hands
 * it to `client_` and translates the answer into plain strings, maps and `PlayFabFailure`, so
 * callers need no backend types. The wrapping lambdas capture the caller's callbacks and not the
 * adapter itself. They test a callback before using it, because invoking an empty `std::function`
 * throws. The code is compiled only where the client header was found.
 */
#include "game/Backend/PlayFabClientService.h"

#ifdef AQUARIUM_HAVE_BACKEND_CLIENT
#include <chrono>

#include "backend/client/Client.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {


// Turns the caller's failure callback into the client's type, keeping the numeric code and the
// text. `GetUserData` and `UpdateUserData` do not use it: their `Error` callback takes the message
// alone, so the code is not passed on there.
std::function<void(const backend::PlayFabError&)> Fail(PlayFabService::Failed err) {
    return [err = std::move(err)](const backend::PlayFabError& e) {
        if (err) err(PlayFabFailure{e.Error, e.ErrorMessage});
    };
}

}  // namespace

PlayFabClientService::PlayFabClientService(const std::string& titleId, const std::string& backendUrl,
                                           const std::string& dataFolder) {
    backend::ClientSettings settings;
    settings.TitleId = titleId;
    settings.BackendUrl = backendUrl;
    settings.DataFolder = dataFolder;
    settings.DatabaseFile = kDatabaseFile;
    // The client receives a function that posts work to the main-thread queue, so answers
    // delivered through it run when that queue is processed and may touch engine objects.
    client_ = std::make_unique<backend::Client>(settings, [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
}

// Defined here because the header only forward-declares `backend::Client`, and `unique_ptr` needs
// the complete type to delete it.
PlayFabClientService::~PlayFabClientService() = default;

bool PlayFabClientService::IsClientLoggedIn() const { return client_->IsClientLoggedIn(); }

void PlayFabClientService::GetUserData(std::function<void(const UserData&)> onSuccess, Error onError) {
    client_->GetUserData(
        {},
        [onSuccess](const backend::GetUserDataResult& r) {
            UserData data;
            // Keeps the value of each record and drops its other fields. A result with no records
            // yields an empty map, which still goes to `onSuccess`.
            for (const auto& [key, record] : r.Data) data[key] = record.Value;
            if (onSuccess) onSuccess(data);
        },
        [onError](const backend::PlayFabError& e) {
            if (onError) onError(e.ErrorMessage);
        });
}

void PlayFabClientService::UpdateUserData(std::map<std::string, std::optional<std::string>> data,
                                          std::function<void()> onSuccess, Error onError) {
    backend::UpdateUserDataRequest r;
    // Entries whose optional is empty are passed on as they are; this layer neither skips them nor
    // turns them into empty strings.
    r.Data = std::move(data);
    client_->UpdateUserData(
        r, [onSuccess](const backend::UpdateUserDataResult&) {
            if (onSuccess) onSuccess();
        },
        [onError](const backend::PlayFabError& e) {
            if (onError) onError(e.ErrorMessage);
        });
}

void PlayFabClientService::SetTitleId(const std::string& titleId) {
    // The client is made for one title; another one here is a wiring fault worth seeing.
    if (titleId != client_->TitleId()) engine::Log::Warning("Backend client title differs from " + titleId);
}

void PlayFabClientService::LoginWithCustomID(const std::string& customId, bool createAccount, Done ok, Failed err) {
    backend::LoginWithCustomIDRequest r;
    r.CustomId = customId;
    r.CreateAccount = createAccount;
    client_->LoginWithCustomID(
        r, [ok](const backend::LoginResult&) {
            if (ok) ok();
        },
        Fail(std::move(err)));
}

void PlayFabClientService::LoginWithPlayFab(const std::string& username, const std::string& password, Done ok,
                                            Failed err) {
    backend::LoginWithPlayFabRequest r;
    r.Username = username;
    r.Password = password;
    client_->LoginWithPlayFab(
        r, [ok](const backend::LoginResult&) {
            if (ok) ok();
        },
        Fail(std::move(err)));
}

void PlayFabClientService::GetUserInventory(std::function<void(const std::map<std::string, int>&)> ok, Failed err) {
    client_->GetUserInventory(
        {}, [ok](const backend::GetUserInventoryResult& r) {
            if (ok) ok(r.VirtualCurrency);
        },
        Fail(std::move(err)));
}

void PlayFabClientService::AddUsernamePassword(const std::string& email, const std::string& username,
                                               const std::string& password, std::function<void(const std::string&)> ok,
                                               Failed err) {
    backend::AddUsernamePasswordRequest r;
    r.Email = email;
    r.Username = username;
    r.Password = password;
    client_->AddUsernamePassword(
        r, [ok](const backend::AddUsernamePasswordResult& res) {
            // Passes on the name from the answer, not the one sent, so the caller learns the name
            // the backend reports for the account.
            if (ok) ok(res.Username);
        },
        Fail(std::move(err)));
}

void PlayFabClientService::UpdateUserTitleDisplayName(const std::string& displayName,
                                                      std::function<void(const std::string&)> ok, Failed err) {
    backend::UpdateUserTitleDisplayNameRequest r;
    r.DisplayName = displayName;
    client_->UpdateUserTitleDisplayName(
        r, [ok](const backend::UpdateUserTitleDisplayNameResult& res) {
            if (ok) ok(res.DisplayName);
        },
        Fail(std::move(err)));
}

void PlayFabClientService::SendAccountRecoveryEmail(const std::string& email, const std::string& titleId, Done ok,
                                                    Failed err) {
    backend::SendAccountRecoveryEmailRequest r;
    r.Email = email;
    r.TitleId = titleId;
    client_->SendAccountRecoveryEmail(
        r, [ok](const backend::EmptyResult&) {
            if (ok) ok();
        },
        Fail(std::move(err)));
}

void PlayFabClientService::UpdatePlayerStatistics(const std::vector<std::pair<std::string, int>>& statistics, Done ok,
                                                  Failed err) {
    backend::UpdatePlayerStatisticsRequest r;
    // Pairs are copied in order and not merged: {wins, 1} and {wins, 2} become two entries, and
    // the backend decides what a repeated name means.
    for (const auto& [name, value] : statistics) r.Statistics.push_back({name, value});
    client_->UpdatePlayerStatistics(
        r, [ok](const backend::EmptyResult&) {
            if (ok) ok();
        },
        Fail(std::move(err)));
}

void PlayFabClientService::ForgetAllCredentials() { client_->ForgetAllCredentials(); }

void PlayFabClientService::WaitForPending(int milliseconds) {
    // The plain count becomes a typed duration here, so 2000 means two seconds.
    client_->WaitForPending(std::chrono::milliseconds(milliseconds));
}
#endif
