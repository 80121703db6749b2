// The game's server functions. Each acts for the authenticated caller: ids in the arguments that
// name the acting player must match the session, and writes into another player's data need a
// friendship (or, for requests, evidence of one being asked for).
#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "backend/server/Clock.h"
#include "backend/server/ServiceImpl.h"

namespace backend {

namespace {

// Returns a required string argument. A missing member, another JSON type and an empty string are
// refused alike, so callers can build record keys from the result without testing for emptiness.
// The limit of 256 counts bytes, not characters.
std::string Arg(const json& args, const char* name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_string() || it->get<std::string>().empty()) {
    throw ScriptError(std::string("Missing argument ") + name);
  }
  const auto& value = it->get_ref<const std::string&>();
  if (value.size() > 256) throw ScriptError(std::string("Argument too long: ") + name);
  return value;
}

// An argument naming the acting player may be left out, but may never name someone else.
void CheckSelf(const json& args, const char* name, const std::string& caller) {
  auto it = args.find(name);
  if (it == args.end() || it->is_null()) return;
  if (!it->is_string() || it->get<std::string>() != caller) {
    throw ScriptError(std::string(name) + " must be the calling player");
  }
}

// Entries gather in the array that ExecuteCloudScript returns as "Logs"; those added before a
// ScriptError are returned with the error.
void Log(json& logs, const std::string& message) { logs.push_back({{"Level", "Info"}, {"Message", message}}); }

// The shape is tested first, so even with no configured list a type is 1 to 64 ASCII letters. An
// empty list accepts any type of that shape; otherwise the type must be in it.
bool ValidFishType(const ServiceConfig& config, const std::string& type) {
  static const std::regex shape("^[A-Za-z]{1,64}$");
  if (!std::regex_match(type, shape)) return false;
  return config.fishTypes.empty() || config.fishTypes.count(type) > 0;
}

}  // namespace

// Runs one named function and wraps its outcome. A malformed request throws ApiError out of this
// method, while a ScriptError from the function becomes an "Error" member of a normal answer. An
// unknown name is answered the same way, but without a "FunctionResult".
json Service::Impl::ExecuteCloudScript(Database& from, const std::string& caller, const json& req) {
  std::string name = NeedString(req, "FunctionName");
  json args = json::object();
  if (auto it = req.find("FunctionParameter"); it != req.end() && !it->is_null()) {
    if (!it->is_object()) throw ApiError(ErrorCode::InvalidParams, "FunctionParameter must be an object");
    args = *it;
  }
  // The flag is checked for its type and otherwise has no effect here.
  if (auto it = req.find("GeneratePlayStreamEvent"); it != req.end() && !it->is_null() && !it->is_boolean()) {
    throw ApiError(ErrorCode::InvalidParams, "GeneratePlayStreamEvent must be true or false");
  }
  // The steady clock keeps the measured time from jumping or going negative when the system time
  // is adjusted.
  auto started = std::chrono::steady_clock::now();
  json answer = {{"FunctionName", name}, {"Revision", 1}};
  json logs = json::array();
  const auto& functions = ServerFunctions();
  const auto& reading = ReadingFunctions();
  auto fn = functions.find(name);
  auto reads = reading.find(name);
  if (fn == functions.end() && reads == reading.end()) {
    answer["Error"] = {{"Error", "CloudScriptNotFound"}, {"Message", "No server function named " + name},
                       {"StackTrace", ""}};
  } else {
    try {
      // A reading function is handed `from` and must do its reads through it; the others get no
      // database argument and work through the service's own `db`.
      answer["FunctionResult"] = reads != reading.end() ? reads->second(*this, from, caller, args, logs)
                                                        : fn->second(*this, caller, args, logs);
    } catch (const ScriptError& e) {
      answer["Error"] = {{"Error", "ScriptError"}, {"Message", e.what()}, {"StackTrace", ""}};
      answer["FunctionResult"] = nullptr;
    }
  }
  answer["Logs"] = logs;
  answer["ExecutionTimeSeconds"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return answer;
}

namespace {

// Gives a player's save to someone else, whole or trimmed depending on friendship. "SaveData" is
// JSON text in both cases, not a nested object, so the reader parses it the same way.
json GetFriendSaveData(Service::Impl& s, Database& from, const std::string& caller, const json& args, json& logs) {
  std::string target = Arg(args, "friendPlayFabId");
  if (!s.FindAccount(from, target)) throw ScriptError("No such player");
  auto save = s.ReadValue(from, target, kSaveKey);
  // Having no save is a normal outcome: the result is null with a log line, not an error.
  if (!save) {
    Log(logs, "The player has no save data");
    return nullptr;
  }
  // A save stored before values were bounded may nest deeper than any reader can take.
  if (!NestingWithin(*save)) throw ScriptError("The player's save data cannot be read");
  // The player and mutual friends get the stored text as it is, without a parse and a new dump.
  if (target == caller || s.MutualFriends(from, caller, target)) return {{"SaveData", *save}};
  // Others see only what a preview shows: the character and the collection.
  json full = ParseBounded(*save);
  if (!full.is_object()) return nullptr;
  json trimmed = json::object();
  // A list of what may be shown, so a member added to the save later stays hidden from strangers
  // until it is named here.
  for (const char* member : {"characterCustomization", "fishCollectionStatesList"}) {
    if (full.contains(member)) trimmed[member] = full[member];
  }
  return {{"SaveData", trimmed.dump()}};
}

// Checks that a server-written record (well under a kilobyte) may go into `target`'s data.
void CheckMailbox(Service::Impl& s, const std::string& target, const std::string& prefix) {
  constexpr size_t kRecordRoom = 1024;
  Service::Impl::DataUsage usage = s.UsageOf(target);
  // Three limits, each enough to refuse: records under this prefix, keys in all, and bytes in all
  // with room for one more record. With a limit of 100000 bytes and 99000 used, 99000 + 1024 is
  // over, so the record is refused although a small one might have fitted.
  if (static_cast<size_t>(s.CountPrefix(target, prefix)) >= s.config.maxRecordsPerPrefix ||
      static_cast<size_t>(usage.keys) >= s.config.maxKeysPerPlayer ||
      static_cast<size_t>(usage.bytes) + kRecordRoom > s.config.maxBytesPerPlayer) {
    throw ScriptError("The player cannot receive more records now");
  }
}

// Returns the friend's id once the friendship is confirmed. Functions that write into a friend's
// data call it first, before any rate check or transaction.
std::string RequireFriend(Service::Impl& s, const std::string& caller, const json& args) {
  std::string target = Arg(args, "friendPlayFabId");
  if (target == caller || !s.MutualFriends(caller, target)) throw ScriptError("The player is not your friend");
  return target;
}

// Leaves a record in the target's data and a pending entry in the caller's own list. Friendship
// itself comes about in AcceptFriendRequest, which takes that pending entry as evidence of the
// request.
json SendFriendRequest(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  CheckSelf(args, "requesterId", caller);
  std::string target = Arg(args, "targetPlayFabId");
  if (target == caller) throw ScriptError("A player cannot befriend themselves");
  if (!s.FindAccount(target)) throw ScriptError("No such player");
  if (s.MutualFriends(caller, target)) throw ScriptError("You are friends already");
  s.CheckRate(caller, "SendFriendRequest");
  // The key carries the caller's id, so a target holds at most one request per requester and
  // asking again overwrites it.
  std::string key = "friend_requests_" + caller;
  Transaction tx(s.db);
  // Overwriting an earlier request adds no key, so the limits are tested just for a first one. A
  // target with a full mailbox can still have an existing request refreshed.
  if (!s.ReadValue(target, key)) CheckMailbox(s, target, "friend_requests_");
  std::string name = s.DisplayNameOf(caller);
  ordered_json record = {{"requester_id", caller},
                         {"requester_name", name.empty() ? caller : name},
                         {"timestamp", NowRoundTripUtc()}};
  s.WriteValue(target, key, record.dump());
  // `true` marks the entry as pending. An entry that exists is left alone, so a settled one is not
  // turned back into a pending one.
  if (!s.FriendEntry(caller, target)) s.SetFriendEntry(caller, target, true);
  tx.Commit();
  Log(logs, "Friend request sent");
  return {{"Status", "Success"}};
}

// Turns a request into a friendship by writing a settled entry in both players' lists and clearing
// the request records between them.
json AcceptFriendRequest(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  CheckSelf(args, "acceptorPlayFabId", caller);
  std::string requester = Arg(args, "requesterPlayFabId");
  if (requester == caller) throw ScriptError("A player cannot befriend themselves");
  if (!s.FindAccount(requester)) throw ScriptError("No such player");
  // Only a request the requester really made lets the caller into the requester's list.
  bool asked = s.FriendEntry(requester, caller).has_value() ||
               s.ReadValue(requester, "outgoing_requests_" + caller).has_value();
  // Without this test a caller could name any player and be written into that player's list.
  if (!asked) throw ScriptError("No friend request from this player");
  Transaction tx(s.db);
  // `false` marks an entry as settled and replaces the pending one. Both directions are written in
  // the same transaction, so one side is not left a friend of the other alone.
  s.SetFriendEntry(requester, caller, false);
  s.SetFriendEntry(caller, requester, false);
  // Pending records in either direction are settled by the friendship.
  s.DeleteValue(requester, "outgoing_requests_" + caller);
  // Covers two players who asked each other: if A and B both sent requests and B accepts, A's data
  // may still hold "friend_requests_B", which would go on showing as an open request.
  s.DeleteValue(requester, "friend_requests_" + caller);
  s.DeleteValue(caller, "outgoing_requests_" + requester);
  s.DeleteValue(caller, "friend_requests_" + requester);
  tx.Commit();
  Log(logs, "Friend request accepted");
  return {{"Status", "Success"}};
}

// The requester takes a request back: the record goes from the target's data and the pending entry
// from the caller's list.
json CancelFriendRequest(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  CheckSelf(args, "requesterId", caller);
  std::string target = Arg(args, "targetPlayFabId");
  Transaction tx(s.db);
  s.DeleteValue(target, "friend_requests_" + caller);
  // Matches a pending entry alone; a missing one or a settled friendship compares unequal, so
  // withdrawing after the target has accepted does not end the friendship.
  if (s.FriendEntry(caller, target) == std::optional<bool>(true)) s.RemoveFriendEntry(caller, target);
  tx.Commit();
  Log(logs, "Friend request withdrawn");
  return {{"Status", "Success"}};
}

// The mirror image of CancelFriendRequest, called by the player who was asked. The argument
// "targetPlayFabId" therefore names the one who made the request, and the pending entry removed is
// in that player's list.
json RemoveOutgoingFriendRequest(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  CheckSelf(args, "currentPlayerId", caller);
  std::string requester = Arg(args, "targetPlayFabId");
  Transaction tx(s.db);
  s.DeleteValue(requester, "outgoing_requests_" + caller);
  s.DeleteValue(caller, "friend_requests_" + requester);
  // A real friendship is never undone here, only the pending entry.
  if (s.FriendEntry(requester, caller) == std::optional<bool>(true)) s.RemoveFriendEntry(requester, caller);
  tx.Commit();
  Log(logs, "Friend request rejected");
  return {{"Status", "Success"}};
}

// Takes the fish `uid` of `type` out of the stored save text; false when the save holds no such fish.
bool TakeFishOutOfSave(json& save, const std::string& uid, const std::string& type) {
  // The list holds objects of the form {"Key": uid, "Value": {"Type": ...}}. The save is written
  // by the client, so each level is checked for its type before it is read; entries of another
  // shape are passed over.
  auto list = save.find("fishDataList");
  if (list == save.end() || !list->is_array()) return false;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (!it->is_object()) continue;
    auto key = it->find("Key");
    auto value = it->find("Value");
    if (key == it->end() || !key->is_string() || key->get_ref<const std::string&>() != uid) continue;
    // Once the uid matches, the search ends either way: a fish of another type under this uid is a
    // refusal, not a reason to look further.
    if (value == it->end() || !value->is_object()) return false;
    auto stored = value->find("Type");
    if (stored == value->end() || !stored->is_string() || stored->get_ref<const std::string&>() != type) return false;
    // Erasing invalidates the iterator, so the loop has to be left at once.
    list->erase(it);
    return true;
  }
  return false;
}

// A fish leaves the sender's stored save and arrives as a gift record in the friend's data, in one
// transaction: a fish the sender does not hold (any more) cannot be given, nor given twice.
json GiftFish(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  std::string target = RequireFriend(s, caller, args);
  std::string type = Arg(args, "fishType");
  std::string fishName = Arg(args, "fishName");
  std::string uid = Arg(args, "fishUID");
  if (!ValidFishType(s.config, type)) throw ScriptError("Unknown fish type");
  if (!ValidShownName(fishName, 1, 32)) throw ScriptError("The fish name must be 1 to 32 plain characters");
  // Comes after the argument checks, so a request with a bad type or name is refused before it
  // reaches the rate check.
  s.CheckRate(caller, "GiftFish");
  Transaction tx(s.db);
  // Read inside the transaction, so that the save being changed is the one written back below and
  // a second gift of the same fish finds it gone.
  auto stored = s.ReadValue(caller, kSaveKey);
  json save = stored ? ParseBounded(*stored) : json();
  // A missing save becomes a null value and fails the object test like an unreadable one.
  if (!save.is_object() || !TakeFishOutOfSave(save, uid, type)) throw ScriptError("The fish is not in your saved game");
  CheckMailbox(s, target, "FishGift_");
  s.WriteValue(caller, kSaveKey, save.dump());
  std::string sender = s.DisplayNameOf(caller);
  ordered_json record = {{"SenderName", sender.empty() ? "Unknown" : sender},
                         {"FishType", type},
                         {"FishName", fishName},
                         {"TimeStamp", NowRoundTripUtc()}};
  // A fresh id per gift lets several gifts wait side by side, and the shared prefix is what
  // CheckMailbox counts and ClaimFishGift looks for.
  s.WriteValue(target, "FishGift_" + RandomUuid(), record.dump());
  tx.Commit();
  Log(logs, "Gift sent");
  return {{"Status", "Success"}};
}

// The receiver takes a gift: its record is removed and handed back once, so of two acceptances
// of one gift (two devices, two taps) only the first receives the fish.
json ClaimFishGift(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  std::string key = Arg(args, "giftKey");
  // The key comes from the client and is deleted below; without the prefix test it could name any
  // of the caller's values, the save included. rfind from position 0 matches at the start alone.
  if (key.rfind("FishGift_", 0) != 0) throw ScriptError("Not a gift");
  Transaction tx(s.db);
  auto record = s.ReadValue(caller, key);
  if (!record) throw ScriptError("No such gift, or it was received already");
  s.DeleteValue(caller, key);
  tx.Commit();
  Log(logs, "Gift received");
  // "Gift" is the record's text as stored, which the client parses itself.
  return {{"Status", "Success"}, {"Gift", *record}};
}

// Leaves a boost record for a friend. The time is taken once, so the record and the "TimeUpdated"
// the sender gets back agree exactly.
json RecordSendBreedBoost(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  std::string target = RequireFriend(s, caller, args);
  s.CheckRate(caller, "RecordSendBreedBoost");
  Transaction tx(s.db);
  CheckMailbox(s, target, "BreedingBoost_");
  std::string now = NowRoundTripUtc();
  std::string sender = s.DisplayNameOf(caller);
  ordered_json record = {{"SenderName", sender.empty() ? "A friend " : sender}, {"TimeStamp", now}};
  s.WriteValue(target, "BreedingBoost_" + RandomUuid(), record.dump());
  tx.Commit();
  Log(logs, "Breeding boost recorded");
  return {{"Status", "Success"}, {"TimeUpdated", now}};
}

json RecordFriendFishFeeding(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  std::string target = RequireFriend(s, caller, args);
  auto tank = args.find("tankNumber");
  // The order matters: the type is tested before the value is read. 3.0 and "3" are refused as not
  // being integers, and an unsigned value too large for int64_t, such as 18446744073709551615,
  // reads as -1 and fails the lower bound.
  if (tank == args.end() || !tank->is_number_integer() || tank->get<int64_t>() < 0 || tank->get<int64_t>() > 99) {
    throw ScriptError("tankNumber must be a tank number from 0 to 99");
  }
  int64_t tankNumber = tank->get<int64_t>();
  s.CheckRate(caller, "RecordFriendFishFeeding");
  Transaction tx(s.db);
  CheckMailbox(s, target, "FishFed_");
  std::string now = NowRoundTripUtc();
  ordered_json record = {{"FeederId", caller}, {"TankNumber", tankNumber}, {"TimeStamp", now}};
  s.WriteValue(target, "FishFed_" + RandomUuid(), record.dump());
  tx.Commit();
  Log(logs, "Feeding recorded");
  return {{"Status", "Success"}, {"TankNumber", tankNumber}, {"TimeUpdated", now}};
}

// Checked against the client's amount in GrantPearls, whose error text repeats the number; change
// both together.
constexpr int64_t kPearlsPerAd = 10;
// In seconds, like Now() and the issued_at column.
constexpr int64_t kAdTokenLifetime = 3600;
// Unused tokens a player may hold, counting the one being issued.
constexpr int64_t kOpenAdTokens = 10;

int64_t Now() { return UnixSeconds(std::chrono::system_clock::now()); }

// Ad rewards granted to `caller` today (UTC).
int64_t AdRewardsToday(Service::Impl& s, const std::string& caller) {
  // The first ten characters are the date. GrantPearls stamps granted_at with the same function,
  // so the two compare as text and the count starts again at midnight UTC. The 'AdReward:' prefix
  // is the one GrantPearls gives ad claims, which keeps decoration sales out of the count.
  std::string today = NowRoundTripUtc().substr(0, 10);
  Statement count(s.db, "SELECT count(*) FROM pearl_claims WHERE account_id = ?1 AND claim LIKE 'AdReward:%' AND "
                        "substr(granted_at, 1, 10) = ?2");
  count.Bind(1, caller).Bind(2, today).Step();
  return count.Int(0);
}

// An ad is starting: the token it hands back is the only proof "GrantPearls" takes for its reward.
json StartRewardedAd(Service::Impl& s, const std::string& caller, const json&, json& logs) {
  s.CheckRate(caller, "StartRewardedAd");
  // Refused before it plays, so no one watches an ad the daily cap would not reward.
  if (AdRewardsToday(s, caller) >= s.config.adRewardsPerDay) {
    // An ApiError passes through the ScriptError handler in ExecuteCloudScript, so the request
    // itself fails here instead of returning an answer with an "Error" member.
    throw ApiError(ErrorCode::TooManyAttempts, "No more ad rewards today");
  }
  int64_t now = Now();
  Transaction tx(s.db);
  // Clears used and unused tokens alike once they are an hour old. A used one may go because its
  // claim stays in pearl_claims.
  Statement(s.db, "DELETE FROM ad_tokens WHERE account_id = ?1 AND issued_at <= ?2")
      .Bind(1, caller)
      .Bind(2, now - kAdTokenLifetime)
      .Run();
  // Skipped and failed ads leave their tokens unused; the oldest make way, so a player who left a
  // few ads is not locked out of the next for an hour, and no one holds more than a few.
  Statement open(s.db, "SELECT count(*) FROM ad_tokens WHERE account_id = ?1 AND used = 0");
  open.Bind(1, caller).Step();
  // The + 1 makes room for the token about to be added. With 10 open, the excess is 1: the oldest
  // goes, 9 stay and the new one makes 10. With 9 open it is 0 and nothing is deleted.
  if (int64_t excess = open.Int(0) - kOpenAdTokens + 1; excess > 0) {
    Statement(s.db, "DELETE FROM ad_tokens WHERE rowid IN (SELECT rowid FROM ad_tokens WHERE account_id = ?1 AND "
                    "used = 0 ORDER BY issued_at, rowid LIMIT ?2)")
        .Bind(1, caller)
        .Bind(2, excess)
        .Run();
  }
  std::string token = RandomHex(24);
  // The table holds the token's digest, while the token itself goes to the client alone.
  // GrantPearls hashes the proof it receives and looks for the same digest.
  Statement(s.db, "INSERT INTO ad_tokens(token_hash, account_id, issued_at) VALUES(?1, ?2, ?3)")
      .Bind(1, Digest(token))
      .Bind(2, caller)
      .Bind(3, now)
      .Run();
  tx.Commit();
  Log(logs, "Rewarded ad started");
  // "WaitSeconds" is the same setting GrantPearls measures a token's age against, so a client that
  // waits this long is not refused as too early.
  return {{"Status", "Success"}, {"Token", token}, {"WaitSeconds", s.config.adRewardLength.count()}};
}

// Whether the stored save still lists the decoration `uid` as placed.
bool StillPlaced(const json& save, const std::string& uid) {
  auto list = save.find("decDataList");
  // A save without the list counts as showing nothing placed; GrantPearls has already made sure
  // that the save is an object.
  if (list == save.end() || !list->is_array()) return false;
  return std::any_of(list->begin(), list->end(), [&](const json& entry) {
    if (!entry.is_object()) return false;
    auto key = entry.find("Key");
    return key != entry.end() && key->is_string() && key->get_ref<const std::string&>() == uid;
  });
}

// Pearls for a watched ad (its token from "StartRewardedAd") or a sold pearl decoration (its uid):
// each counts once, the amount must be what it is worth, and the grant, its claim and the spent
// token are written in one transaction, so they hold across restarts and processes.
json GrantPearls(Service::Impl& s, const std::string& caller, const json& args, json& logs) {
  // Works in two stages. The branch for the reason checks the proof and prepares a claim and a set
  // of writes; ModifyCurrency is then handed those writes together with the credit. The checks
  // give precise errors early, and the writes repeat the decisive conditions, because another
  // request may have changed the rows in between.
  std::string reason = Arg(args, "reason");
  std::string proof = Arg(args, "proof");
  auto amount = args.find("amount");
  if (amount == args.end() || !amount->is_number_integer()) throw ScriptError("amount must be a whole number");
  int64_t pearls = amount->get<int64_t>();
  // Tighter than the limit in Arg, which has already refused an empty proof.
  if (proof.size() > 128) throw ScriptError("proof must be 1 to 128 characters");
  int64_t now = Now();
  // Filled in by the branch taken, with the writes that use up its proof.
  std::function<void()> alongside;
  std::string claim;
  if (reason == "AdReward") {
    if (pearls != kPearlsPerAd) throw ScriptError("An ad reward is worth 10 pearls");
    const std::string digest = Digest(proof);
    Statement token(s.db, "SELECT issued_at FROM ad_tokens WHERE token_hash = ?1 AND account_id = ?2 AND used = 0");
    if (!token.Bind(1, digest).Bind(2, caller).Step()) throw ScriptError("No such ad, or its reward was granted");
    int64_t issued = token.Int(0);
    // With an ad length of 30 seconds and a token issued at 1000, the reward is refused at 1029,
    // granted from 1030 up to and including 4600, and expired at 4601.
    if (now - issued < s.config.adRewardLength.count()) throw ScriptError("The ad has not finished yet");
    if (now - issued > kAdTokenLifetime) throw ScriptError("The ad's reward has expired");
    // Checked again although StartRewardedAd did so: several tokens may have been issued before
    // the cap was reached.
    if (AdRewardsToday(s, caller) >= s.config.adRewardsPerDay) throw ScriptError("No more ad rewards today");
    claim = "AdReward:" + digest;
    // The digest is captured by value because it is local to this branch and gone by the time the
    // lambda runs.
    alongside = [&s, digest] {
      Statement(s.db, "UPDATE ad_tokens SET used = 1 WHERE token_hash = ?1 AND used = 0").Bind(1, digest).Run();
      // No changed row means the token was spent or deleted after the check above; the throw stops
      // the grant.
      if (s.db.Changes() == 0) throw ScriptError("No such ad, or its reward was granted");
    };
  } else if (reason == "DecorationSale") {
    Statement seen(s.db, "SELECT name FROM pearl_decorations WHERE account_id = ?1 AND uid = ?2");
    // The uid must be on record for this account, and the decoration's name, hence its price,
    // comes from that row and not from the arguments.
    if (!seen.Bind(1, caller).Bind(2, proof).Step()) throw ScriptError("No pearl decoration with this uid was saved");
    auto price = s.config.pearlDecorationPrices.find(seen.Text(0));
    if (price == s.config.pearlDecorationPrices.end()) throw ScriptError("The decoration is not sold for pearls");
    // Three quarters of the price in single precision, halves to the even neighbour.
    auto refund = static_cast<int64_t>(std::nearbyint(static_cast<float>(price->second) * 0.75f));
    // The client must name the exact refund. A price of 50 gives 37.5 and so 38, a price of 30
    // gives 22.5 and so 22; plain rounding up would make the second 23 and refuse a correct
    // client.
    if (pearls != refund) throw ScriptError("The sale is worth " + std::to_string(refund) + " pearls");
    auto save = s.ReadValue(caller, kSaveKey);
    json record = save ? ParseBounded(*save) : json();
    if (!record.is_object()) throw ScriptError("The saved record cannot be read");
    if (StillPlaced(record, proof)) throw ScriptError("The saved record still shows the decoration placed");
    // Only a purchase the server recorded is paid back, once.
    Statement bought(s.db, "SELECT bought - sold FROM pearl_purchases WHERE account_id = ?1 AND name = ?2");
    // Counted by name, not by uid: with 2 bought and 1 sold, one more sale of this decoration can
    // be paid back.
    if (!bought.Bind(1, caller).Bind(2, price->first).Step() || bought.Int(0) <= 0) {
      throw ScriptError("No purchase of this decoration is recorded");
    }
    Statement ledger(s.db, "SELECT spent - refunded FROM pearl_ledger WHERE account_id = ?1");
    // Refunds in all cannot exceed what was spent. With 100 spent and 70 refunded, a refund of 38
    // is refused because 30 remain. No ledger row means nothing was spent.
    if (!ledger.Bind(1, caller).Step() || ledger.Int(0) < refund) {
      throw ScriptError("The refund is more than the pearls spent");
    }
    claim = "DecorationSale:" + proof;
    // The name is copied, while `caller` is held by reference, since it outlives the call below.
    alongside = [&s, &caller, refund, name = price->first] {
      Statement(s.db, "UPDATE pearl_ledger SET refunded = refunded + ?1 WHERE account_id = ?2 AND spent - refunded >= ?1")
          .Bind(1, refund)
          .Bind(2, caller)
          .Run();
      // Must directly follow its own update, because the next statement replaces the change count.
      if (s.db.Changes() == 0) throw ScriptError("The refund is more than the pearls spent");
      Statement(s.db,
                "UPDATE pearl_purchases SET sold = sold + 1 WHERE account_id = ?1 AND name = ?2 AND bought > sold")
          .Bind(1, caller)
          .Bind(2, name)
          .Run();
      if (s.db.Changes() == 0) throw ScriptError("No purchase of this decoration is recorded");
    };
  } else {
    throw ScriptError("Unknown reason for pearls");
  }
  Statement granted(s.db, "SELECT 1 FROM pearl_claims WHERE account_id = ?1 AND claim = ?2");
  // Gives a repeated claim its answer before the rate check. The insert below is what decides
  // between two requests that both get past this point.
  if (granted.Bind(1, caller).Bind(2, claim).Step()) throw ScriptError("This claim was already granted");
  s.CheckRate(caller, "GrantPearls");
  // The lambda passes the proof's writes and the claim along with the credit. A throw from either
  // leaves the lambda before the grant is complete.
  json balance = s.ModifyCurrency(caller, {{"VirtualCurrency", "PL"}, {"Amount", pearls}}, true, [&] {
    alongside();
    Statement(s.db, "INSERT OR IGNORE INTO pearl_claims(account_id, claim, granted_at) VALUES(?1, ?2, ?3)")
        .Bind(1, caller)
        .Bind(2, claim)
        .Bind(3, NowRoundTripUtc())
        .Run();
    // OR IGNORE turns a claim that exists already into zero changed rows, which is reported here
    // as an ordinary refusal instead of a database error.
    if (s.db.Changes() == 0) throw ScriptError("This claim was already granted");
  });
  Log(logs, "Pearls granted");
  return {{"Status", "Success"}, {"Balance", balance.value("Balance", 0)}};
}

}  // namespace

// The names are part of the client protocol and matched exactly, case included:
// "removeOutgoingFriendRequest" starts with a small letter. The map is built once, on first use,
// and shared by all calls.
const std::map<std::string, Service::Impl::ServerFunction>& Service::Impl::ServerFunctions() {
  static const std::map<std::string, ServerFunction> functions = {
      {"SendFriendRequest", SendFriendRequest},
      {"AcceptFriendRequest", AcceptFriendRequest},
      {"CancelFriendRequest", CancelFriendRequest},
      {"removeOutgoingFriendRequest", RemoveOutgoingFriendRequest},
      {"GiftFish", GiftFish},
      {"ClaimFishGift", ClaimFishGift},
      {"RecordSendBreedBoost", RecordSendBreedBoost},
      {"RecordFriendFishFeeding", RecordFriendFishFeeding},
      {"GrantPearls", GrantPearls},
      {"StartRewardedAd", StartRewardedAd},
  };
  return functions;
}

// A function belongs here only if it writes nothing, since OnlyReads reports membership in this
// map as the request being read-only.
const std::map<std::string, Service::Impl::ReadingFunction>& Service::Impl::ReadingFunctions() {
  static const std::map<std::string, ReadingFunction> functions = {
      {"GetFriendSaveData", GetFriendSaveData},
  };
  return functions;
}

// Does not throw on a missing or non-string name but answers false, leaving the complaint to
// ExecuteCloudScript.
bool Service::Impl::OnlyReads(const json& req) {
  auto it = req.find("FunctionName");
  return it != req.end() && it->is_string() && ReadingFunctions().count(it->get_ref<const std::string&>()) > 0;
}

}  // namespace backend
