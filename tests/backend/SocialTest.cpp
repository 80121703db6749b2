// Friends and the server functions: request chains between three players, the records friends
// leave in each other's data, and every refusal leaving the data as it was.
#include "BackendHarness.h"

namespace backend::testing {
namespace {

using nlohmann::json;

// Matches the whole tag, case included. The tag "request" marks an entry whose friendship is still
// pending.
bool HasTag(const FriendInfo& f, const std::string& tag) {
  return std::find(f.Tags.begin(), f.Tags.end(), tag) != f.Tags.end();
}

// Returns a copy, so the result stays valid after a temporary list, such as the one from
// Friends(), is gone. Callers that dereference it directly rely on the friend being listed.
std::optional<FriendInfo> Find(const std::vector<FriendInfo>& list, const std::string& id) {
  for (const auto& f : list) {
    if (f.FriendPlayFabId == id) return f;
  }
  return std::nullopt;
}

// The keys come back in the map's sorted order and as copies, so a temporary map may be passed. No
// match gives an empty vector.
std::vector<std::string> KeysWithPrefix(const std::map<std::string, std::string>& data, const std::string& prefix) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : data) {
    if (k.starts_with(prefix)) keys.push_back(k);
  }
  return keys;
}

// Gives each test three new players who are strangers to each other. The helpers replay the
// client's own calls in order, since a request or an acceptance is part server function and part
// writes to the player's own data.
class SocialTest : public BackendTest {
 protected:
  // Gifts in these tests use the two types listed here; MadeUpFish is left out so that it can be
  // refused.
  void Configure(ServiceConfig& c) override { c.fishTypes = {"GoldfishRedStriped", "UniqueGar"}; }
  void SetUp() override {
    BackendTest::SetUp();
    ann = NewPlayer();
    bob = NewPlayer();
    cat = NewPlayer();
    annId = ann->Join("device-ann", "Ann");
    bobId = bob->Join("device-bob", "Bob");
    catId = cat->Join("device-cat");  // no display name: shown by id
  }

  // The whole client side of one request, as the friends panel runs it.
  void Request(Player& from, const std::string& fromId, const std::string& toId) {
    // The function files friend_requests_<fromId> in the target's data and puts a pending entry in
    // the sender's friend list. The name and timestamp sent here are placeholders that must not
    // turn up in the record.
    auto sent = from.Script("SendFriendRequest", {{"targetPlayFabId", toId}, {"requesterId", fromId},
                                                  {"requesterName", "ignored"}, {"timestamp", "ignored"}});
    ASSERT_TRUE(sent.ok);
    // A refusal comes inside a successful reply, so both layers are checked. A failed ASSERT in a
    // helper only leaves the helper; the test itself goes on.
    ASSERT_FALSE(sent.ok->Error) << sent.ok->Error->Message;
    // The sender's client writes its own half of the request; cancel, reject and accept each have
    // to clear it again.
    ASSERT_TRUE(from.Write("outgoing_requests_" + toId, json{{"requester_id", toId}}.dump()).ok);
  }
  // The acceptor first adds the requester, then deletes the incoming record from its own data, and
  // last has the server settle the requester's side, which the acceptor cannot write itself.
  void Accept(Player& by, const std::string& byId, const std::string& requesterId) {
    ASSERT_TRUE(by.Run(&Client::AddFriend, AddFriendRequest{requesterId}).ok);
    // Writing nullopt deletes the key.
    ASSERT_TRUE(by.Write("friend_requests_" + requesterId, std::nullopt).ok);
    auto r = by.Script("AcceptFriendRequest", {{"requesterPlayFabId", requesterId}, {"acceptorPlayFabId", byId},
                                               {"acceptorDisplayName", "x"}});
    ASSERT_TRUE(r.ok);
    ASSERT_FALSE(r.ok->Error) << r.ok->Error->Message;
  }
  void MakeFriends(Player& a, const std::string& aId, Player& b, const std::string& bId) {
    Request(a, aId, bId);
    Accept(b, bId, aId);
  }

  std::unique_ptr<Player> ann, bob, cat;
  std::string annId, bobId, catId;
};
AQUARIUM_BACKEND_TESTS(SocialTest);

// Follows both halves of a request, the record in Bob's data and the pending entry in Ann's list,
// and checks that a cancel takes back both.
TEST_P(SocialTest, SendThenCancelLeavesNothingBehind) {
  Request(*ann, annId, bobId);
  auto bobData = bob->Data();
  ASSERT_TRUE(bobData.count("friend_requests_" + annId));
  json record = json::parse(bobData["friend_requests_" + annId]);
  EXPECT_EQ(record["requester_id"], annId);
  EXPECT_EQ(record["requester_name"], "Ann");  // the server's name for the caller, not the argument
  EXPECT_NE(record["timestamp"], "ignored");
  EXPECT_TRUE(bob->Friends().empty()) << "the target does not list the requester yet";
  auto annFriends = ann->Friends();
  // The size must be asserted before the first element is read.
  ASSERT_EQ(annFriends.size(), 1u);
  EXPECT_TRUE(HasTag(annFriends[0], "request"));

  // Ann's client removes its own record and then has the server function take the request out of
  // Bob's data.
  ASSERT_TRUE(ann->Write("outgoing_requests_" + bobId, std::nullopt).ok);
  auto cancel = ann->Script("CancelFriendRequest", {{"targetPlayFabId", bobId}, {"requesterId", annId}});
  ASSERT_TRUE(cancel.ok);
  EXPECT_FALSE(cancel.ok->Error);
  // The whole map must be empty, not just the request key, so a leftover of another name would
  // show too.
  EXPECT_TRUE(bob->Data().empty());
  EXPECT_TRUE(ann->Friends().empty());
  EXPECT_TRUE(ann->Data().empty());
}

TEST_P(SocialTest, RequestFromAPlayerWithoutNameShowsTheId) {
  Request(*cat, catId, annId);
  json record = json::parse(ann->Data().at("friend_requests_" + catId));
  EXPECT_EQ(record["requester_name"], catId);
}

TEST_P(SocialTest, RejectRemovesThePendingSideOnly) {
  Request(*ann, annId, bobId);
  ASSERT_TRUE(bob->Write("friend_requests_" + annId, std::nullopt).ok);
  // The roles are turned round against a cancel: the caller is the one who was asked, and the
  // target is the requester whose outgoing record and pending entry go.
  auto reject = bob->Script("removeOutgoingFriendRequest", {{"targetPlayFabId", annId}, {"currentPlayerId", bobId}});
  ASSERT_TRUE(reject.ok);
  EXPECT_FALSE(reject.ok->Error);
  EXPECT_TRUE(ann->Data().empty()) << "the outgoing record went";
  EXPECT_TRUE(ann->Friends().empty()) << "the pending entry went";
  EXPECT_TRUE(bob->Data().empty());

  // A rejection never undoes a real friendship.
  MakeFriends(*ann, annId, *cat, catId);
  // Only the call itself has to succeed; whether the function reports an error is left open. What
  // counts is that Ann's entry for Cat is still there and untagged.
  ASSERT_TRUE(cat->Script("removeOutgoingFriendRequest", {{"targetPlayFabId", annId}}).ok);
  auto entry = Find(ann->Friends(), catId);
  ASSERT_TRUE(entry);
  EXPECT_FALSE(HasTag(*entry, "request"));
}

// An acceptance leaves a plain entry in both lists and no request records, while an unfriend works
// on one list alone.
TEST_P(SocialTest, AcceptMakesMutualFriendsAndUnfriendChangesOnlyOwnList) {
  Request(*ann, annId, bobId);
  Accept(*bob, bobId, annId);
  auto inAnn = Find(ann->Friends(), bobId);
  auto inBob = Find(bob->Friends(), annId);
  ASSERT_TRUE(inAnn);
  ASSERT_TRUE(inBob);
  EXPECT_FALSE(HasTag(*inAnn, "request"));
  EXPECT_EQ(inAnn->TitleDisplayName, "Bob");
  EXPECT_FALSE(HasTag(*inBob, "request"));
  EXPECT_TRUE(KeysWithPrefix(ann->Data(), "outgoing_requests_").empty());
  EXPECT_TRUE(KeysWithPrefix(bob->Data(), "friend_requests_").empty());

  // Adding a friend who is already listed without the tag is an error, unlike the add on a pending
  // entry in the crossed case below.
  EXPECT_EQ(bob->Run(&Client::AddFriend, AddFriendRequest{annId}).Code(), Code(ErrorCode::UsersAlreadyFriends));
  ASSERT_TRUE(bob->Run(&Client::RemoveFriend, RemoveFriendRequest{annId}).ok);
  EXPECT_TRUE(bob->Friends().empty());
  EXPECT_TRUE(Find(ann->Friends(), bobId)) << "only the player's own list changes";
  // Bob's entry is gone, so a second removal has nothing to act on, even though Ann still lists
  // him.
  EXPECT_EQ(bob->Run(&Client::RemoveFriend, RemoveFriendRequest{annId}).Code(), Code(ErrorCode::NotFriends));
}

// With both requests open, each player lists the other as pending and each holds an incoming
// record. A single acceptance has to settle all of it.
TEST_P(SocialTest, CrossedRequestsCanStillBeAccepted) {
  Request(*ann, annId, bobId);
  Request(*bob, bobId, annId);
  Accept(*bob, bobId, annId);  // Bob already lists Ann as "request": the add turns it into a friendship
  EXPECT_FALSE(HasTag(*Find(ann->Friends(), bobId), "request"));
  EXPECT_FALSE(HasTag(*Find(bob->Friends(), annId), "request"));
  // Accept deletes only the record Ann left with Bob. The one Bob left with Ann must be cleared by
  // the server function.
  EXPECT_TRUE(KeysWithPrefix(ann->Data(), "friend_requests_").empty()) << "the reverse request is settled too";
}

TEST_P(SocialTest, AcceptWithoutARequestIsRefused) {
  // A player may add anyone to their own list without a request. Getting into the other player's
  // list needs one, which the next call tries to do without.
  ASSERT_TRUE(bob->Run(&Client::AddFriend, AddFriendRequest{annId}).ok);
  auto forced = bob->Script("AcceptFriendRequest", {{"requesterPlayFabId", annId}, {"acceptorPlayFabId", bobId}});
  ASSERT_TRUE(forced.ok);
  ASSERT_TRUE(forced.ok->Error);
  // The refused acceptance must not have put Bob in Ann's list.
  EXPECT_TRUE(ann->Friends().empty());
}

// A stored save holding these fish (uid, type) in tank 0.
std::string SaveWith(const std::vector<std::pair<std::string, std::string>>& fish) {
  // Started as an explicit array, so that no fish gives [] rather than null.
  json list = json::array();
  for (const auto& [uid, type] : fish) list.push_back({{"Key", uid}, {"Value", {{"TankNumber", 0}, {"Type", type}}}});
  return json{{"coins", 5}, {"fishDataList", list}}.dump();
}

TEST_P(SocialTest, GiftsBoostsAndFeedingsArriveInTheFriendsData) {
  MakeFriends(*ann, annId, *bob, bobId);
  // The save must be stored before any gift, since GiftFish looks the fish up there by uid and
  // type.
  ASSERT_TRUE(ann->Write("PlayerSaveData", SaveWith({{"g1", "GoldfishRedStriped"}, {"g2", "UniqueGar"}})).ok);
  // The sender name is false on purpose; the stored gift must carry Ann's name as the server knows
  // it.
  auto gift = ann->Script("GiftFish", {{"friendPlayFabId", bobId},
                                       {"senderName", "Mallory"},
                                       {"fishType", "GoldfishRedStriped"},
                                       {"fishName", "Goldie"},
                                       {"fishUID", "g1"}});
  ASSERT_TRUE(gift.ok);
  EXPECT_FALSE(gift.ok->Error);
  auto boost = ann->Script("RecordSendBreedBoost", {{"friendPlayFabId", bobId}, {"senderName", "ann-login"}});
  ASSERT_TRUE(boost.ok);
  // The fallback values, "" here and -1 for the tank below, differ from the expected ones, so a
  // missing field fails the check.
  EXPECT_EQ(boost.ok->FunctionResult.value("Status", ""), "Success");
  auto feed = ann->Script("RecordFriendFishFeeding", {{"friendPlayFabId", bobId}, {"tankNumber", 1}});
  ASSERT_TRUE(feed.ok);
  EXPECT_EQ(feed.ok->FunctionResult.value("TankNumber", -1), 1);
  ASSERT_TRUE(
      ann->Script("GiftFish",
                  {{"friendPlayFabId", bobId}, {"fishType", "UniqueGar"}, {"fishName", "Gar"}, {"fishUID", "g2"}})
          .ok->FunctionResult.is_object());
  // Both fish left Ann's stored save with their gifts.
  EXPECT_EQ(json::parse(ann->Data()["PlayerSaveData"])["fishDataList"], json::array());

  auto data = bob->Data();
  auto gifts = KeysWithPrefix(data, "FishGift_");
  // Two gifts from the same sender give two records, so the second does not overwrite the first.
  ASSERT_EQ(gifts.size(), 2u);
  json g = json::parse(data[gifts[0]]);
  EXPECT_EQ(g["SenderName"], "Ann");
  // Which gift comes first depends on how the keys sort, so either type is accepted.
  EXPECT_TRUE(g["FishType"] == "GoldfishRedStriped" || g["FishType"] == "UniqueGar");
  auto boosts = KeysWithPrefix(data, "BreedingBoost_");
  ASSERT_EQ(boosts.size(), 1u);
  json b = json::parse(data[boosts[0]]);
  EXPECT_EQ(b["SenderName"], "Ann");
  // The stored time is the one returned to the sender, so both sides hold the same moment for the
  // boost.
  EXPECT_EQ(b["TimeStamp"], boost.ok->FunctionResult["TimeUpdated"]);
  auto feeds = KeysWithPrefix(data, "FishFed_");
  ASSERT_EQ(feeds.size(), 1u);
  json f = json::parse(data[feeds[0]]);
  EXPECT_EQ(f["FeederId"], annId);
  EXPECT_EQ(f["TankNumber"], 1);
  // The round-trip universal form the game reads as a last-fed time.
  std::string t = f["TimeStamp"];
  // Ten characters of date, T, eight of time, a dot, seven fraction digits and Z make 28. That
  // puts the T at index 10 and the dot at 19.
  ASSERT_EQ(t.size(), 28u);
  EXPECT_EQ(t[10], 'T');
  EXPECT_EQ(t[19], '.');
  EXPECT_EQ(t.back(), 'Z');

  // The receiver clears them with one request.
  UpdateUserDataRequest clear;
  // Keys can be removed in two ways, by a null value in Data or by listing them in KeysToRemove,
  // and one request may mix them.
  for (const auto& k : boosts) clear.Data[k] = std::nullopt;
  clear.KeysToRemove = gifts;
  ASSERT_TRUE(bob->Run(&Client::UpdateUserData, clear).ok);
  // Of the four records, two gifts and a boost are cleared, so only the feeding is left; the
  // friend request's own records went with the acceptance.
  EXPECT_EQ(bob->Data().size(), 1u);
}

// The same call is made before and after the friendship, so only the relation between the players
// can change the answer.
TEST_P(SocialTest, FriendSaveIsWholeForFriendsAndTrimmedForOthers) {
  json save = {{"characterCustomization", {{"topName", "Top1"}}},
               {"fishCollectionStatesList", json::array({{{"Key", "GoldfishRedStriped"}, {"State", 2}}})},
               {"fishDataList", json::array({{{"fishType", "GoldfishRedStriped"}}})},
               {"coins", 999}};
  ASSERT_TRUE(bob->Write("PlayerSaveData", save.dump()).ok);

  // A stranger is not refused but gets a shorter save: the look and the collection stay, while the
  // fish and the coins are left out.
  auto stranger = ann->Script("GetFriendSaveData", {{"friendPlayFabId", bobId}});
  ASSERT_TRUE(stranger.ok);
  ASSERT_TRUE(stranger.ok->FunctionResult["SaveData"].is_string());
  json trimmed = json::parse(stranger.ok->FunctionResult["SaveData"].get<std::string>());
  EXPECT_TRUE(trimmed.contains("characterCustomization"));
  EXPECT_TRUE(trimmed.contains("fishCollectionStatesList"));
  EXPECT_FALSE(trimmed.contains("fishDataList"));
  EXPECT_FALSE(trimmed.contains("coins"));

  MakeFriends(*ann, annId, *bob, bobId);
  auto visit = ann->Script("GetFriendSaveData", {{"friendPlayFabId", bobId}});
  ASSERT_TRUE(visit.ok);
  // A friend gets the stored text exactly as written, not a parsed and rebuilt version of it.
  EXPECT_EQ(visit.ok->FunctionResult["SaveData"], save.dump());

  // Ann has written no save, which gives a null result and no error, so a caller must check for
  // null before reading SaveData.
  auto noSave = bob->Script("GetFriendSaveData", {{"friendPlayFabId", annId}});
  ASSERT_TRUE(noSave.ok);
  EXPECT_TRUE(noSave.ok->FunctionResult.is_null());
  EXPECT_FALSE(noSave.ok->Error);
}

// Covers both ends of a gift: the sender cannot give one fish twice, and the receiver cannot take
// one gift twice.
TEST_P(SocialTest, AFishIsGiftedOnceAndAGiftReceivedOnce) {
  MakeFriends(*ann, annId, *bob, bobId);
  ASSERT_TRUE(ann->Write("PlayerSaveData", SaveWith({{"g1", "GoldfishRedStriped"}})).ok);
  const json args = {{"friendPlayFabId", bobId},
                     {"fishType", "GoldfishRedStriped"},
                     {"fishName", "Goldie"},
                     {"fishUID", "g1"}};
  // The first gift removes g1 from Ann's stored save, so the same arguments cannot succeed a
  // second time.
  auto first = ann->Script("GiftFish", args);
  ASSERT_TRUE(first.ok);
  EXPECT_FALSE(first.ok->Error);
  auto again = ann->Script("GiftFish", args);
  ASSERT_TRUE(again.ok);
  EXPECT_TRUE(again.ok->Error) << "the fish left the stored save with the first gift";
  auto gifts = KeysWithPrefix(bob->Data(), "FishGift_");
  ASSERT_EQ(gifts.size(), 1u);
  // Four acceptances of one gift in flight at once (two devices, quick taps): only one receives it.
  int received = 0, refused = 0;
  ExecuteCloudScriptRequest claim;
  claim.FunctionName = "ClaimFishGift";
  claim.FunctionParameter = {{"giftKey", gifts[0]}};
  // Nothing is pumped between the four calls, so no callback can steer a later one. The callbacks
  // hold references to the counters, which is why the test waits for all four.
  for (int i = 0; i < 4; ++i)
    bob->client().ExecuteCloudScript(
        claim,
        [&](const ExecuteCloudScriptResult& r) {
          // A reply without an error but also without a Gift counts as refused. Each answer raises
          // exactly one counter, so the sum reaches 4 however the claims turn out.
          ++(!r.Error && r.FunctionResult.contains("Gift") ? received : refused);
        },
        [&](const PlayFabError&) { ++refused; });
  ASSERT_TRUE(bob->Pump([&] { return received + refused == 4; }));
  EXPECT_EQ(received, 1);
  EXPECT_EQ(refused, 3);
  // The successful claim also removes the gift from Bob's data.
  EXPECT_TRUE(KeysWithPrefix(bob->Data(), "FishGift_").empty());
}

// Runs every refusal one after another on the same three players and compares their data only at
// the end, so a trace left by any one of them would show.
TEST_P(SocialTest, RefusedServerFunctionsChangeNothing) {
  MakeFriends(*ann, annId, *bob, bobId);  // Cat is nobody's friend; Ann has a pending request to Cat
  Request(*ann, annId, catId);
  // Ann holds g1 and Cat holds c1, so when they try to gift each other those fish, the missing
  // mutual friendship is the reason for the refusal and not a missing fish.
  ASSERT_TRUE(ann->Write("PlayerSaveData", SaveWith({{"g1", "GoldfishRedStriped"}})).ok);
  ASSERT_TRUE(cat->Write("PlayerSaveData", SaveWith({{"c1", "GoldfishRedStriped"}})).ok);
  // Taken after all the set-up writes, so that any later difference comes from the refused calls.
  auto annBefore = ann->Data();
  auto bobBefore = bob->Data();
  auto catBefore = cat->Data();
  auto annFriends = ann->Friends().size();

  struct Case {
    // Not an owner; the fixture keeps the players alive for the whole test.
    Player* caller;
    std::string function;
    json args;
  } cases[] = {
      // Naming another player as the caller.
      {cat.get(), "SendFriendRequest", {{"targetPlayFabId", bobId}, {"requesterId", annId}}},
      {cat.get(), "CancelFriendRequest", {{"targetPlayFabId", catId}, {"requesterId", annId}}},
      {cat.get(), "AcceptFriendRequest", {{"requesterPlayFabId", annId}, {"acceptorPlayFabId", bobId}}},
      {cat.get(), "removeOutgoingFriendRequest", {{"targetPlayFabId", annId}, {"currentPlayerId", bobId}}},
      // Writing into a player who is not a (mutual) friend.
      {cat.get(),
       "GiftFish",
       {{"friendPlayFabId", annId}, {"fishType", "GoldfishRedStriped"}, {"fishName", "x"}, {"fishUID", "c1"}}},
      {ann.get(),
       "GiftFish",
       {{"friendPlayFabId", catId}, {"fishType", "GoldfishRedStriped"}, {"fishName", "x"}, {"fishUID", "g1"}}},
      {cat.get(), "RecordSendBreedBoost", {{"friendPlayFabId", bobId}}},
      {cat.get(), "RecordFriendFishFeeding", {{"friendPlayFabId", bobId}, {"tankNumber", 0}}},
      // Bad arguments between friends.
      {ann.get(), "GiftFish", {{"friendPlayFabId", bobId}, {"fishType", "../../etc"}, {"fishName", "x"}}},
      {ann.get(), "GiftFish", {{"friendPlayFabId", bobId}, {"fishType", "MadeUpFish"}, {"fishName", "x"}}},
      {ann.get(), "GiftFish", {{"friendPlayFabId", bobId}, {"fishType", "UniqueGar"}, {"fishName", "<b>x</b>"}}},
      {ann.get(),
       "GiftFish",
       {{"friendPlayFabId", bobId}, {"fishType", "UniqueGar"}, {"fishName", std::string(33, 'n')}}},
      // A fish Ann does not hold: no uid, someone else's, another type than the stored one.
      {ann.get(), "GiftFish", {{"friendPlayFabId", bobId}, {"fishType", "GoldfishRedStriped"}, {"fishName", "x"}}},
      {ann.get(),
       "GiftFish",
       {{"friendPlayFabId", bobId}, {"fishType", "GoldfishRedStriped"}, {"fishName", "x"}, {"fishUID", "c1"}}},
      {ann.get(),
       "GiftFish",
       {{"friendPlayFabId", bobId}, {"fishType", "UniqueGar"}, {"fishName", "x"}, {"fishUID", "g1"}}},
      // Claiming what is no gift of one's own.
      {ann.get(), "ClaimFishGift", {{"giftKey", "PlayerSaveData"}}},
      {ann.get(), "ClaimFishGift", {{"giftKey", "FishGift_none"}}},
      {ann.get(), "RecordFriendFishFeeding", {{"friendPlayFabId", bobId}, {"tankNumber", -1}}},
      {ann.get(), "RecordFriendFishFeeding", {{"friendPlayFabId", bobId}, {"tankNumber", "1"}}},
      {ann.get(), "SendFriendRequest", {{"targetPlayFabId", annId}}},
      {ann.get(), "SendFriendRequest", {{"targetPlayFabId", bobId}}},  // friends already
      {ann.get(), "SendFriendRequest", {{"targetPlayFabId", "NOSUCHPLAYER"}}},
      {ann.get(), "NoSuchFunction", json::object()},
  };
  for (const auto& c : cases) {
    auto r = c.caller->Script(c.function, c.args);
    // The request itself succeeds even for an unknown function; the refusal is in the result's
    // Error and must carry a message.
    ASSERT_TRUE(r.ok) << c.function;
    ASSERT_TRUE(r.ok->Error) << c.function << " " << c.args.dump();
    EXPECT_FALSE(r.ok->Error->Message.empty());
  }
  // Whole maps are compared, so an added, changed or removed key would each be noticed.
  EXPECT_EQ(ann->Data(), annBefore);
  EXPECT_EQ(bob->Data(), bobBefore);
  EXPECT_EQ(cat->Data(), catBefore);
  EXPECT_EQ(ann->Friends().size(), annFriends);
  // The refused request to Bob must not have turned an existing friendship back into a pending
  // one.
  EXPECT_FALSE(HasTag(*Find(ann->Friends(), bobId), "request"));
}

class RateLimitTest : public SocialTest {
  // Replaces SocialTest's version without calling it, so the fish type list is not set here; the
  // test below sends no gifts and does not need it.
  void Configure(ServiceConfig& c) override { c.socialWritesPerMinute = 3; }
};
AQUARIUM_BACKEND_TESTS(RateLimitTest);

// Three writes get through even though Ann has just sent a friend request in MakeFriends, so that
// request must not count towards the limit.
TEST_P(RateLimitTest, WritesIntoAFriendAreRateLimited) {
  MakeFriends(*ann, annId, *bob, bobId);
  int accepted = 0;
  for (int i = 0; i < 5; ++i) {
    auto r = ann->Script("RecordSendBreedBoost", {{"friendPlayFabId", bobId}});
    // A failed request and an error from the function both count as not accepted.
    if (r.ok && !r.ok->Error) ++accepted;
  }
  EXPECT_EQ(accepted, 3);
  // Of five tries three are accepted and two refused. The three stored records show that the
  // refused ones wrote nothing and that no boost overwrote another.
  EXPECT_EQ(KeysWithPrefix(bob->Data(), "BreedingBoost_").size(), 3u);
}

}  // namespace
}  // namespace backend::testing
