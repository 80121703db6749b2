// Accounts: guest logins, the upgrade to a full account, unlinking the device, names and lookups,
// password recovery.
#include "BackendHarness.h"
#include "backend/server/Database.h"

namespace backend::testing {
namespace {

class AccountTest : public BackendTest {};
// Instantiates the suite for both transports. A new fixture with TEST_P cases needs a line of its
// own, as the expiring one below has. The database is fresh for each run, so tests can reuse
// device ids such as "device-a".
AQUARIUM_BACKEND_TESTS(AccountTest);

TEST_P(AccountTest, GuestLoginCreatesOnceAndThenFindsTheSameAccount) {
  auto p = NewPlayer();
  EXPECT_FALSE(p->client().IsClientLoggedIn());
  auto first = p->Run(&Client::LoginWithCustomID, LoginWithCustomIDRequest{"device-1", true});
  ASSERT_TRUE(first.ok);
  EXPECT_TRUE(first.ok->NewlyCreated);
  EXPECT_TRUE(p->client().IsClientLoggedIn());
  EXPECT_EQ(p->client().PlayFabId(), first.ok->PlayFabId);

  // The create flag matters only when the device id is unknown. Here it finds the first account
  // again, but the login still issues a new session ticket.
  auto again = p->Run(&Client::LoginWithCustomID, LoginWithCustomIDRequest{"device-1", true});
  ASSERT_TRUE(again.ok);
  EXPECT_FALSE(again.ok->NewlyCreated);
  EXPECT_EQ(again.ok->PlayFabId, first.ok->PlayFabId);
  EXPECT_NE(again.ok->SessionTicket, first.ok->SessionTicket);

  // Without the create flag an unknown device id is an error and not a new guest.
  auto unknown = p->Run(&Client::LoginWithCustomID, LoginWithCustomIDRequest{"device-2", false});
  EXPECT_EQ(unknown.Code(), Code(ErrorCode::AccountNotFound));

  p->client().ForgetAllCredentials();
  EXPECT_FALSE(p->client().IsClientLoggedIn());
  EXPECT_EQ(p->client().PlayFabId(), "");
  auto refused = p->Run(&Client::GetUserData, GetUserDataRequest{});
  EXPECT_EQ(refused.Code(), Code(ErrorCode::NotAuthenticated));
  // The forgotten ticket is ended on the service as well, for whoever still holds it.
  ASSERT_TRUE(p->client().WaitForPending(std::chrono::seconds(30)));
  // Raw goes straight to the transport, so it can still present a ticket the client has dropped.
  // The wait above has to come first, or this request could overtake the one that ends the
  // session.
  EXPECT_EQ(p->Raw("GetUserInventory", "{}", again.ok->SessionTicket).status, 401);
}

TEST_P(AccountTest, UpgradedGuestKeepsItsDataAndAfterUnlinkTheDeviceMakesANewGuest) {
  auto p = NewPlayer();
  std::string guest = p->Join("device-up");
  // The coins are user data and the pearls a virtual currency. Both are written while the account
  // is a guest and read back after the password login, so the upgrade has to keep both.
  ASSERT_TRUE(p->Write("PlayerSaveData", R"({"coins":250})").ok);
  auto pearls = p->WatchAd();
  ASSERT_TRUE(pearls.ok && !pearls.ok->Error);

  // A guest cannot drop its only login.
  EXPECT_EQ(p->Run(&Client::UnlinkCustomID, UnlinkCustomIDRequest{}).Code(), Code(ErrorCode::InvalidParams));

  auto upgrade =
      p->Run(&Client::AddUsernamePassword, AddUsernamePasswordRequest{"ann@example.com", "secret1", "Ann01"});
  ASSERT_TRUE(upgrade.ok) << upgrade.error->ErrorMessage;
  EXPECT_EQ(upgrade.ok->Username, "Ann01");
  // The second name and address are both unused, so the refusal can only come from the account
  // already having a username.
  auto twice =
      p->Run(&Client::AddUsernamePassword, AddUsernamePasswordRequest{"ann2@example.com", "secret1", "Ann02"});
  EXPECT_EQ(twice.Code(), Code(ErrorCode::AccountAlreadyHasUsername));
  // The same call that failed for the guest now succeeds, because the username and password remain
  // as a way in.
  ASSERT_TRUE(p->Run(&Client::UnlinkCustomID, UnlinkCustomIDRequest{}).ok);

  p->client().ForgetAllCredentials();
  auto login = p->Run(&Client::LoginWithPlayFab, LoginWithPlayFabRequest{"Ann01", "secret1"});
  ASSERT_TRUE(login.ok);
  EXPECT_EQ(login.ok->PlayFabId, guest);
  EXPECT_EQ(p->Data()["PlayerSaveData"], R"({"coins":250})");
  auto inventory = p->Run(&Client::GetUserInventory, GetUserInventoryRequest{});
  ASSERT_TRUE(inventory.ok);
  // The 10 is the single ad reward that WatchAd claimed before the upgrade.
  EXPECT_EQ(inventory.ok->VirtualCurrency["PL"], 10);

  // The address was registered in lower case, so this login passes only if case is ignored.
  auto byEmail = p->Run(&Client::LoginWithEmailAddress, LoginWithEmailAddressRequest{"ANN@example.com", "secret1"});
  ASSERT_TRUE(byEmail.ok);
  EXPECT_EQ(byEmail.ok->PlayFabId, guest);

  // Unlinking freed the device id, so logging in with it creates a separate account with no data
  // instead of returning to the upgraded one.
  p->client().ForgetAllCredentials();
  auto second = p->Run(&Client::LoginWithCustomID, LoginWithCustomIDRequest{"device-up", true});
  ASSERT_TRUE(second.ok);
  EXPECT_TRUE(second.ok->NewlyCreated);
  EXPECT_NE(second.ok->PlayFabId, guest);
  EXPECT_TRUE(p->Data().empty());
}

TEST_P(AccountTest, BadCredentialsAreRefusedWithOneGenericError) {
  auto p = NewPlayer();
  p->Join("device-pw");
  ASSERT_TRUE(
      p->Run(&Client::AddUsernamePassword, AddUsernamePasswordRequest{"bo@example.com", "secret1", "Bo123"}).ok);
  struct Case {
    std::string username, password;
  } cases[] = {{"Bo123", "wrong!!"}, {"Nobody", "secret1"}, {"Bo123", ""}, {"", "secret1"}};
  for (const auto& c : cases) {
    auto login = p->Run(&Client::LoginWithPlayFab, LoginWithPlayFabRequest{c.username, c.password});
    ASSERT_TRUE(login.error) << c.username << "/" << c.password;
    // The loop does not fix the exact code, since empty fields may be refused for another reason.
    // It only rules out a service or connection failure passing for a refused login.
    EXPECT_NE(login.Code(), Code(ErrorCode::ServiceUnavailable));
    EXPECT_NE(login.Code(), Code(ErrorCode::ConnectionError));
  }
  // A wrong password and an unknown name have to give the same code, otherwise the answer would
  // reveal which usernames exist.
  EXPECT_EQ(p->Run(&Client::LoginWithPlayFab, LoginWithPlayFabRequest{"Bo123", "wrong!!"}).Code(),
            p->Run(&Client::LoginWithPlayFab, LoginWithPlayFabRequest{"Nobody", "secret1"}).Code());
  EXPECT_EQ(p->Run(&Client::LoginWithEmailAddress, LoginWithEmailAddressRequest{"no@example.com", "secret1"}).Code(),
            Code(ErrorCode::InvalidUsernameOrPassword));
}

TEST_P(AccountTest, UpgradeChecksItsFieldsAndReportsTakenNamesWithTheirOwnCodes) {
  auto first = NewPlayer();
  first->Join("device-a");
  ASSERT_TRUE(first->Run(&Client::AddUsernamePassword,
                         AddUsernamePasswordRequest{"cy@example.com", "secret1", "Cyrus"}).ok);
  auto p = NewPlayer();
  p->Join("device-b");
  struct Case {
    AddUsernamePasswordRequest request;
    ErrorCode expected;
  } cases[] = {
      {{"new@example.com", "secret1", "cyrus"}, ErrorCode::UsernameNotAvailable},  // names ignore case
      {{"CY@example.com", "secret1", "Other"}, ErrorCode::EmailAddressNotAvailable},
      {{"new@example.com", "secret1", "ab"}, ErrorCode::InvalidUsername},
      {{"new@example.com", "secret1", "bad name"}, ErrorCode::InvalidUsername},
      {{"new@example.com", "secret1", "Robert'); DROP TABLE accounts;--"}, ErrorCode::InvalidUsername},
      {{"not-an-address", "secret1", "Other"}, ErrorCode::InvalidEmailAddress},
      {{"new@example.com", "12345", "Other"}, ErrorCode::InvalidPassword},
  };
  for (const auto& c : cases) {
    auto result = p->Run(&Client::AddUsernamePassword, c.request);
    EXPECT_EQ(result.Code(), Code(c.expected)) << c.request.Username << " " << c.request.Email;
  }
  // IsNameTaken covers both codes for a value someone else holds, but not the one for a malformed
  // name.
  EXPECT_TRUE(IsNameTaken(Code(ErrorCode::UsernameNotAvailable)));
  EXPECT_TRUE(IsNameTaken(Code(ErrorCode::EmailAddressNotAvailable)));
  EXPECT_FALSE(IsNameTaken(Code(ErrorCode::InvalidUsername)));
  // Nothing was half-applied: the account can still take a free name.
  EXPECT_TRUE(p->Run(&Client::AddUsernamePassword, AddUsernamePasswordRequest{"dee@example.com", "secret1", "Dee"}).ok);
}

TEST_P(AccountTest, DisplayNamesHoldNothingInvisibleBlankOrHeapedWithMarks) {
  auto p = NewPlayer();
  p->Join("device-inv");
  struct Case {
    const char* what;
    std::string name;
  } refused[] = {
      {"right-to-left override", "Ann\u202Eeb"},
      {"left-to-right mark", "\u200EAnna"},
      {"isolate", "An\u2067na"},
      {"zero-width space", "An\u200Bna"},
      {"zero-width joiner", "An\u200Dna"},
      {"word joiner", "Anna\u2060"},
      {"byte order mark", "\uFEFFAnna"},
      {"soft hyphen", "An\u00ADna"},
      {"C1 control", "An\u0085na"},
      {"line separator", "An\u2028na"},
      {"no-break space", "Anna\u00A0"},
      {"variation selector", "Anna\uFE0F"},
      {"Hangul filler", "An\u3164na"},
      {"tag character", "Anna\U000E0041"},
      {"blank Braille pattern", "\u2800\u2800\u2800"},
      {"Braille blank after a name", "Anna\u2800"},
      {"null notehead", "An\U0001D159na"},
      {"private use", "An\uE000na"},
      {"unassigned", "An\U0003FFFDna"},
      {"Mongolian vowel separator", "An\u180Ena"},
      {"a letter under two dozen marks", "Ann" +
                                             [] {
                                               std::string marks;
                                               // Puts 24 combining strokes on the last letter of
                                               // "Ann". Each is a code point of its own, two bytes
                                               // in UTF-8, drawn over the same letter.
                                               for (int i = 0; i < 24; ++i) marks += "\u0336";
                                               return marks;
                                             }()},
      {"a mark with no letter under it", "\u0301Anna"},
  };
  for (const auto& c : refused) {
    auto r = p->Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{c.name});
    EXPECT_EQ(r.Code(), Code(ErrorCode::InvalidDisplayName)) << c.what;
  }
  // These keep the rules from becoming too strict. The Vietnamese name stacks two combining marks
  // on one "e", and the Devanagari and Thai names need marks for their ordinary spelling, so marks
  // cannot simply be banned.
  for (std::string fine : {"Ann Marie", "Zoë", "\u00C5sa", "\u5C0F\u660E\u540C\u5B66", "Nguye\u0302\u0303n",
                           "\u0928\u092E\u0938\u094D\u0924\u0947", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35"}) {
    EXPECT_TRUE(p->Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{fine}).ok) << fine;
  }
}

TEST_P(AccountTest, DisplayNamesAreUniqueCheckedAndFoundByExactText) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  std::string aId = a->Join("device-a", "Reef Queen");
  b->Join("device-b");
  // Uniqueness ignores case, unlike the lookup by name further down, which needs the exact text.
  EXPECT_EQ(b->Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{"reef queen"}).Code(),
            Code(ErrorCode::NameNotAvailable));
  // In order: too short, markup brackets, a leading space, a tab, 26 characters, which is too
  // long, and a control character.
  for (const std::string& bad : std::vector<std::string>{"ab", "<color=red>x</color>", " lead", "tab\there", std::string(26, 'x'), "bell\x07"}) {
    EXPECT_EQ(b->Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{bad}).Code(),
              Code(ErrorCode::InvalidDisplayName))
        << bad;
  }

  GetAccountInfoRequest byName;
  byName.TitleDisplayName = "Reef Queen";
  auto found = b->Run(&Client::GetAccountInfo, byName);
  ASSERT_TRUE(found.ok);
  EXPECT_EQ(found.ok->AccountInfo.PlayFabId, aId);
  EXPECT_EQ(found.ok->AccountInfo.TitleInfo.DisplayName, "Reef Queen");
  // The name has to match exactly, including case and trailing spaces. The last two would match
  // "Reef Queen" if % and _ acted as SQL LIKE wildcards, so they must be taken literally.
  for (std::string other : {"reef queen", "Reef Queen ", "Reef%", "Reef_Queen"}) {
    byName.TitleDisplayName = other;
    EXPECT_EQ(b->Run(&Client::GetAccountInfo, byName).Code(), Code(ErrorCode::AccountNotFound)) << other;
  }

  GetAccountInfoRequest byId;
  byId.PlayFabId = aId;
  auto other = b->Run(&Client::GetAccountInfo, byId);
  ASSERT_TRUE(other.ok);
  EXPECT_EQ(other.ok->AccountInfo.TitleInfo.DisplayName, "Reef Queen");
  EXPECT_EQ(other.ok->AccountInfo.Username, "");
  EXPECT_EQ(other.ok->AccountInfo.PrivateInfo.Email, "");
  // A request with no field set returns the caller's own account.
  auto own = a->Run(&Client::GetAccountInfo, GetAccountInfoRequest{});
  ASSERT_TRUE(own.ok);
  EXPECT_EQ(own.ok->AccountInfo.PlayFabId, aId);
}

TEST_P(AccountTest, ANameThatOnlyLooksLikeAnothersIsTakenAndNamesStayAsWritten) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  std::string aId = a->Join("device-admin", "Admin");
  b->Join("device-copy");
  struct Case {
    const char* what;
    std::string name;
  } taken[] = {
      {"Cyrillic A", "\u0410dmin"}, {"Cyrillic a", "\u0430dmin"}, {"fullwidth", "\uFF21\uFF44\uFF4D\uFF49\uFF4E"},
      {"rn for m", "Adrnin"},       {"capitals", "ADMIN"},
  };
  // Names are compared by how they look, not by their characters: "Adrnin" counts as "Admin"
  // because "rn" reads like "m".
  for (const Case& c : taken) {
    EXPECT_EQ(b->Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{c.name}).Code(),
              Code(ErrorCode::NameNotAvailable))
        << c.what;
  }
  // The whole name is compared, so sharing the start "Admi" or adding a digit does not make a name
  // taken.
  for (std::string fine : {"Admiral", "Admin2"}) {
    EXPECT_TRUE(b->Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{fine}).ok) << fine;
  }
  // A player may take a look-alike of their own name; it is kept as written.
  EXPECT_TRUE(a->Run(&Client::UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest{"\u0410dmin"}).ok);
  GetAccountInfoRequest byId;
  byId.PlayFabId = aId;
  auto info = b->Run(&Client::GetAccountInfo, byId);
  ASSERT_TRUE(info.ok);
  // The Cyrillic first letter comes back unchanged, so the folded form serves for comparison only
  // and never replaces the stored text.
  EXPECT_EQ(info.ok->AccountInfo.TitleInfo.DisplayName, "\u0410dmin");
}

TEST(DisplayNameKeyTest, NamesStoredBeforeTheKeysAreGivenThemAndKeepTheirText) {
  // Drives the service directly, without the fixture, because it has to be shut down and started
  // again on the same database file.
  TempDir dir;
  ServiceConfig config = TestConfig(dir.Path());
  auto call = [](Service& s, const std::string& op, const std::string& ticket, const nlohmann::json& body) {
    return nlohmann::json::parse(s.Handle(op, ticket, body.dump()).body);
  };
  std::string first, second;
  {
    // The inner block destroys this service before the file is altered. The accounts and both
    // session tickets must outlive it, as the second service is called with the same tickets.
    Service service(config);
    first =
        call(service, "LoginWithCustomID", "", {{"CustomId", "one"}, {"CreateAccount", true}})["data"]["SessionTicket"];
    second =
        call(service, "LoginWithCustomID", "", {{"CustomId", "two"}, {"CreateAccount", true}})["data"]["SessionTicket"];
    ASSERT_EQ(call(service, "UpdateUserTitleDisplayName", first, {{"DisplayName", "Reef Queen"}})["code"], 200);
  }
  {
    // As a database made before the keys has it.
    Database db(config.databasePath);
    // The index goes first, because SQLite refuses to drop a column that an index still uses.
    db.Exec("DROP INDEX accounts_display_key; ALTER TABLE accounts DROP COLUMN display_key");
  }
  Service service(config);
  // The new name has a Cyrillic "e" in place of the first Latin one. It clashes only if starting
  // the service restored the column and computed a key for the "Reef Queen" already stored.
  EXPECT_EQ(call(service, "UpdateUserTitleDisplayName", second, {{"DisplayName", "R\u0435ef Queen"}})["errorCode"],
            Code(ErrorCode::NameNotAvailable));
  EXPECT_EQ(call(service, "GetAccountInfo", first,
                 nlohmann::json::object())["data"]["AccountInfo"]["TitleInfo"]["DisplayName"],
            "Reef Queen");
}

TEST_P(AccountTest, LookingUpAnAddressAnswersOnlyForTheCallersOwn) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  a->Join("device-a");
  b->Join("device-b");
  ASSERT_TRUE(a->Run(&Client::AddUsernamePassword, AddUsernamePasswordRequest{"al@example.com", "secret1", "Alba"}).ok);
  GetAccountInfoRequest byEmail;
  byEmail.Email = "al@example.com";
  auto mine = a->Run(&Client::GetAccountInfo, byEmail);
  ASSERT_TRUE(mine.ok);
  EXPECT_EQ(mine.ok->AccountInfo.Username, "Alba");
  // Someone else's address and an unknown one read the same: nothing is disclosed.
  auto theirs = b->Run(&Client::GetAccountInfo, byEmail);
  byEmail.Email = "nobody@example.com";
  auto unknown = b->Run(&Client::GetAccountInfo, byEmail);
  EXPECT_EQ(theirs.Code(), Code(ErrorCode::AccountNotFound));
  // The message is compared as well as the code, since a difference in wording alone would tell a
  // registered address from an unknown one.
  EXPECT_EQ(theirs.error->ErrorMessage, unknown.error->ErrorMessage);
}

TEST_P(AccountTest, RecoveryTokenIsSingleUseAndEndsOldSessions) {
  auto p = NewPlayer();
  p->Join("device-r");
  ASSERT_TRUE(p->Run(&Client::AddUsernamePassword, AddUsernamePasswordRequest{"ro@example.com", "secret1", "Rory"}).ok);
  ASSERT_TRUE(p->Run(&Client::SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest{"ro@example.com", ""}).ok);
  // An unknown address gets the same answer and no mail.
  ASSERT_TRUE(p->Run(&Client::SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest{"x@example.com", ""}).ok);
  // An empty title id was accepted above, but one that differs from the configured title is
  // refused and sends no mail. That leaves one message in the outbox after three requests.
  EXPECT_EQ(p->Run(&Client::SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest{"ro@example.com", "OTHER"})
                .Code(),
            Code(ErrorCode::InvalidTitleId));

  auto outbox = backend->GetService().Outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].to, "ro@example.com");
  // Takes everything after the last space of the mail body, so the mail has to end with the token
  // and nothing may follow it.
  std::string token = outbox[0].body.substr(outbox[0].body.rfind(' ') + 1);

  // ResetPassword returns an empty string on success and a non-empty one on refusal.
  EXPECT_NE(backend->GetService().ResetPassword("not-a-token", "newpass1"), "");
  // A password that is refused does not use up the token: the next line succeeds with the same
  // one.
  EXPECT_NE(backend->GetService().ResetPassword(token, "short"), "");
  EXPECT_EQ(backend->GetService().ResetPassword(token, "newpass1"), "");
  EXPECT_NE(backend->GetService().ResetPassword(token, "another1"), "") << "a token works once";

  // The client still holds the ticket from Join, so this refusal shows that the reset ended the
  // session on the service.
  EXPECT_EQ(p->Run(&Client::GetUserData, GetUserDataRequest{}).Code(), Code(ErrorCode::NotAuthenticated));
  EXPECT_TRUE(p->Run(&Client::LoginWithPlayFab, LoginWithPlayFabRequest{"Rory", "secret1"}).error);
  EXPECT_TRUE(p->Run(&Client::LoginWithPlayFab, LoginWithPlayFabRequest{"Rory", "newpass1"}).ok);
}

class ExpiringRecoveryTest : public BackendTest {
  // With a lifetime of zero a token has expired by the time it is used, so the test needs no
  // waiting. SetUp calls Configure before it builds the backend, so the service starts with this
  // value.
  void Configure(ServiceConfig& c) override { c.recoveryTokenLifetime = std::chrono::seconds(0); }
};
AQUARIUM_BACKEND_TESTS(ExpiringRecoveryTest);

TEST_P(ExpiringRecoveryTest, AnExpiredTokenIsRefused) {
  auto p = NewPlayer();
  p->Join("device-e");
  ASSERT_TRUE(p->Run(&Client::AddUsernamePassword, AddUsernamePasswordRequest{"ex@example.com", "secret1", "Exa"}).ok);
  ASSERT_TRUE(p->Run(&Client::SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest{"ex@example.com", ""}).ok);
  auto outbox = backend->GetService().Outbox();
  ASSERT_EQ(outbox.size(), 1u);
  std::string token = outbox[0].body.substr(outbox[0].body.rfind(' ') + 1);
  EXPECT_NE(backend->GetService().ResetPassword(token, "newpass1"), "");
  // The old password still works, so the refused reset changed nothing.
  EXPECT_TRUE(p->Run(&Client::LoginWithPlayFab, LoginWithPlayFabRequest{"Exa", "secret1"}).ok);
}

}  // namespace
}  // namespace backend::testing
