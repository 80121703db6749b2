#pragma once
// Error codes shared by the service and the client library. The numbers follow the hosted
// service's public error list where one exists, so a client written for it reads them the same way.
#include <string_view>

namespace backend {

enum class ErrorCode : int {
  Success = 0,
  UnknownError = 1,
  ConnectionError = 2,       // the client could not reach the service at all
  JsonParseError = 3,        // the client could not read the service's answer
  InvalidParams = 1000,
  AccountNotFound = 1001,
  InvalidUsernameOrPassword = 1003,
  InvalidTitleId = 1004,
  InvalidEmailAddress = 1005,
  EmailAddressNotAvailable = 1006,
  InvalidUsername = 1007,
  InvalidPassword = 1008,
  UsernameNotAvailable = 1009,
  AccountAlreadyLinked = 1011,
  NameNotAvailable = 1058,
  InsufficientFunds = 1059,
  InvalidRequest = 1071,     // malformed JSON or a body that is not an object
  NotAuthenticated = 1074,   // missing, unknown or expired session ticket
  NotAuthorized = 1089,
  InvalidDisplayName = 1090,
  ServiceUnavailable = 1123,
  RequestTooLarge = 1124,
  APINotFound = 1133,
  UsersAlreadyFriends = 1183,
  AccountAlreadyHasUsername = 1184,
  InvalidRecoveryToken = 1185,
  TooManyKeys = 1186,
  DataValueTooLarge = 1187,
  ReservedKey = 1188,        // a key only the server writes
  UnknownStatistic = 1189,
  NotFriends = 1190,
  TooManyAttempts = 1191,    // password tries slowed down, or every password check busy
  DataLimitExceeded = 1192,  // a player's stored data would pass its bound in all
  AnswerTooLarge = 1193,     // the answer would pass its bound: ask for less (fewer keys)
};

constexpr int Code(ErrorCode c) { return static_cast<int>(c); }

std::string_view ErrorName(ErrorCode c);

// A username, e-mail address or display name is already used by another account.
constexpr bool IsNameTaken(int code) {
  return code == Code(ErrorCode::UsernameNotAvailable) || code == Code(ErrorCode::EmailAddressNotAvailable) ||
         code == Code(ErrorCode::NameNotAvailable);
}

}  // namespace backend
