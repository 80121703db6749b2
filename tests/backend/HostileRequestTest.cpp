// Requests a player with a free guest account could send to hurt the server or other players:
// deeply nested JSON, tickets that should have ended, names that pass for someone else's.
#include <sqlite3.h>

#include "BackendHarness.h"
#include "backend/server/ServiceImpl.h"

namespace backend::testing {
namespace {

using nlohmann::json;

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class HostileRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config.maxBodyBytes = 1u << 20;
    config.maxValueBytes = 512u * 1024;
    service = std::make_unique<Service>(config);
  }

  json Call(const std::string& op, const std::string& ticket, const std::string& body) {
    ServiceReply reply = service->Handle(op, ticket, body);
    json answer = json::parse(reply.body, nullptr, false);
    EXPECT_FALSE(answer.is_discarded()) << reply.body.substr(0, 200);
    return answer;
  }
  // A guest with a display name; returns {id, ticket}.
  std::pair<std::string, std::string> Join(const std::string& device, const std::string& name) {
    json login = Call("LoginWithCustomID", "", json{{"CustomId", device}, {"CreateAccount", true}}.dump());
    std::string ticket = login["data"]["SessionTicket"];
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", ticket, json{{"DisplayName", name}}.dump())["code"], 200);
    return {login["data"]["PlayFabId"], ticket};
  }
  // Writes straight into the database file, as a server without today's checks would have stored it.
  void StoreRaw(const std::string& account, const std::string& key, const std::string& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(config.databasePath.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT OR REPLACE INTO user_data(account_id, key, bytes, value, updated_at) "
                                 "VALUES(?1, ?2, length(CAST(?2 || ?3 AS BLOB)), ?3, '2020-01-01T00:00:00.0000000Z')",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, account.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }

  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  std::unique_ptr<Service> service;
};

TEST_F(HostileRequestTest, DeeplyNestedRequestsAreRefusedAndTheServiceGoesOn) {
  auto [id, ticket] = Join("device-deep", "Deep");
  const std::string deep = Nested(100000);
  struct Case {
    const char* op;
    std::string body;
  } cases[] = {
      {"ExecuteCloudScript", R"({"FunctionName":"GiftFish","FunctionParameter":{"fishType":)" + deep + "}}"},
      {"ExecuteCloudScript", R"({"FunctionName":"GetFriendSaveData","FunctionParameter":{"x":)" + deep + "}}"},
      {"UpdateUserData", R"({"Data":{"k":)" + deep + "}}"},
      {"LoginWithCustomID", R"({"CustomId":"x","More":)" + deep + "}"},
      {"GetUserData", "{\"Keys\":" + Nested(65) + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    json answer = Call(c.op, ticket, c.body);
    EXPECT_EQ(answer["errorCode"], Code(ErrorCode::InvalidRequest)) << answer.dump().substr(0, 200);
  }
  // Nesting a real request uses is still fine.
  EXPECT_EQ(Call("GetUserData", ticket, "{\"Keys\":" + Nested(3) + "}")["errorCode"], Code(ErrorCode::InvalidParams));
  EXPECT_EQ(Call("GetUserInventory", ticket, "{}")["code"], 200);
}

TEST_F(HostileRequestTest, ADeepSaveIsRefusedWhenWrittenAndWhenReadBack) {
  auto [annId, annTicket] = Join("device-ann", "Ann");
  auto [bobId, bobTicket] = Join("device-bob", "Bob");
  const std::string deep = R"({"characterCustomization":)" + Nested(70000) + "}";
  json write = {{"Data", {{"PlayerSaveData", deep}}}};
  EXPECT_EQ(Call("UpdateUserData", annTicket, write.dump())["errorCode"], Code(ErrorCode::InvalidParams));

  // Stored before the limit existed: reading it back is refused, by a friend or by anyone else.
  StoreRaw(annId, "PlayerSaveData", deep);
  const json preview = {{"FunctionName", "GetFriendSaveData"}, {"FunctionParameter", {{"friendPlayFabId", annId}}}};
  for (const auto& ticket : {bobTicket, annTicket}) {
    json answer = Call("ExecuteCloudScript", ticket, preview.dump());
    ASSERT_EQ(answer["code"], 200) << answer.dump().substr(0, 200);
    EXPECT_TRUE(answer["data"]["FunctionResult"].is_null());
    EXPECT_TRUE(answer["data"].contains("Error"));
  }
  // A plain save still previews.
  StoreRaw(annId, "PlayerSaveData", R"({"characterCustomization":{"topName":"Tee"},"coins":5})");
  json answer = Call("ExecuteCloudScript", bobTicket, preview.dump());
  EXPECT_EQ(json::parse(answer["data"]["FunctionResult"]["SaveData"].get<std::string>()),
            json::parse(R"({"characterCustomization":{"topName":"Tee"}})"));
}

TEST_F(HostileRequestTest, AnswersSpellEveryValueExactlyAndStayWithinTheirBound) {
  auto [id, ticket] = Join("device-spell", "Speller");
  const std::string values[] = {
      "quote \" and back\\slash",
      std::string("\x01\x1f\x7f\0end", 8),
      "tab\tline\nfeed\rform\fback\b",
      "\xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x90\x9f",
      "</script><!--",
  };
  json data = json::object();
  for (size_t i = 0; i < std::size(values); ++i) data["v" + std::to_string(i)] = values[i];
  ASSERT_EQ(Call("UpdateUserData", ticket, json{{"Data", data}}.dump())["code"], 200);
  json read = Call("GetUserData", ticket, "{}");
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(read["data"]["Data"]["v" + std::to_string(i)]["Value"], values[i]) << i;
  }
  // A stored byte that is not UTF-8 (stored before values were checked) reads as U+FFFD.
  StoreRaw(id, "raw", "a\xff\xc3" "b");
  read = Call("GetUserData", ticket, R"({"Keys":["raw"]})");
  EXPECT_EQ(read["data"]["Data"]["raw"]["Value"], "a\xef\xbf\xbd\xef\xbf\xbd" "b");
  EXPECT_EQ(read["data"]["Data"].size(), 1u);

  // Data stored before the bound on each player's total, spelled out, passes the answer's bound:
  // refused, rather than built; a few keys at a time still come.
  for (int k = 0; k < 30; ++k) StoreRaw(id, "big" + std::to_string(k), std::string(100 * 1024, '\x01'));
  ServiceReply whole = service->Handle("GetUserData", ticket, "{}");
  EXPECT_LT(whole.body.size(), 1024u);
  EXPECT_EQ(json::parse(whole.body).value("errorCode", 0), Code(ErrorCode::AnswerTooLarge));
  read = Call("GetUserData", ticket, R"({"Keys":["big1","v0"]})");
  EXPECT_EQ(read["data"]["Data"]["big1"]["Value"].get<std::string>().size(), 100u * 1024);
  EXPECT_EQ(read["data"]["Data"]["v0"]["Value"], values[0]);
}

// Two services on one database file stand for two server processes.
TEST_F(HostileRequestTest, EndedSessionsEndInEveryProcessAtOnce) {
  Service other(config);
  auto loginAt = [](Service& at, const std::string& body) {
    return json::parse(at.Handle("LoginWithCustomID", "", body).body)["data"];
  };
  auto works = [](Service& at, const std::string& ticket) {
    return at.Handle("GetUserInventory", ticket, "{}").status == 200;
  };
  json guest = loginAt(*service, R"({"CustomId":"dev-1","CreateAccount":true})");
  std::string guestTicket = guest["SessionTicket"];
  ASSERT_EQ(service->Handle("AddUsernamePassword", guestTicket,
                            R"({"Username":"Rory","Email":"ro@example.com","Password":"secret1"})")
                .status,
            200);
  auto passwordLogin = [&](Service& at) {
    return json::parse(at.Handle("LoginWithPlayFab", "", R"({"Username":"Rory","Password":"secret1"})").body)["data"]
                      ["SessionTicket"]
                          .get<std::string>();
  };
  std::string first = passwordLogin(*service);
  std::string second = passwordLogin(other);
  // Each process has used each ticket, so any cache would hold them.
  for (Service* at : {service.get(), &other}) {
    for (const auto& t : {guestTicket, first, second}) EXPECT_TRUE(works(*at, t));
  }

  // Unlinking the device ends the tickets it gave; the caller's own stays.
  ASSERT_EQ(other.Handle("UnlinkCustomID", second, "{}").status, 200);
  EXPECT_FALSE(works(*service, guestTicket));
  EXPECT_FALSE(works(*service, first));
  EXPECT_TRUE(works(*service, second));

  // Signing out ends that ticket everywhere.
  EXPECT_EQ(other.Handle("SignOut", second, "{}").status, 200);
  EXPECT_FALSE(works(*service, second));
  EXPECT_FALSE(works(other, second));

  // A password reset in a third process (the admin command) ends every ticket of the account.
  std::string third = passwordLogin(*service);
  std::string fourth = passwordLogin(other);
  ASSERT_TRUE(works(*service, third) && works(other, fourth));
  ASSERT_EQ(service->Handle("SendAccountRecoveryEmail", "", R"({"Email":"ro@example.com"})").status, 200);
  {
    Service admin(config);
    auto mail = admin.Outbox();
    ASSERT_EQ(mail.size(), 1u);
    ASSERT_EQ(admin.ResetPassword(mail[0].body.substr(mail[0].body.rfind(' ') + 1), "newpass1"), "");
  }
  for (Service* at : {service.get(), &other}) {
    EXPECT_FALSE(works(*at, third));
    EXPECT_FALSE(works(*at, fourth));
  }
}

TEST_F(HostileRequestTest, RateLimitsAreSharedByProcessesAndKeptAcrossRestarts) {
  config.socialWritesPerMinute = 2;
  service = std::make_unique<Service>(config);
  auto [id, ticket] = Join("device-rate", "Rate");
  const std::string start = R"({"FunctionName":"StartRewardedAd"})";
  auto refused = [&](Service& at) {
    return json::parse(at.Handle("ExecuteCloudScript", ticket, start).body)["data"].contains("Error");
  };
  Service other(config);
  EXPECT_FALSE(refused(*service));
  EXPECT_FALSE(refused(other));
  EXPECT_TRUE(refused(*service));
  service.reset();
  Service restarted(config);
  EXPECT_TRUE(refused(restarted));
}

TEST_F(HostileRequestTest, PasswordGuessingSlowsTheGuesserNotTheOwnerAndHoldsAcrossRestarts) {
  auto addAccount = [&](const std::string& device, const std::string& user) {
    json login = Call("LoginWithCustomID", "", json{{"CustomId", device}, {"CreateAccount", true}}.dump());
    json add = {{"Username", user}, {"Email", user + "@example.com"}, {"Password", "secret1"}};
    EXPECT_EQ(Call("AddUsernamePassword", login["data"]["SessionTicket"], add.dump())["code"], 200);
  };
  addAccount("dev-rory", "Rory");
  addAccount("dev-sam", "Sam");
  auto login = [&](Service& at, const std::string& user, const std::string& password, const std::string& peer) {
    json body = {{"Username", user}, {"Password", password}};
    json answer = json::parse(at.Handle("LoginWithPlayFab", "", body.dump(), peer).body);
    return answer.value("errorCode", 0);
  };
  const int wrong = Code(ErrorCode::InvalidUsernameOrPassword), slowed = Code(ErrorCode::TooManyAttempts);
  const std::string stranger = "192.0.2.7", owner = "10.0.0.1";
  for (int i = 0; i < config.freeLoginFailuresPerAccountAndAddress; ++i) {
    EXPECT_EQ(login(*service, "Rory", "guess" + std::to_string(i), stranger), wrong);
  }
  // The stranger waits now, even with the right password; the owner's own address gets in.
  EXPECT_EQ(login(*service, "Rory", "secret1", stranger), slowed);
  EXPECT_EQ(login(*service, "Rory", "secret1", owner), 0);
  EXPECT_EQ(login(*service, "Sam", "secret1", stranger), 0);
  // Unknown names are slowed alike, so they cannot tell who exists.
  for (int i = 0; i < config.freeLoginFailuresPerAccountAndAddress; ++i) {
    EXPECT_EQ(login(*service, "Nobody", "x1234567", stranger), wrong);
  }
  EXPECT_EQ(login(*service, "Nobody", "x1234567", stranger), slowed);
  EXPECT_EQ(login(*service, "Nobody", "x1234567", owner), wrong);

  // One address guessing at many names is slowed for every name.
  const std::string sweeper = "192.0.2.99";
  for (int i = 0; i < config.freeLoginFailuresPerAddress; ++i) {
    EXPECT_EQ(login(*service, "Name" + std::to_string(i), "secret1", sweeper), wrong);
  }
  EXPECT_EQ(login(*service, "Sam", "secret1", sweeper), slowed);
  EXPECT_EQ(login(*service, "Sam", "secret1", "192.0.2.8"), 0);

  // A guesser spread over many addresses, each within its own bounds, meets the account's bound,
  // which then slows it from everywhere (the owner too: the price of not being guessed).
  auto spread = [&](int from, int to) {
    for (int n = from; n < to; ++n) {
      int host = n / config.freeLoginFailuresPerAccountAndAddress;
      ASSERT_EQ(login(*service, "Rory", "guess", "203.0." + std::to_string(host / 250) + "." + std::to_string(host % 250)),
                wrong);
    }
  };
  // The stranger's count above is part of it.
  spread(config.freeLoginFailuresPerAccountAndAddress, config.freeLoginFailuresPerAccount - 1);
  EXPECT_EQ(login(*service, "Rory", "secret1", owner), 0);
  spread(config.freeLoginFailuresPerAccount - 1, config.freeLoginFailuresPerAccount);
  EXPECT_EQ(login(*service, "Rory", "secret1", owner), slowed);

  // Kept in the database: a restarted server still slows them.
  service.reset();
  Service restarted(config);
  EXPECT_EQ(login(restarted, "Rory", "secret1", owner), slowed);
  EXPECT_EQ(login(restarted, "Sam", "secret1", sweeper), slowed);
  // A password reset lets the owner straight back in, from anywhere.
  ASSERT_EQ(restarted.Handle("SendAccountRecoveryEmail", "", R"({"Email":"Rory@example.com"})").status, 200);
  auto mail = restarted.Outbox();
  ASSERT_EQ(mail.size(), 1u);
  ASSERT_EQ(restarted.ResetPassword(mail[0].body.substr(mail[0].body.rfind(' ') + 1), "newpass1"), "");
  EXPECT_EQ(login(restarted, "Rory", "newpass1", owner), 0);
  EXPECT_EQ(login(restarted, "Rory", "newpass1", stranger), 0);
}

}  // namespace
}  // namespace backend::testing

namespace backend::testing {
namespace {

// The usual UpdateUserData body is read without the full parser; every body it reads, it reads
// as the full parser does (keys in order, the last of a key standing, removals after), and every
// body it does not know it leaves to the full parser, which judges it.
TEST(UserDataBodyTest, ReadsItsBodiesAsTheFullParserAndLeavesTheRestToIt) {
  auto full = [](const std::string& body) {
    const json request = json::parse(body);
    const json data = request.value("Data", json::object()), removed = request.value("KeysToRemove", json::array());
    DataChanges changes;
    for (const auto& [key, value] : data.items()) {
      changes.emplace_back(key, value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>()));
    }
    for (const auto& key : removed) changes.emplace_back(key.get<std::string>(), std::nullopt);
    return changes;
  };
  UpdateUserDataRequest client;
  client.Data["PlayerSaveData"] = R"({"decDataList":[{"Key":"a\"b","Value":{"DecName":"Castle"}}],"n":"Ünï 🐟	\n"})";
  client.Data["gone"] = std::nullopt;
  client.KeysToRemove = {"old"};
  const std::string read[] = {
      ToJson(client).dump(),  // what the game's client sends
      R"({"Data":{"k":"\"\\\/\b\f\n\r\t\u0041\u00e9\u00C9\u20ac\ud83d\udc1f\u0000end"}})",
      " \r\n\t{ \"Data\" : { \"a\" : \"1\" , \"b\" : null } , \"KeysToRemove\" : [ \"c\" , \"d\" ] } \n",
      R"({"KeysToRemove":["x"],"Data":{"b":"1","a":"2","b":"3"}})",
      "{\"Data\":{\"raw\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\x9f\xef\xbf\xbf\xf4\x8f\xbf\xbf\"}}",
      R"({"Data":{}})",
      "{}",
      R"({"KeysToRemove":[]})",
  };
  for (const std::string& body : read) {
    SCOPED_TRACE(body);
    auto changes = ReadDataChanges(body);
    ASSERT_TRUE(changes.has_value());
    EXPECT_EQ(*changes, full(body));
  }
  const std::string left[] = {
      R"({"Data":{"k":"\ud83d"}})",
      R"({"Data":{"k":"\udc1f"}})",
      R"({"Data":{"k":"\ud83d\u0041"}})",
      R"({"Data":{"k":"\x"}})",
      R"({"Data":{"k":"\u12G4"}})",
      R"({"Data":{"k":"\u12"}})",
      "{\"Data\":{\"k\":\"a\tb\"}}",
      "{\"Data\":{\"k\":\"\xc0\x80\"}}",
      "{\"Data\":{\"k\":\"\xed\xa0\x80\"}}",
      "{\"Data\":{\"k\":\"\xf5\x80\x80\x80\"}}",
      "{\"Data\":{\"k\":\"\xe2\x82\"}}",
      "{\"Data\":{\"k\":\"\x80\"}}",
      "{\"Data\":{\"k\":\"\xf0\x8f\xbf\xbf\"}}",
      R"({"Data":{},"TitleId":"T"})",
      R"({"Data":{"k":1}})",
      R"({"Data":{"k":true}})",
      R"({"Data":{"k":{"a":"b"}}})",
      R"({"Data":{"k":["a"]}})",
      R"({"Data":{},"Data":{}})",
      R"({"Data":{}} x)",
      R"({"Data":{"k":"v})",
      R"({"Data":{"a":"1" "b":"2"}})",
      R"({"Data":{"a":"1",}})",
      R"({"KeysToRemove":["a",]})",
      R"({"Data":null})",
      R"({"KeysToRemove":[null]})",
      "",
      "[]",
      "\xef\xbb\xbf{}",
  };
  for (const std::string& body : left) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(ReadDataChanges(body).has_value());
  }
}

}  // namespace
}  // namespace backend::testing
