/*
 * Builds the JSON bodies of the client's requests and fills the result structs from the JSON of
 * the replies. The ToJson overloads write the member names by hand and leave out optional parts
 * that are unset. The FromJson overloads read through the small helpers at the top, which check a
 * member's type before converting it, so a missing or wrongly typed string, number or flag becomes
 * "", 0 or false instead of an exception. Maps and lists in a result are added to, not cleared, so
 * a result should be freshly made before it is filled.
 */
#include "backend/client/Models.h"

namespace backend {

using nlohmann::json;

namespace {
// `find` returns end() on a value that is not an object, so a list element of the wrong kind also
// gives "" here.
std::string Str(const json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Takes any JSON number and cuts a fraction towards zero: 12.9 gives 12, while the string "12"
// gives 0.
int Int(const json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_number() ? it->get<int>() : 0;
}
// Only a JSON true counts; 1 and "true" both give false.
bool Bool(const json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}
// The result refers into `j` or to the static empty object, never to a temporary, so calls can be
// nested and the result looped over for as long as `j` lives.
const json& Member(const json& j, const char* name) {
  static const json empty = json::object();
  auto it = j.find(name);
  return it != j.end() && it->is_object() ? *it : empty;
}
const json& List(const json& j, const char* name) {
  static const json empty = json::array();
  auto it = j.find(name);
  return it != j.end() && it->is_array() ? *it : empty;
}
// Only nullopt is left out; an optional holding "" is still sent.
void Put(json& j, const char* name, const std::optional<std::string>& value) {
  if (value) j[name] = *value;
}
void Put(json& j, const std::optional<PlayerProfileViewConstraints>& pc) {
  if (pc) j["ProfileConstraints"] = {{"ShowDisplayName", pc->ShowDisplayName}};
}
}  // namespace

// A braced list made up of name-value pairs becomes a JSON object, here
// {"CustomId":"abc","CreateAccount":false}; the flag is sent even when false.
json ToJson(const LoginWithCustomIDRequest& r) { return {{"CustomId", r.CustomId}, {"CreateAccount", r.CreateAccount}}; }
json ToJson(const LoginWithPlayFabRequest& r) { return {{"Username", r.Username}, {"Password", r.Password}}; }
json ToJson(const LoginWithEmailAddressRequest& r) { return {{"Email", r.Email}, {"Password", r.Password}}; }
json ToJson(const AddUsernamePasswordRequest& r) {
  return {{"Email", r.Email}, {"Password", r.Password}, {"Username", r.Username}};
}
json ToJson(const UpdateUserTitleDisplayNameRequest& r) { return {{"DisplayName", r.DisplayName}}; }
json ToJson(const SendAccountRecoveryEmailRequest& r) { return {{"Email", r.Email}, {"TitleId", r.TitleId}}; }
json ToJson(const UnlinkCustomIDRequest& r) {
  // A default-made json is null; starting from an object makes the body {} when no id is set.
  json j = json::object();
  Put(j, "CustomId", r.CustomId);
  return j;
}
json ToJson(const GetAccountInfoRequest& r) {
  json j = json::object();
  Put(j, "PlayFabId", r.PlayFabId);
  Put(j, "Email", r.Email);
  Put(j, "TitleDisplayName", r.TitleDisplayName);
  Put(j, "Username", r.Username);
  return j;
}
json ToJson(const GetUserInventoryRequest&) { return json::object(); }
json ToJson(const AddUserVirtualCurrencyRequest& r) {
  return {{"VirtualCurrency", r.VirtualCurrency}, {"Amount", r.Amount}};
}
json ToJson(const SubtractUserVirtualCurrencyRequest& r) {
  json j = {{"VirtualCurrency", r.VirtualCurrency}, {"Amount", r.Amount}};
  // ItemId is a plain string, not an optional, so empty stands for "not given" and the member is
  // left out.
  if (!r.ItemId.empty()) j["ItemId"] = r.ItemId;
  return j;
}
json ToJson(const GetUserDataRequest& r) {
  json j = json::object();
  Put(j, "PlayFabId", r.PlayFabId);
  if (!r.Keys.empty()) j["Keys"] = r.Keys;
  return j;
}
json ToJson(const UpdateUserDataRequest& r) {
  json j = json::object();
  if (!r.Data.empty()) {
    json data = json::object();
    // nullopt becomes an explicit null, which is not the same as leaving the key out: a="1" with
    // b=nullopt gives {"a":"1","b":null}. Both arms are wrapped in json because the conditional
    // needs one common type.
    for (const auto& [key, value] : r.Data) data[key] = value ? json(*value) : json(nullptr);
    j["Data"] = data;
  }
  if (!r.KeysToRemove.empty()) j["KeysToRemove"] = r.KeysToRemove;
  return j;
}
json ToJson(const UpdatePlayerStatisticsRequest& r) {
  // Made an array up front, so that no statistics give [] and not null.
  json list = json::array();
  for (const auto& s : r.Statistics) list.push_back({{"StatisticName", s.StatisticName}, {"Value", s.Value}});
  return {{"Statistics", list}};
}
json ToJson(const GetLeaderboardRequest& r) {
  json j = {{"StatisticName", r.StatisticName}, {"StartPosition", r.StartPosition},
            {"MaxResultsCount", r.MaxResultsCount}};
  Put(j, r.ProfileConstraints);
  return j;
}
json ToJson(const GetLeaderboardAroundPlayerRequest& r) {
  json j = {{"StatisticName", r.StatisticName}, {"MaxResultsCount", r.MaxResultsCount}};
  Put(j, r.ProfileConstraints);
  return j;
}
json ToJson(const GetFriendLeaderboardRequest& r) {
  json j = {{"StatisticName", r.StatisticName}, {"StartPosition", r.StartPosition},
            {"MaxResultsCount", r.MaxResultsCount}};
  Put(j, r.ProfileConstraints);
  return j;
}
json ToJson(const GetFriendsListRequest&) { return json::object(); }
json ToJson(const AddFriendRequest& r) { return {{"FriendPlayFabId", r.FriendPlayFabId}}; }
json ToJson(const RemoveFriendRequest& r) { return {{"FriendPlayFabId", r.FriendPlayFabId}}; }
json ToJson(const ExecuteCloudScriptRequest& r) {
  json j = {{"FunctionName", r.FunctionName}, {"FunctionParameter", r.FunctionParameter}};
  // Tests whether the flag is set, not its value: a set false is sent as false.
  if (r.GeneratePlayStreamEvent) j["GeneratePlayStreamEvent"] = *r.GeneratePlayStreamEvent;
  return j;
}

void FromJson(const json&, EmptyResult&) {}
void FromJson(const json& j, LoginResult& r) {
  r.PlayFabId = Str(j, "PlayFabId");
  r.SessionTicket = Str(j, "SessionTicket");
  r.NewlyCreated = Bool(j, "NewlyCreated");
  r.LastLoginTime = Str(j, "LastLoginTime");
}
void FromJson(const json& j, AddUsernamePasswordResult& r) { r.Username = Str(j, "Username"); }
void FromJson(const json& j, UpdateUserTitleDisplayNameResult& r) { r.DisplayName = Str(j, "DisplayName"); }
void FromJson(const json& j, GetAccountInfoResult& r) {
  const json& info = Member(j, "AccountInfo");
  r.AccountInfo.PlayFabId = Str(info, "PlayFabId");
  r.AccountInfo.Username = Str(info, "Username");
  r.AccountInfo.Created = Str(info, "Created");
  // Without "TitleInfo", Member hands back the empty object and the name ends up "".
  r.AccountInfo.TitleInfo.DisplayName = Str(Member(info, "TitleInfo"), "DisplayName");
  r.AccountInfo.TitleInfo.Created = Str(Member(info, "TitleInfo"), "Created");
  r.AccountInfo.PrivateInfo.Email = Str(Member(info, "PrivateInfo"), "Email");
}
void FromJson(const json& j, GetUserInventoryResult& r) {
  for (const auto& [code, amount] : Member(j, "VirtualCurrency").items()) {
    // An entry that is not a number is skipped, not stored as 0.
    if (amount.is_number()) r.VirtualCurrency[code] = amount.get<int>();
  }
}
void FromJson(const json& j, ModifyUserVirtualCurrencyResult& r) {
  r.PlayFabId = Str(j, "PlayFabId");
  r.VirtualCurrency = Str(j, "VirtualCurrency");
  r.BalanceChange = Int(j, "BalanceChange");
  r.Balance = Int(j, "Balance");
}
void FromJson(const json& j, GetUserDataResult& r) {
  for (const auto& [key, record] : Member(j, "Data").items()) {
    if (record.is_object()) r.Data[key] = {Str(record, "Value"), Str(record, "LastUpdated")};
  }
}
void FromJson(const json& j, UpdateUserDataResult& r) { r.DataVersion = Int(j, "DataVersion"); }
void FromJson(const json& j, GetLeaderboardResult& r) {
  for (const auto& e : List(j, "Leaderboard")) {
    // Filled by position, so the order must follow the fields of PlayerLeaderboardEntry; StatValue
    // and Position are both int, and swapping them would still compile. An element that is not an
    // object adds a blank row.
    r.Leaderboard.push_back({Str(e, "PlayFabId"), Str(e, "DisplayName"), Int(e, "StatValue"), Int(e, "Position")});
  }
}
void FromJson(const json& j, GetFriendsListResult& r) {
  for (const auto& f : List(j, "Friends")) {
    FriendInfo info{Str(f, "FriendPlayFabId"), Str(f, "TitleDisplayName"), {}};
    for (const auto& tag : List(f, "Tags")) {
      // Checked first, as get<std::string> throws on any other type.
      if (tag.is_string()) info.Tags.push_back(tag.get<std::string>());
    }
    r.Friends.push_back(std::move(info));
  }
}
void FromJson(const json& j, AddFriendResult& r) { r.Created = Bool(j, "Created"); }
void FromJson(const json& j, ExecuteCloudScriptResult& r) {
  r.FunctionName = Str(j, "FunctionName");
  // A function may return any kind of JSON, so the value is copied as it is, without the typed
  // helpers.
  auto result = j.find("FunctionResult");
  r.FunctionResult = result != j.end() ? *result : json(nullptr);
  auto error = j.find("Error");
  // A null or missing "Error" leaves r.Error unset, which is how success is told from failure.
  if (error != j.end() && error->is_object()) r.Error = ScriptExecutionError{Str(*error, "Error"), Str(*error, "Message")};
  for (const auto& l : List(j, "Logs")) r.Logs.push_back({Str(l, "Level"), Str(l, "Message")});
}

}  // namespace backend
