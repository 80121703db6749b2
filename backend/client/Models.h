#pragma once
// Requests and results of the backend's client operations, with the service's field names.
// Optional request fields are std::optional: left empty, they are not sent.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct PlayFabError {
  int Error = 0;             // numeric code: 1123 service unavailable, 2 connection error, ...
  std::string ErrorName;     // the code's name ("InvalidParams", ...)
  std::string ErrorMessage;  // the service's message, safe to log and to show
  int HttpCode = 0;
  std::string GenerateErrorReport() const { return ErrorName + " (" + std::to_string(Error) + "): " + ErrorMessage; }
};

struct EmptyResult {};

struct LoginWithCustomIDRequest {
  std::string CustomId;
  bool CreateAccount = false;
};
struct LoginWithPlayFabRequest {
  std::string Username;
  std::string Password;
};
// Login by e-mail and password; the service never reveals the username behind an address.
struct LoginWithEmailAddressRequest {
  std::string Email;
  std::string Password;
};
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::string LastLoginTime;
};

struct AddUsernamePasswordRequest {
  std::string Email;
  std::string Password;
  std::string Username;
};
struct AddUsernamePasswordResult {
  std::string Username;
};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

struct SendAccountRecoveryEmailRequest {
  std::string Email;
  std::string TitleId;  // left empty, the client's title id is sent
};

struct UnlinkCustomIDRequest {
  std::optional<std::string> CustomId;  // empty: every device id of the account
};

struct GetAccountInfoRequest {
  std::optional<std::string> PlayFabId;
  std::optional<std::string> Email;
  std::optional<std::string> TitleDisplayName;
  std::optional<std::string> Username;
};
struct UserTitleInfo {
  std::string DisplayName;
  std::string Created;
};
struct UserPrivateAccountInfo {
  std::string Email;
};
struct UserAccountInfo {
  std::string PlayFabId;
  std::string Username;  // only for the caller's own account
  std::string Created;
  UserTitleInfo TitleInfo;
  UserPrivateAccountInfo PrivateInfo;
};
struct GetAccountInfoResult {
  UserAccountInfo AccountInfo;
};

struct GetUserInventoryRequest {};
struct GetUserInventoryResult {
  std::map<std::string, int> VirtualCurrency;
};

struct AddUserVirtualCurrencyRequest {
  std::string VirtualCurrency;
  int Amount = 0;
};
struct SubtractUserVirtualCurrencyRequest {
  std::string VirtualCurrency;
  int Amount = 0;
  // What the pearls buy, when the server is to know it (a pearl decoration's full name, at its
  // price): only a purchase it recorded is refunded when the item is sold.
  std::string ItemId{};
};
struct ModifyUserVirtualCurrencyResult {
  std::string PlayFabId;
  std::string VirtualCurrency;
  int BalanceChange = 0;
  int Balance = 0;
};

struct GetUserDataRequest {
  std::optional<std::string> PlayFabId;
  std::vector<std::string> Keys;
};
struct UserDataRecord {
  std::string Value;
  std::string LastUpdated;
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
};

struct UpdateUserDataRequest {
  std::map<std::string, std::optional<std::string>> Data;  // nullopt deletes the key
  std::vector<std::string> KeysToRemove;
};
struct UpdateUserDataResult {
  int DataVersion = 0;
};

struct StatisticUpdate {
  std::string StatisticName;
  int Value = 0;
};
struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};

struct PlayerProfileViewConstraints {
  bool ShowDisplayName = false;
};
struct GetLeaderboardRequest {
  std::string StatisticName;
  int StartPosition = 0;
  int MaxResultsCount = 10;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};
struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  int MaxResultsCount = 10;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};
struct GetFriendLeaderboardRequest {
  std::string StatisticName;
  int StartPosition = 0;
  int MaxResultsCount = 10;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};
struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::string DisplayName;
  int StatValue = 0;
  int Position = 0;
};
struct GetLeaderboardResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
};

struct GetFriendsListRequest {};
struct FriendInfo {
  std::string FriendPlayFabId;
  std::string TitleDisplayName;
  std::vector<std::string> Tags;  // "request": asked for, not yet a friend
};
struct GetFriendsListResult {
  std::vector<FriendInfo> Friends;
};

struct AddFriendRequest {
  std::string FriendPlayFabId;
};
struct AddFriendResult {
  bool Created = false;
};
struct RemoveFriendRequest {
  std::string FriendPlayFabId;
};

struct ExecuteCloudScriptRequest {
  std::string FunctionName;
  nlohmann::json FunctionParameter = nlohmann::json::object();
  std::optional<bool> GeneratePlayStreamEvent;
};
struct ScriptExecutionError {
  std::string Error;
  std::string Message;
};
struct LogStatement {
  std::string Level;
  std::string Message;
};
struct ExecuteCloudScriptResult {
  std::string FunctionName;
  nlohmann::json FunctionResult;               // null when the function returned nothing
  std::optional<ScriptExecutionError> Error;  // set when the function failed
  std::vector<LogStatement> Logs;
};

// A rewarded ad the service knows has started: `Token` is the proof "GrantPearls" takes for its
// reward (reason "AdReward"), no sooner than `WaitSeconds` after the start.
struct StartRewardedAdResult {
  std::string Token;
  int WaitSeconds = 0;
};

// JSON forms, as sent to and read from the service.
nlohmann::json ToJson(const LoginWithCustomIDRequest& r);
nlohmann::json ToJson(const LoginWithPlayFabRequest& r);
nlohmann::json ToJson(const LoginWithEmailAddressRequest& r);
nlohmann::json ToJson(const AddUsernamePasswordRequest& r);
nlohmann::json ToJson(const UpdateUserTitleDisplayNameRequest& r);
nlohmann::json ToJson(const SendAccountRecoveryEmailRequest& r);
nlohmann::json ToJson(const UnlinkCustomIDRequest& r);
nlohmann::json ToJson(const GetAccountInfoRequest& r);
nlohmann::json ToJson(const GetUserInventoryRequest& r);
nlohmann::json ToJson(const AddUserVirtualCurrencyRequest& r);
nlohmann::json ToJson(const SubtractUserVirtualCurrencyRequest& r);
nlohmann::json ToJson(const GetUserDataRequest& r);
nlohmann::json ToJson(const UpdateUserDataRequest& r);
nlohmann::json ToJson(const UpdatePlayerStatisticsRequest& r);
nlohmann::json ToJson(const GetLeaderboardRequest& r);
nlohmann::json ToJson(const GetLeaderboardAroundPlayerRequest& r);
nlohmann::json ToJson(const GetFriendLeaderboardRequest& r);
nlohmann::json ToJson(const GetFriendsListRequest& r);
nlohmann::json ToJson(const AddFriendRequest& r);
nlohmann::json ToJson(const RemoveFriendRequest& r);
nlohmann::json ToJson(const ExecuteCloudScriptRequest& r);

void FromJson(const nlohmann::json& j, EmptyResult& r);
void FromJson(const nlohmann::json& j, LoginResult& r);
void FromJson(const nlohmann::json& j, AddUsernamePasswordResult& r);
void FromJson(const nlohmann::json& j, UpdateUserTitleDisplayNameResult& r);
void FromJson(const nlohmann::json& j, GetAccountInfoResult& r);
void FromJson(const nlohmann::json& j, GetUserInventoryResult& r);
void FromJson(const nlohmann::json& j, ModifyUserVirtualCurrencyResult& r);
void FromJson(const nlohmann::json& j, GetUserDataResult& r);
void FromJson(const nlohmann::json& j, UpdateUserDataResult& r);
void FromJson(const nlohmann::json& j, GetLeaderboardResult& r);
void FromJson(const nlohmann::json& j, GetFriendsListResult& r);
void FromJson(const nlohmann::json& j, AddFriendResult& r);
void FromJson(const nlohmann::json& j, ExecuteCloudScriptResult& r);

}  // namespace backend
