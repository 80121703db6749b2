/*
 * Turns an error code into its fixed text, spelled exactly like the enumerator, by one switch that
 * has no state and allocates nothing.
 */
#include "backend/server/ErrorCodes.h"

namespace backend {

// The views point at string literals, so they stay valid for the whole run and a caller may keep
// them without copying.
std::string_view ErrorName(ErrorCode c) {
  // There is no default label, so a compiler that checks switches over enums can point out an
  // enumerator added to the header but not here.
  switch (c) {
    case ErrorCode::Success: return "Success";
    case ErrorCode::UnknownError: return "UnknownError";
    case ErrorCode::ConnectionError: return "ConnectionError";
    case ErrorCode::JsonParseError: return "JsonParseError";
    case ErrorCode::InvalidParams: return "InvalidParams";
    case ErrorCode::AccountNotFound: return "AccountNotFound";
    case ErrorCode::InvalidUsernameOrPassword: return "InvalidUsernameOrPassword";
    case ErrorCode::InvalidTitleId: return "InvalidTitleId";
    case ErrorCode::InvalidEmailAddress: return "InvalidEmailAddress";
    case ErrorCode::EmailAddressNotAvailable: return "EmailAddressNotAvailable";
    case ErrorCode::InvalidUsername: return "InvalidUsername";
    case ErrorCode::InvalidPassword: return "InvalidPassword";
    case ErrorCode::UsernameNotAvailable: return "UsernameNotAvailable";
    case ErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
    case ErrorCode::NameNotAvailable: return "NameNotAvailable";
    case ErrorCode::InsufficientFunds: return "InsufficientFunds";
    case ErrorCode::InvalidRequest: return "InvalidRequest";
    case ErrorCode::NotAuthenticated: return "NotAuthenticated";
    case ErrorCode::NotAuthorized: return "NotAuthorized";
    case ErrorCode::InvalidDisplayName: return "InvalidDisplayName";
    case ErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    // HttpServer.cpp writes this name and 1124 by hand in its 413 answer, so a change to either
    // has to be made there too.
    case ErrorCode::RequestTooLarge: return "RequestTooLarge";
    case ErrorCode::APINotFound: return "APINotFound";
    case ErrorCode::UsersAlreadyFriends: return "UsersAlreadyFriends";
    case ErrorCode::AccountAlreadyHasUsername: return "AccountAlreadyHasUsername";
    case ErrorCode::InvalidRecoveryToken: return "InvalidRecoveryToken";
    case ErrorCode::TooManyKeys: return "TooManyKeys";
    case ErrorCode::DataValueTooLarge: return "DataValueTooLarge";
    case ErrorCode::ReservedKey: return "ReservedKey";
    case ErrorCode::UnknownStatistic: return "UnknownStatistic";
    case ErrorCode::NotFriends: return "NotFriends";
    case ErrorCode::TooManyAttempts: return "TooManyAttempts";
    case ErrorCode::DataLimitExceeded: return "DataLimitExceeded";
    case ErrorCode::AnswerTooLarge: return "AnswerTooLarge";
  }
  // Reached by a number cast to ErrorCode that no case lists: 1002, for example, matches nothing
  // and gives the same text as code 1.
  return "UnknownError";
}

}  // namespace backend
