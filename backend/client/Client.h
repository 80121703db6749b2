#pragma once
// The backend client library: one call per operation. Every answer, success or error, is handed
// to the post function and so runs on the game's main thread, never inside the call itself.
// Several calls may be in flight; their answers come in any order.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backend/client/Models.h"
#include "backend/client/Transport.h"
#include "backend/server/ErrorCodes.h"
#include "backend/server/Service.h"

namespace backend {

using PostFunction = std::function<void(std::function<void()>)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;
template <class Result>
using ResultCallback = std::function<void(const Result&)>;

struct ClientSettings {
  std::string TitleId;
  // Empty: the embedded service with its database in DataFolder. Else the service's URL.
  std::string BackendUrl;
  std::string DataFolder = ".";
  std::string DatabaseFile = "backend.sqlite";
  // Settings of the embedded service (the database path is filled in from DataFolder).
  ServiceConfig Embedded;
};

// The value of "--backend URL" (or "--backend=URL") on a command line, if any.
std::optional<std::string> BackendUrlFromArguments(int argc, const char* const* argv);

class Client {
 public:
  Client(const ClientSettings& settings, PostFunction post);
  Client(std::string titleId, std::shared_ptr<Transport> transport, PostFunction post);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  void LoginWithCustomID(const LoginWithCustomIDRequest& r, ResultCallback<LoginResult> ok, ErrorCallback err);
  void LoginWithPlayFab(const LoginWithPlayFabRequest& r, ResultCallback<LoginResult> ok, ErrorCallback err);
  void LoginWithEmailAddress(const LoginWithEmailAddressRequest& r, ResultCallback<LoginResult> ok,
                             ErrorCallback err);
  void AddUsernamePassword(const AddUsernamePasswordRequest& r, ResultCallback<AddUsernamePasswordResult> ok,
                           ErrorCallback err);
  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& r,
                                  ResultCallback<UpdateUserTitleDisplayNameResult> ok, ErrorCallback err);
  void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& r, ResultCallback<EmptyResult> ok,
                                ErrorCallback err);
  void UnlinkCustomID(const UnlinkCustomIDRequest& r, ResultCallback<EmptyResult> ok, ErrorCallback err);
  void GetAccountInfo(const GetAccountInfoRequest& r, ResultCallback<GetAccountInfoResult> ok, ErrorCallback err);
  void GetUserInventory(const GetUserInventoryRequest& r, ResultCallback<GetUserInventoryResult> ok,
                        ErrorCallback err);
  void AddUserVirtualCurrency(const AddUserVirtualCurrencyRequest& r, ResultCallback<ModifyUserVirtualCurrencyResult> ok,
                              ErrorCallback err);
  void SubtractUserVirtualCurrency(const SubtractUserVirtualCurrencyRequest& r,
                                   ResultCallback<ModifyUserVirtualCurrencyResult> ok, ErrorCallback err);
  void GetUserData(const GetUserDataRequest& r, ResultCallback<GetUserDataResult> ok, ErrorCallback err);
  void UpdateUserData(const UpdateUserDataRequest& r, ResultCallback<UpdateUserDataResult> ok, ErrorCallback err);
  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& r, ResultCallback<EmptyResult> ok,
                              ErrorCallback err);
  void GetLeaderboard(const GetLeaderboardRequest& r, ResultCallback<GetLeaderboardResult> ok, ErrorCallback err);
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& r, ResultCallback<GetLeaderboardResult> ok,
                                  ErrorCallback err);
  void GetFriendLeaderboard(const GetFriendLeaderboardRequest& r, ResultCallback<GetLeaderboardResult> ok,
                            ErrorCallback err);
  void GetFriendsList(const GetFriendsListRequest& r, ResultCallback<GetFriendsListResult> ok, ErrorCallback err);
  void AddFriend(const AddFriendRequest& r, ResultCallback<AddFriendResult> ok, ErrorCallback err);
  void RemoveFriend(const RemoveFriendRequest& r, ResultCallback<EmptyResult> ok, ErrorCallback err);
  void ExecuteCloudScript(const ExecuteCloudScriptRequest& r, ResultCallback<ExecuteCloudScriptResult> ok,
                          ErrorCallback err);
  // The server function "StartRewardedAd", called as an ad starts; a function error comes to `err`
  // (code UnknownError, its message) like a failed call.
  void StartRewardedAd(ResultCallback<StartRewardedAdResult> ok, ErrorCallback err);

  // Forgets the session and the player id of the last login, and asks the service to end the
  // session (its answer is not waited for).
  void ForgetAllCredentials();
  bool IsClientLoggedIn() const;
  // The player id of the last successful login; empty when logged out.
  std::string PlayFabId() const;
  const std::string& TitleId() const { return titleId_; }

  // Waits until every call made so far has been answered by the transport (their callbacks may
  // still be waiting in the main-thread queue). Used at quit to let the last save leave.
  bool WaitForPending(std::chrono::milliseconds timeout);

 private:
  struct Session {
    std::mutex mutex;
    std::string playFabId;
    std::string ticket;
  };
  template <class Result>
  void Call(const char* operation, nlohmann::json request, bool needsSession, ResultCallback<Result> ok,
            ErrorCallback err, bool opensSession = false);

  std::string titleId_;
  std::shared_ptr<Transport> transport_;
  PostFunction post_;
  std::shared_ptr<Session> session_ = std::make_shared<Session>();
};

}  // namespace backend
