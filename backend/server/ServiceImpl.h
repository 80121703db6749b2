#pragma once
// Internals shared by the service's source files (accounts and data, server functions).
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "backend/server/Clock.h"
#include "backend/server/Database.h"
#include "backend/server/ErrorCodes.h"
#include "backend/server/FairMutex.h"
#include "backend/server/RankIndex.h"
#include "backend/server/Service.h"

namespace backend {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// A refusal with its code; becomes the error answer of the operation.
struct ApiError : std::runtime_error {
  ApiError(ErrorCode c, const std::string& message) : std::runtime_error(message), code(c) {}
  ErrorCode code;
};

// A server function's own failure: reported in the result's `Error`, not as a failed call.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Keys only the server functions write; a client may delete them but never set them.
inline constexpr const char* kServerWrittenPrefixes[] = {"friend_requests_", "FishGift_", "BreedingBoost_",
                                                         "FishFed_"};
inline constexpr const char* kSaveKey = "PlayerSaveData";

// An UpdateUserData's changes in order: a key and its new value, or none to delete it.
using DataChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct Account {
  std::string id;
  std::string username;
  std::string email;
  std::string displayName;
  std::string created;
};

// The player a request acts for, and the digest of the ticket it came with. Reads as the id.
struct Caller {
  std::string id;
  std::string ticketDigest;
  std::string address;  // the client's address, when the transport knows it
  int64_t expires = 0;  // the session's end, in Unix seconds
  operator const std::string&() const { return id; }
};

struct Service::Impl {
  explicit Impl(ServiceConfig c);

  ServiceConfig config;
  // Every statistic's board order, as last committed: ranks without counting the rows ahead. Made
  // before the database, whose last commit may still move an entry as it closes.
  RankBoards boards;
  FairMutex mutex;  // guards db (the one writer)
  Database db;
  Checkpointer checkpointer;
  // Operations that only read run here, without `mutex` (none for an in-memory database).
  std::unique_ptr<ReaderPool> readers;
  std::atomic<bool> available{true};
  int64_t sequence = 0;  // orders friend entries and statistic updates
  // Verified against when a login names no account, to keep timings alike. Made by the first
  // password login (known name or not, so both pay for it alike): a run that never has one, as the
  // game's start with its guest login, never hashes.
  std::once_flag dummyHashMade;
  std::string dummyHash;
  const std::string& DummyHash();
  std::counting_semaphore<64> passwordSlots;  // bounds the password hashes computed at once

  void CreateSchema();
  // Service::Handle, but for running out of memory.
  // Service::Handle, but for running out of memory; `later` as Handle's, or null to answer now.
  using Later = Service::Later;
  std::optional<ServiceReply> Dispatch(std::string_view operation, std::string_view sessionTicket,
                                       std::string_view body, std::string_view peer, Later* later);

  // Helpers, all called with `mutex` held; those given a Database also serve on a reader.
  std::optional<Account> FindAccount(Database& from, const std::string& id);
  std::optional<Account> FindAccount(const std::string& id) { return FindAccount(db, id); }
  // Looked up in the database on every call, so that a session ended by any process ends at once.
  Caller RequireSession(Database& from, std::string_view ticket);
  Caller SessionOf(Database& from, std::string ticketDigest);
  // The same on the writer, whose answers are kept while a group is open: the writer sees every
  // change of its own, each statement that ends sessions forgets them all (EndingSessions), and
  // so does a group that begins after another process has committed.
  Caller RequireSessionOnWriter(const std::string& ticketDigest);
  void EndingSessions() { writerSessions.clear(); }
  struct KnownSession {
    std::string account;
    int64_t expires;
  };
  std::unordered_map<std::string, KnownSession> writerSessions;  // by ticket digest
  uint64_t writerSessionsSince = 0;  // the writer's ForeignCommits when they were gathered
  std::string OpenSession(const std::string& accountId);
  std::string CreateAccount();
  std::string DisplayNameOf(Database& from, const std::string& id);
  std::string DisplayNameOf(const std::string& id) { return DisplayNameOf(db, id); }
  std::optional<std::string> ReadValue(Database& from, const std::string& accountId, const std::string& key);
  std::optional<std::string> ReadValue(const std::string& accountId, const std::string& key) {
    return ReadValue(db, accountId, key);
  }
  // What writes changed in a player's data: keys added (less those removed), bytes as stored.
  struct DataChange {
    int64_t keys = 0, bytes = 0;
    DataChange& operator+=(const DataChange& o) {
      keys += o.keys;
      bytes += o.bytes;
      return *this;
    }
  };
  // A player's data in all, kept beside it ("data_usage") as every write changes it.
  struct DataUsage {
    int64_t keys = 0, bytes = 0;
  };
  // `at` is the time stored beside the value.
  DataChange WriteValue(const std::string& accountId, const std::string& key, const std::string& value,
                        const std::string& at);
  DataChange WriteValue(const std::string& accountId, const std::string& key, const std::string& value) {
    return WriteValue(accountId, key, value, NowRoundTripUtc());
  }
  DataChange DeleteValue(const std::string& accountId, const std::string& key);
  DataUsage UsageOf(const std::string& accountId);
  // Refuses (throws) a change that grew the player's data past a bound, so that its transaction
  // undoes it; a change that shrinks or keeps the data always passes.
  void CheckUsage(const std::string& accountId, const DataChange& change);
  int64_t CountPrefix(const std::string& accountId, const std::string& prefix);
  // The friend entry `owner` keeps for `other`: nullopt when absent, else whether it is a pending request.
  std::optional<bool> FriendEntry(Database& from, const std::string& owner, const std::string& other);
  std::optional<bool> FriendEntry(const std::string& owner, const std::string& other) {
    return FriendEntry(db, owner, other);
  }
  void SetFriendEntry(const std::string& owner, const std::string& other, bool pending);
  void RemoveFriendEntry(const std::string& owner, const std::string& other);
  bool MutualFriends(Database& from, const std::string& a, const std::string& b);
  bool MutualFriends(const std::string& a, const std::string& b) { return MutualFriends(db, a, b); }
  // Counts an event of `subject` (a player's id, "address:<ip>", ...) for `what` when fewer than
  // `limit` came within the last `window` seconds, and says whether it did. Kept in the database,
  // so that restarts and other processes share it.
  bool WithinRate(const std::string& subject, const std::string& what, int limit, int64_t window);
  // A server function's limit per minute for the caller; past it the function fails.
  void CheckRate(const std::string& caller, const std::string& function, int perMinute);
  void CheckRate(const std::string& caller, const std::string& function) {
    CheckRate(caller, function, config.socialWritesPerMinute);
  }
  // The pearl decorations a save shows placed (uid and name), and remembering them as it is stored.
  std::vector<std::pair<std::string, std::string>> PearlDecorationsIn(const std::string& save) const;
  void RecordPearlDecorations(const std::string& caller, const std::vector<std::pair<std::string, std::string>>& placed);

  // Operations: request in, answer data out; throw ApiError to refuse.
  json LoginWithCustomID(const Caller& from, const json& req);
  json LoginWithPassword(const Caller& from, const json& req, bool byEmail, std::unique_lock<FairMutex>& lock);
  // Runs `hash` in one of the password slots; refuses as busy when none frees in time.
  template <class F>
  auto WithPasswordSlot(F&& hash) {
    if (!passwordSlots.try_acquire_for(config.passwordCheckWait)) {
      throw ApiError(ErrorCode::TooManyAttempts, "Too many logins at once; try again shortly");
    }
    struct Release {
      std::counting_semaphore<64>& s;
      ~Release() { s.release(); }
    } release{passwordSlots};
    return hash();
  }
  // Failed password logins, by subject ("account:<id>", "name:<name>", "address:<ip>").
  void CheckLoginAllowed(const std::string& subject, int freeFailures);
  void RecordLoginFailure(const std::string& subject);
  json AddUsernamePassword(const std::string& caller, const json& req, std::unique_lock<FairMutex>& lock);
  json UpdateUserTitleDisplayName(const std::string& caller, const json& req);
  json SendAccountRecoveryEmail(const Caller& from, const json& req);
  json UnlinkCustomID(const Caller& caller, const json& req);
  json SignOut(const Caller& caller, const json& req);
  json GetAccountInfo(const std::string& caller, const json& req);
  json GetUserInventory(const std::string& caller, const json& req);
  // `alongside` runs inside the same transaction before it commits; throwing from it undoes the change.
  json ModifyCurrency(const std::string& caller, const json& req, bool add,
                      const std::function<void()>& alongside = {});
  // SubtractUserVirtualCurrency, with the purchase it names (ItemId) recorded.
  json SubtractCurrency(const std::string& caller, const json& req);
  // Spells the answer's data into `out` as it reads, without building it first: bounded by
  // `maxAnswerBytes`, and never more than one copy of the player's data in memory.
  void GetUserData(Database& from, const std::string& caller, const json& req, std::string& out);
  // What a write does on the writer once its checks, made beforehand, have passed.
  using Write = std::function<json(Impl&, const Caller&)>;
  Write PrepareUserData(const json& req) const;
  Write PrepareUserData(DataChanges changes) const;
  json UpdatePlayerStatistics(const std::string& caller, const json& req);
  // Ranks by counting over the index and reads only the rows shown, so it serves on a reader.
  json GetLeaderboard(Database& from, const std::string& caller, const json& req, int kind);
  json GetFriendsList(const std::string& caller, const json& req);
  json AddFriend(const std::string& caller, const json& req);
  json RemoveFriend(const std::string& caller, const json& req);
  // `from` serves the functions that only read; the others write through `db`, under `mutex`.
  json ExecuteCloudScript(Database& from, const std::string& caller, const json& req);

  // Server functions: the caller is always the session's player.
  using ServerFunction = std::function<json(Impl&, const std::string& caller, const json& args, json& logs)>;
  static const std::map<std::string, ServerFunction>& ServerFunctions();
  using ReadingFunction =
      std::function<json(Impl&, Database& from, const std::string& caller, const json& args, json& logs)>;
  static const std::map<std::string, ReadingFunction>& ReadingFunctions();
  // Whether an ExecuteCloudScript request names a function that only reads.
  static bool OnlyReads(const json& req);
};

// Request field readers: a missing field reads as nullopt, a field of the wrong type is refused.
std::optional<std::string> OptString(const json& req, const char* name);
std::string NeedString(const json& req, const char* name);
std::optional<int64_t> OptInt(const json& req, const char* name);

// Deepest nesting of arrays and objects accepted in JSON from outside (requests and stored values).
// Deeper values are refused before they are built: copying or writing them recurses once per level.
inline constexpr size_t kMaxJsonDepth = 64;
// Whether `text`, read as JSON, nests arrays and objects at most `limit` deep. Counts brackets
// outside strings without building anything, so it is safe on any input.
bool NestingWithin(std::string_view text, size_t limit = kMaxJsonDepth);
// Parses JSON from outside: discarded when malformed or nested deeper than kMaxJsonDepth.
json ParseBounded(std::string_view text);

// The changes of an UpdateUserData body of the usual shape ("Data" of texts or nulls, and
// "KeysToRemove"), read without building the JSON; nullopt for any other text, which the full
// parser reads. What it gives is what the full parser would give.
std::optional<DataChanges> ReadDataChanges(std::string_view body);

bool ValidUtf8(std::string_view text);
// Appends `text` as a JSON string: quoted, escaped, and with U+FFFD for bytes that are not UTF-8.
void AppendJsonString(std::string& out, std::string_view text);
size_t CodePoints(std::string_view text);
// A name another player will see: bounded, printable, no markup brackets, nothing that shows
// blank, and no heaps of combining marks.
bool ValidShownName(std::string_view text, size_t minChars, size_t maxChars);
// What a name looks like: names of one key pass for each other (letters of other scripts or
// widths that look the same, case), so a display name is refused when another's has its key.
std::string LookAlikeKey(std::string_view name);

}  // namespace backend
