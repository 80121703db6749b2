/*
 * Turns typed backend requests into JSON operations, sends them through a transport and hands the
 * typed answers back to the caller. The transport is either HTTP to a server or a service embedded
 * in the process, chosen once at construction; the code after that does not tell them apart. The
 * public operations funnel into one template that attaches the session ticket, decodes the reply
 * and posts the matching callback. A successful login stores the ticket and player id in a
 * mutex-guarded session that later calls read, so a login must be answered before the calls that
 * need a session are made.
 */
#include "backend/client/Client.h"

#include <filesystem>
#include <variant>

namespace backend {

using nlohmann::json;

// The first match wins. A bare "--backend" as the last argument has no value and is passed over,
// while "--backend=" yields an empty string, not nullopt.
std::optional<std::string> BackendUrlFromArguments(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--backend" && i + 1 < argc) return std::string(argv[i + 1]);
    // 10 is the length of "--backend=", so "--backend=abc" gives "abc".
    if (arg.starts_with("--backend=")) return arg.substr(10);
  }
  return std::nullopt;
}

namespace {

// A non-empty URL wins, and the data folder and embedded settings then go unused. Otherwise a copy
// of the embedded settings is completed: the database path is always overwritten, but a title id
// already set there is kept over the client's own.
std::shared_ptr<Transport> MakeTransport(const ClientSettings& settings) {
  if (!settings.BackendUrl.empty()) return std::make_shared<HttpTransport>(settings.BackendUrl);
  ServiceConfig config = settings.Embedded;
  std::error_code ignored;
  // The error_code overload keeps a failure to create the folder from throwing here; a folder that
  // already exists is no error.
  std::filesystem::create_directories(settings.DataFolder, ignored);
  config.databasePath = (std::filesystem::path(settings.DataFolder) / settings.DatabaseFile).string();
  if (config.titleId.empty()) config.titleId = settings.TitleId;
  return std::make_shared<EmbeddedTransport>(config);
}

// The HTTP status stays 0 for errors that did not come from an HTTP answer, such as an unreachable
// backend or a call made without a session.
PlayFabError MakeError(ErrorCode code, std::string message, int http = 0) {
  return {Code(code), std::string(ErrorName(code)), std::move(message), http};
}

// Reads a transport reply into either the answer's data or an error. Runs on a transport thread.
std::variant<json, PlayFabError> Decode(const TransportReply& reply) {
  if (!reply.reached) {
    return MakeError(ErrorCode::ConnectionError, "Could not reach the backend: " + reply.failure);
  }
  // With exceptions turned off, malformed text parses to a discarded value, which is not an object
  // and so takes the branch below together with arrays and bare values.
  json body = json::parse(reply.body, nullptr, false);
  if (!body.is_object()) {
    // Without a readable body the status is the only clue, so the two statuses with a clear
    // meaning get their own codes before the general parse error.
    if (reply.status == 503) return MakeError(ErrorCode::ServiceUnavailable, "The service is unavailable", 503);
    if (reply.status == 413) return MakeError(ErrorCode::RequestTooLarge, "The request is too large", 413);
    return MakeError(ErrorCode::JsonParseError, "The backend's answer could not be read", reply.status);
  }
  // Either sign is enough: an errorCode in a 200 answer is an error, and so is any other status
  // without one.
  if (body.contains("errorCode") || reply.status != 200) {
    PlayFabError error;
    error.HttpCode = reply.status;
    auto code = body.find("errorCode");
    // The body's own integer code comes first, then the status. For example, status 500 with the
    // body {} becomes UnknownError, and the name and message below are filled from defaults.
    error.Error = code != body.end() && code->is_number_integer() ? code->get<int>()
                  : reply.status == 503                          ? Code(ErrorCode::ServiceUnavailable)
                                                                 : Code(ErrorCode::UnknownError);
    error.ErrorName = body.value("error", std::string(ErrorName(static_cast<ErrorCode>(error.Error))));
    error.ErrorMessage = body.value("errorMessage", std::string("The backend refused the request"));
    return error;
  }
  auto data = body.find("data");
  // A success without a data object decodes as an empty object, so operations that return nothing
  // still succeed.
  return data != body.end() && data->is_object() ? *data : json::object();
}

}  // namespace

Client::Client(const ClientSettings& settings, PostFunction post)
    : Client(settings.TitleId, MakeTransport(settings), std::move(post)) {}

// Takes a ready transport, which may be shared with other owners; the other constructor delegates
// here after building one from the settings.
Client::Client(std::string titleId, std::shared_ptr<Transport> transport, PostFunction post)
    : titleId_(std::move(titleId)), transport_(std::move(transport)), post_(std::move(post)) {}

Client::~Client() = default;

// The single path for typed calls. The template is defined in this source file, so it can only be
// instantiated here, by the operations below.
template <class Result>
void Client::Call(const char* operation, json request, bool needsSession, ResultCallback<Result> ok,
                  ErrorCallback err, bool opensSession) {
  std::string ticket;
  {
    // The ticket is copied and the lock released before anything is posted or sent, so the mutex
    // is not held while outside code runs.
    std::lock_guard lock(session_->mutex);
    ticket = session_->ticket;
  }
  // Refused locally, with nothing sent. Logins and account recovery pass needsSession as false
  // because they must work before a ticket exists.
  if (needsSession && ticket.empty()) {
    post_([err] {
      if (err) err(MakeError(ErrorCode::NotAuthenticated, "Must be logged in to call this method"));
    });
    return;
  }
  // Invalid UTF-8 in a request is replaced instead of making dump throw. The reply handler
  // captures copies of the post function and the session pointer, not `this`, so a late answer
  // does not reach into a destroyed client.
  transport_->Send(operation, ticket, request.dump(-1, ' ', false, json::error_handler_t::replace),
                   [post = post_, session = session_, ok = std::move(ok), err = std::move(err),
                    opensSession](TransportReply reply) {
                     auto decoded = Decode(reply);
                     if (auto* error = std::get_if<PlayFabError>(&decoded)) {
                       post([err, error = *error] {
                         if (err) err(error);
                       });
                       return;
                     }
                     // The result is built before posting, so the posted function only stores the
                     // session and runs the callback.
                     Result result{};
                     FromJson(std::get<json>(decoded), result);
                     post([ok, session, opensSession, result = std::move(result)] {
                       // The branch must be decided at compile time: other result types need not
                       // have the ticket and player id fields, and a plain `if` would still have
                       // to compile for them.
                       if constexpr (std::is_same_v<Result, LoginResult>) {
                         if (opensSession) {
                           // The session is stored before `ok` runs, so the callback can make
                           // calls that need it at once. The inner scope frees the non-recursive
                           // mutex first; otherwise a callback asking for PlayFabId() would
                           // deadlock.
                           std::lock_guard lock(session->mutex);
                           session->playFabId = result.PlayFabId;
                           session->ticket = result.SessionTicket;
                         }
                       } else {
                         (void)opensSession;  // only logins open a session
                       }
                       if (ok) ok(result);
                     });
                   });
}

void Client::LoginWithCustomID(const LoginWithCustomIDRequest& r, ResultCallback<LoginResult> ok, ErrorCallback err) {
  json j = ToJson(r);
  // The client's title id replaces whatever the request carried, as in the other logins.
  j["TitleId"] = titleId_;
  Call<LoginResult>("LoginWithCustomID", j, false, std::move(ok), std::move(err), true);
}
void Client::LoginWithPlayFab(const LoginWithPlayFabRequest& r, ResultCallback<LoginResult> ok, ErrorCallback err) {
  json j = ToJson(r);
  j["TitleId"] = titleId_;
  Call<LoginResult>("LoginWithPlayFab", j, false, std::move(ok), std::move(err), true);
}
void Client::LoginWithEmailAddress(const LoginWithEmailAddressRequest& r, ResultCallback<LoginResult> ok,
                                   ErrorCallback err) {
  json j = ToJson(r);
  j["TitleId"] = titleId_;
  Call<LoginResult>("LoginWithEmailAddress", j, false, std::move(ok), std::move(err), true);
}
// From here on, operations that need a session leave opensSession at false, so their answers do
// not change the stored ticket.
void Client::AddUsernamePassword(const AddUsernamePasswordRequest& r, ResultCallback<AddUsernamePasswordResult> ok,
                                 ErrorCallback err) {
  Call<AddUsernamePasswordResult>("AddUsernamePassword", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& r,
                                        ResultCallback<UpdateUserTitleDisplayNameResult> ok, ErrorCallback err) {
  Call<UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", ToJson(r), true, std::move(ok),
                                         std::move(err));
}
void Client::SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& r, ResultCallback<EmptyResult> ok,
                                      ErrorCallback err) {
  SendAccountRecoveryEmailRequest copy = r;
  // Unlike the logins, a title id given by the caller is kept; the client's own only fills an
  // empty one.
  if (copy.TitleId.empty()) copy.TitleId = titleId_;
  Call<EmptyResult>("SendAccountRecoveryEmail", ToJson(copy), false, std::move(ok), std::move(err));
}
void Client::UnlinkCustomID(const UnlinkCustomIDRequest& r, ResultCallback<EmptyResult> ok, ErrorCallback err) {
  Call<EmptyResult>("UnlinkCustomID", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::GetAccountInfo(const GetAccountInfoRequest& r, ResultCallback<GetAccountInfoResult> ok,
                            ErrorCallback err) {
  Call<GetAccountInfoResult>("GetAccountInfo", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::GetUserInventory(const GetUserInventoryRequest& r, ResultCallback<GetUserInventoryResult> ok,
                              ErrorCallback err) {
  Call<GetUserInventoryResult>("GetUserInventory", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::AddUserVirtualCurrency(const AddUserVirtualCurrencyRequest& r,
                                    ResultCallback<ModifyUserVirtualCurrencyResult> ok, ErrorCallback err) {
  Call<ModifyUserVirtualCurrencyResult>("AddUserVirtualCurrency", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::SubtractUserVirtualCurrency(const SubtractUserVirtualCurrencyRequest& r,
                                         ResultCallback<ModifyUserVirtualCurrencyResult> ok, ErrorCallback err) {
  Call<ModifyUserVirtualCurrencyResult>("SubtractUserVirtualCurrency", ToJson(r), true, std::move(ok),
                                        std::move(err));
}
void Client::GetUserData(const GetUserDataRequest& r, ResultCallback<GetUserDataResult> ok, ErrorCallback err) {
  Call<GetUserDataResult>("GetUserData", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::UpdateUserData(const UpdateUserDataRequest& r, ResultCallback<UpdateUserDataResult> ok,
                            ErrorCallback err) {
  Call<UpdateUserDataResult>("UpdateUserData", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& r, ResultCallback<EmptyResult> ok,
                                    ErrorCallback err) {
  Call<EmptyResult>("UpdatePlayerStatistics", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::GetLeaderboard(const GetLeaderboardRequest& r, ResultCallback<GetLeaderboardResult> ok,
                            ErrorCallback err) {
  Call<GetLeaderboardResult>("GetLeaderboard", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& r,
                                        ResultCallback<GetLeaderboardResult> ok, ErrorCallback err) {
  Call<GetLeaderboardResult>("GetLeaderboardAroundPlayer", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::GetFriendLeaderboard(const GetFriendLeaderboardRequest& r, ResultCallback<GetLeaderboardResult> ok,
                                  ErrorCallback err) {
  Call<GetLeaderboardResult>("GetFriendLeaderboard", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::GetFriendsList(const GetFriendsListRequest& r, ResultCallback<GetFriendsListResult> ok,
                            ErrorCallback err) {
  Call<GetFriendsListResult>("GetFriendsList", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::AddFriend(const AddFriendRequest& r, ResultCallback<AddFriendResult> ok, ErrorCallback err) {
  Call<AddFriendResult>("AddFriend", ToJson(r), true, std::move(ok), std::move(err));
}
void Client::RemoveFriend(const RemoveFriendRequest& r, ResultCallback<EmptyResult> ok, ErrorCallback err) {
  Call<EmptyResult>("RemoveFriend", ToJson(r), true, std::move(ok), std::move(err));
}
// An error inside the script arrives in the result's Error field through `ok`, not through `err`,
// so callers have to check it themselves, as StartRewardedAd does.
void Client::ExecuteCloudScript(const ExecuteCloudScriptRequest& r, ResultCallback<ExecuteCloudScriptResult> ok,
                                ErrorCallback err) {
  Call<ExecuteCloudScriptResult>("ExecuteCloudScript", ToJson(r), true, std::move(ok), std::move(err));
}

void Client::StartRewardedAd(ResultCallback<StartRewardedAdResult> ok, ErrorCallback err) {
  ExecuteCloudScriptRequest request;
  request.FunctionName = "StartRewardedAd";
  ExecuteCloudScript(
      request,
      [ok, err](const ExecuteCloudScriptResult& r) {
        const json& result = r.FunctionResult;
        auto token = result.is_object() ? result.find("Token") : result.end();
        // A script error, a result that is not an object and a missing or non-string Token all
        // count as failure; only the first brings its own message.
        if (r.Error || !result.is_object() || token == result.end() || !token->is_string()) {
          return err(MakeError(ErrorCode::UnknownError, r.Error ? r.Error->Message : "The ad could not be started"));
        }
        auto wait = result.find("WaitSeconds");
        // The wait is optional. Token "t" with WaitSeconds 15 gives {"t", 15}; a missing or
        // non-integer wait gives 0.
        ok({token->get<std::string>(), wait != result.end() && wait->is_number_integer() ? wait->get<int>() : 0});
      },
      std::move(err));
}

// The ticket is taken out under the lock and sent after it is released, so the client counts as
// logged out before the service hears of it. A second call finds no ticket and sends nothing.
void Client::ForgetAllCredentials() {
  std::string ticket;
  {
    std::lock_guard lock(session_->mutex);
    ticket = std::move(session_->ticket);
    // A moved-from string has an unspecified value, so it is cleared explicitly; an empty ticket
    // is what marks the logged-out state.
    session_->ticket.clear();
    session_->playFabId.clear();
  }
  // The service ends the session too, so the forgotten ticket cannot be used by anyone.
  if (!ticket.empty()) transport_->Send("SignOut", std::move(ticket), "{}", [](TransportReply) {});
}

// Tells only whether a ticket is held here. An error answer does not clear it, so a session the
// service has ended still counts as logged in.
bool Client::IsClientLoggedIn() const {
  std::lock_guard lock(session_->mutex);
  return !session_->ticket.empty();
}

// Returns a copy made under the lock, since a later login or sign-out may change the stored id.
std::string Client::PlayFabId() const {
  std::lock_guard lock(session_->mutex);
  return session_->playFabId;
}

// Calls refused for want of a session never reached the transport, so they are not part of this
// wait.
bool Client::WaitForPending(std::chrono::milliseconds timeout) { return transport_->WaitIdle(timeout); }

}  // namespace backend
