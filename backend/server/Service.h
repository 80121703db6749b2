#pragma once
// The game backend: accounts, sessions, user data, the pearl currency, statistics, leaderboards,
// friends and the game's server functions, stored in one SQLite file. Both transports (in-process
// and HTTP) hand it an operation name, the caller's session ticket and the JSON request text, and
// send back the answer in the hosted service's shape: {code, status, data} or
// {code, status, error, errorCode, errorMessage}. Safe to call from several threads.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/server/Crypto.h"

namespace backend {

struct ServiceConfig {
  std::string databasePath;
  // When set, logins and recovery mails must name this title.
  std::string titleId;
  PasswordCost passwordCost = PasswordCost::Interactive();
  int64_t initialPearls = 0;
  // Whether a game client may add to its own balance with AddUserVirtualCurrency. Off: pearls are
  // granted only through the checked server function "GrantPearls".
  bool allowClientToAddVirtualCurrency = false;
  // Rewarded ads: a reward token is granted no sooner than this after the ad started (the server
  // issued the token then), within an hour, and for at most `adRewardsPerDay` ads a day (UTC).
  std::chrono::seconds adRewardLength{30};
  int adRewardsPerDay = 20;
  // Pearl decorations by full name (key + skin) and their price in pearls. A sale is refunded only
  // for a decoration of this list that an earlier stored save showed placed and the stored save no
  // longer shows, once for each purchase of it the server recorded (a spend naming it as its
  // ItemId, at its price), and never beyond the pearls the player has spent.
  std::map<std::string, int64_t> pearlDecorationPrices;
  // Known fish types for gifts. Empty: only the shape of the name is checked (letters only).
  std::set<std::string> fishTypes;
  // The values a statistic can really take (a game's scores: what one round can reach); an update
  // outside them is refused. A statistic not listed takes any 32-bit value.
  struct StatisticBounds {
    int64_t min = INT32_MIN, max = INT32_MAX;
  };
  std::map<std::string, StatisticBounds> statisticBounds;
  std::chrono::seconds sessionLifetime{std::chrono::hours(24)};
  // Password hashes computed at once (each takes the hash's memory, 64 MiB at the interactive
  // cost); a check that finds no free slot within `passwordCheckWait` is refused as busy.
  int maxConcurrentPasswordChecks = 4;
  std::chrono::milliseconds passwordCheckWait{5000};
  // Failed password logins allowed before each further try must wait, doubling from 30 s up to
  // 15 minutes, kept in the database. Counted per account (or unknown name) and client address
  // together, so that a stranger's guesses slow only the stranger and the owner still gets in;
  // per client address, over every account; and per account from everywhere, a bound only a
  // guesser spread over many addresses meets.
  int freeLoginFailuresPerAccountAndAddress = 5;
  int freeLoginFailuresPerAddress = 20;
  int freeLoginFailuresPerAccount = 100;
  // Floods, an hour: recovery mails to one account (asks past it are answered alike and send
  // nothing, so they tell nobody who has an account) and asked for from one client address (past
  // it, refused); new accounts from one client address.
  int recoveryMailsPerAccountPerHour = 3;
  int recoveryMailsPerAddressPerHour = 10;
  int newAccountsPerAddressPerHour = 30;
  std::chrono::seconds recoveryTokenLifetime{std::chrono::hours(1)};
  // Where recovery mails are delivered, one file each ("mail-<id>.txt", readable by the owner
  // only), once the token they carry is stored. Empty: they stay in the outbox table only.
  std::string outboxFolder;
  // Server functions that write into another player's data, per caller and function.
  int socialWritesPerMinute = 30;
  size_t maxBodyBytes = 1u << 20;
  size_t maxValueBytes = 512u * 1024;
  size_t maxKeysPerUpdate = 100;
  size_t maxKeysPerPlayer = 1000;
  // A player's stored data in all: keys and values, counted in bytes as stored (a control byte
  // counts once, though an answer spells it in six).
  size_t maxBytesPerPlayer = 2u << 20;
  // The largest answer built; a larger one is refused (a player's data stored before the bound
  // above, say). Room for a full player's data spelled out with every byte escaped.
  size_t maxAnswerBytes = 16u << 20;
  // Server-written records of one kind waiting in one player's data (gifts, boosts, ...).
  size_t maxRecordsPerPrefix = 200;
  size_t maxFriends = 500;
};

struct ServiceReply {
  int status = 200;
  std::string body;
};

// The answer when memory runs out while a request is served: short, so that it can still be made.
inline constexpr std::string_view kOutOfMemoryAnswer =
    R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable","errorCode":1123,)"
    R"("errorMessage":"The service is short of memory; try again shortly"})";

struct OutboxMail {
  int64_t id = 0;
  std::string to;
  std::string body;
  std::string createdAt;
};

class Service {
 public:
  // Opens or creates the database. Throws DatabaseError when the file cannot be used.
  explicit Service(ServiceConfig config);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // One client operation ("LoginWithCustomID", "GetUserData", ...). `peer` is the client's
  // address when known (it slows password guessing from one place). Never throws.
  ServiceReply Handle(std::string_view operation, std::string_view sessionTicket, std::string_view body,
                      std::string_view peer = {});
  // The same for a front that need not wait: the answer, or none when the call is a write that
  // joined the writer's queue, whose answer goes to `later` once its group has ended (committed
  // or failed), on the thread that ran the group. `later` must hand the answer on and return,
  // never throwing; short of memory even for the answer, it is given a 503 with no body.
  using Later = std::function<void(ServiceReply)>;
  std::optional<ServiceReply> Handle(std::string_view operation, std::string_view sessionTicket, std::string_view body,
                                     std::string_view peer, Later later);

  // Marks the service down for maintenance: every operation then answers ServiceUnavailable.
  void SetAvailable(bool available);

  const ServiceConfig& Config() const;

  // Administration (the server's command line).
  std::vector<OutboxMail> Outbox();
  // Sets a new password with a recovery token; the token is spent and the account's sessions end.
  // Returns an empty string on success, else the reason.
  std::string ResetPassword(std::string_view token, std::string_view newPassword);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
