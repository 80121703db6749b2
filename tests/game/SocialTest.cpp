// Accounts and friends with several players of the real game on one backend (in the process, and
// the aquarium-backend program over HTTP): the login window's registration, login and password
// reset, the friends panel's tabs and the friend requests, all by taps and typing.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "SocialWorld.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Backend/LoginManager.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/Tanks/TankSceneLayout.h"
#include "game/UI/SettingsManager.h"

namespace {

namespace fs = std::filesystem;
using socialtest::SocialWorld;
using Tab = SocialPanelBehaviour::TabType;

using socialtest::Game;
using socialtest::kPassword;

// Holds no state of its own: each helper works on the world it is given. The helpers use ASSERT,
// which ends only the helper itself, so a test goes on after a failed one.
class SocialTest : public ::testing::Test {
protected:
    // Two registered players, "alice" and "bobby", each with the name as display name.
    void RegisterBoth(SocialWorld& w) {
        // Game is bound to the world and not to a running player, so one object serves across
        // several Start calls and acts on whichever game runs at the time.
        Game g(w);
        w.Start("alice");
        g.Register("alice");
        w.Start("bobby");
        g.Register("bobby");
    }

    // A sends B a request; B sees the badge and accepts; both list each other.
    void Befriend(SocialWorld& w) {
        // Needs both players registered in this world and no friendship or request between them.
        // It ends with alice's game running and her friends panel open.
        Game g(w);
        w.Start("alice");
        ASSERT_TRUE(w.FullyLoggedIn()) << "the stored login logs alice in again";
        g.OpenFriends();
        EXPECT_EQ(g.EmptyText(), SocialPanelBehaviour::NO_FRIENDS_MESSAGE);
        g.Search("bobby");
        SocialListItem* found = g.Only();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->nameText->text(), "bobby");
        ASSERT_TRUE(found->addBtn->gameObject()->activeInHierarchy());
        w.Tap(found->addBtn.Get());
        w.Settle();
        EXPECT_TRUE(g.Names().empty()) << "the search starts again after sending";
        EXPECT_EQ(g.EmptyText(), SocialPanelBehaviour::kSearchPrompt);
        // The same player must now be offered differently: the sent mark takes the place of the
        // Add button, so a second request can't be tapped.
        g.Search("bobby");
        ASSERT_NE(g.Only(), nullptr);
        EXPECT_TRUE(g.Only()->panelSent->activeInHierarchy());
        EXPECT_FALSE(g.Only()->addBtn->gameObject()->activeInHierarchy());

        w.Start("bobby");
        w.Settle();
        // Checked before the panel is opened, so the badge has to come from what the game fetched
        // after its start.
        EXPECT_TRUE(g.Badge()) << "the friends button shows a waiting request";
        g.OpenFriends();
        EXPECT_TRUE(g.Panel().requestsNotification->activeInHierarchy());
        g.ChooseTab(Tab::Requests);
        // Looking at the tab is enough to clear its mark, while the request itself is still
        // waiting to be answered.
        EXPECT_FALSE(g.Panel().requestsNotification->activeInHierarchy());
        ASSERT_EQ(g.Names(), std::vector<std::string>{"alice"});
        w.Tap(g.Only()->acceptBtns.front().Get());
        w.Settle();
        EXPECT_TRUE(g.Names().empty());
        EXPECT_EQ(g.EmptyText(), SocialPanelBehaviour::NO_REQUESTS_MESSAGE);
        EXPECT_FALSE(g.Badge());
        g.ChooseTab(Tab::Friends);
        EXPECT_EQ(g.Names(), std::vector<std::string>{"alice"});

        // Alice did nothing since sending, so finding bobby in her list shows that his acceptance
        // was written for both players.
        w.Start("alice");
        g.OpenFriends();
        EXPECT_EQ(g.Names(), std::vector<std::string>{"bobby"});
        g.Search("bobby");
        EXPECT_EQ(g.EmptyText(), SocialPanelBehaviour::NO_RESULTS_MESSAGE) << "a friend is not offered again";
    }
};

// The paths below run on both backends: the service in the process and the program over HTTP.
class SocialOnBothTest : public SocialTest, public ::testing::WithParamInterface<SocialWorld::Kind> {};
// The last argument names the instances. GoogleTest accepts only letters, digits and underscores
// there and needs the names to differ, so a new kind of backend needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Backends, SocialOnBothTest,
                         ::testing::Values(SocialWorld::Kind::Embedded, SocialWorld::Kind::Http),
                         [](const auto& info) { return info.param == SocialWorld::Kind::Http ? "Http" : "Embedded"; });

TEST_F(SocialTest, TwoPlayersOnTheEmbeddedBackendRegisterAndBecomeFriends) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    RegisterBoth(w);
    Befriend(w);
}

TEST_F(SocialTest, TwoPlayersOverHttpRegisterAndBecomeFriends) {
    SocialWorld w(SocialWorld::Kind::Http);
    RegisterBoth(w);
    Befriend(w);
}

TEST_P(SocialOnBothTest, AWithdrawnOrRejectedRequestIsGoneOnBothSides) {
    SocialWorld w(GetParam());
    Game g(w);
    RegisterBoth(w);
    // Leaves alice's game running. It taps Add on the only search result, so it works only while
    // bobby is neither a friend of hers nor already asked.
    auto send = [&] {
        w.Start("alice");
        g.OpenFriends();
        g.Search("bobby");
        w.Tap(g.Only()->addBtn.Get());
        w.Settle();
    };
    send();
    // Sending has emptied the search, so bobby must be looked up again to reach the cancel button
    // on his entry.
    g.Search("bobby");
    ASSERT_TRUE(g.Only()->panelSent->activeInHierarchy());
    w.Tap(g.Only()->cancelBtn.Get());
    w.Settle();
    g.Search("bobby");
    EXPECT_TRUE(g.Only()->addBtn->gameObject()->activeInHierarchy()) << "withdrawn: Add again";
    w.Start("bobby");
    w.Settle();
    // Bobby's game starts only after the withdrawal, so neither the badge nor the Requests tab may
    // show a trace of it.
    EXPECT_FALSE(g.Badge());
    g.OpenFriends();
    g.ChooseTab(Tab::Requests);
    EXPECT_TRUE(g.Names().empty());

    // The second round, this time refused by the receiver. It depends on the first request being
    // fully gone, since otherwise there would be no Add button to tap.
    send();
    w.Start("bobby");
    g.OpenFriends();
    g.ChooseTab(Tab::Requests);
    ASSERT_EQ(g.Names(), std::vector<std::string>{"alice"});
    w.Tap(g.Only()->rejectBtns.front().Get());
    w.Settle();
    EXPECT_TRUE(g.Names().empty());
    // Rejecting must empty the Requests tab without adding alice to bobby's friends. Her own list
    // and search are checked next.
    g.ChooseTab(Tab::Friends);
    EXPECT_TRUE(g.Names().empty());
    w.Start("alice");
    g.OpenFriends();
    EXPECT_TRUE(g.Names().empty()) << "a rejected request leaves no friend";
    g.Search("bobby");
    EXPECT_TRUE(g.Only()->addBtn->gameObject()->activeInHierarchy()) << "rejected: Add again";
}

TEST_F(SocialTest, RequestsBothWaysAndAFriendshipKeptOnOneSideCanStillBeAccepted) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    Game g(w);
    RegisterBoth(w);
    // Bobby asks alice while her request to him is still unanswered, and the search must still
    // offer him the Add button.
    for (auto [from, to] : {std::pair{"alice", "bobby"}, {"bobby", "alice"}}) {
        w.Start(from);
        g.OpenFriends();
        g.Search(to);
        w.Tap(g.Only()->addBtn.Get());
        w.Settle();
    }
    w.Start("alice");
    g.OpenFriends();
    g.ChooseTab(Tab::Requests);
    ASSERT_EQ(g.Names(), std::vector<std::string>{"bobby"});
    w.Tap(g.Only()->acceptBtns.front().Get());
    w.Settle();
    g.ChooseTab(Tab::Friends);
    EXPECT_EQ(g.Names(), std::vector<std::string>{"bobby"});
    // Alice ends it on her side only; Bobby still lists her. A new request from her must still be
    // one Bobby can accept.
    w.Tap(g.Only()->unfriendBtn.Get());
    w.Settle();
    EXPECT_TRUE(g.Names().empty());
    g.Search("bobby");
    w.Tap(g.Only()->addBtn.Get());
    w.Settle();
    w.Start("bobby");
    g.OpenFriends();
    // For the moment alice is both a friend and a requester in bobby's game; the friendship on his
    // side must not hide her request.
    EXPECT_EQ(g.Names(), std::vector<std::string>{"alice"});
    g.ChooseTab(Tab::Requests);
    // Alice has sent two requests by now, one at the start and one after ending the friendship,
    // yet she must be listed once.
    ASSERT_EQ(g.Names(), std::vector<std::string>{"alice"});
    w.Tap(g.Only()->acceptBtns.front().Get());
    w.Settle();
    EXPECT_TRUE(g.Names().empty()) << "accepted, not left listed";
    w.Start("alice");
    g.OpenFriends();
    EXPECT_EQ(g.Names(), std::vector<std::string>{"bobby"});
}

TEST_P(SocialOnBothTest, AnUpgradedGuestKeepsCoinsAndFishAndLogsInFromAnotherFolder) {
    SocialWorld w(GetParam());
    Game g(w);
    w.Start("guest");
    Player& p = *Player::Instance();
    // The coins and the fish serve as marks: a new player has neither, so finding them later shows
    // which save was loaded.
    p.Coins = 777;
    p.OwnedFish.insert_or_assign("gift-me",
                                 Config::OwnedFishData(0, 1, "GoldfishRedStriped", "Goldie", "", "", "", false));
    // Saved on the device only, a while after the start's cloud copy: the cloud is behind.
    w.Until([] { return false; }, 1.2);
    // Only the local save is written. Registering must keep this newer copy, as taking the older
    // cloud one would lose both marks.
    engine::Task<void> save = SaveSystem::SaveLocalPlayerAsync(p);
    ASSERT_TRUE(w.Until([&] { return save.IsDone(); }));
    g.Register("carol");
    EXPECT_EQ(Player::Instance()->Coins, 777);
    EXPECT_TRUE(Player::Instance()->OwnedFish.contains("gift-me"));

    // Another folder has no stored login, so the game starts as a guest. The coins must differ
    // from 777 first, or the check after the login would prove nothing.
    w.Start("carol-elsewhere");
    EXPECT_FALSE(w.FullyLoggedIn());
    EXPECT_NE(Player::Instance()->Coins, 777) << "a new device starts as a new guest";
    // Logs in with the e-mail address, which the field accepts as well as the user name. This
    // folder never held carol's save, so the marks can come only from the backend.
    g.SendLogin("carol@example.org", kPassword);
    g.LandsFullyLoggedIn();
    EXPECT_EQ(Player::Instance()->Coins, 777);
    EXPECT_TRUE(Player::Instance()->OwnedFish.contains("gift-me"));
}

TEST_P(SocialOnBothTest, AWrongPasswordAndATakenNameShowTheirMessages) {
    SocialWorld w(GetParam());
    Game g(w);
    w.Start("alice");
    g.Register("alice");
    w.Start("mallory");
    g.SendLogin("alice", "wrongpass");
    // The answer arrives some frames after sending, so the test waits for a message to appear
    // before reading it.
    ASSERT_TRUE(w.Until([&] { return !g.Login().errorMessageTxt->text().empty(); }));
    EXPECT_EQ(g.Login().errorMessageTxt->text(), "Invalid username or password");
    EXPECT_EQ(g.Login().errorMessageTxt->color(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(w.Until([] { return !LoadingScreen::IsShown(); })) << "the loading screen goes down";
    EXPECT_FALSE(w.FullyLoggedIn());

    // The first pair has a free address with a taken name, the second a taken address with a free
    // name. Both get the same message, which does not say which of the two is in use.
    for (auto [email, user] : {std::pair{"other@example.org", "alice"}, {"alice@example.org", "someone"}}) {
        // Each attempt begins with the login window and the settings closed, as the first one did.
        g.Login().CloseLoginWindow();
        SettingsManager::Instance()->CloseSettings();
        g.SendRegistration(email, user, kPassword);
        ASSERT_TRUE(w.Until([&] { return g.Login().errorMessageTxt->text() == "Username or email is taken"; })) << user;
        EXPECT_TRUE(w.Until([] { return !LoadingScreen::IsShown(); }));
    }
    EXPECT_FALSE(w.FullyLoggedIn());
}

TEST_F(SocialTest, TheRegistrationChecksRefuseWithTheFirstFailingMessage) {
    const std::string ok = "";
    // An empty message means accepted. The rows sit on the limits: names of 2 and 25 characters
    // are refused, 3 and 24 pass; a password of 5 is refused, 6 passes; and an address needs a dot
    // after the @.
    struct Case {
        std::string email, username, password, message;
    } cases[] = {
        {"", "abc", "secret", "Email, username, and password are required!"},
        {"a@b.org", "abc", "", "Email, username, and password are required!"},
        {"a@b", "abc", "secret", "Please enter a valid email address!"},
        {"a@b.org", "ab", "secret", "Username must be between 3 and 24 characters!"},
        {"a@b.org", "abc", "secret", ok},
        {"a@b.org", std::string(24, 'a'), "secret", ok},
        {"a@b.org", std::string(25, 'a'), "secret", "Username must be between 3 and 24 characters!"},
        {"a@b.org", "ab_c", "secret", "Username can only contain letters and numbers!"},
        {"a@b.org", "ab c", "secret", "Username can only contain letters and numbers!"},
        {"a@b.org", "abc", "12345", "Password must be at least 6 characters long!"},
    };
    // The check is a static function without side effects, so no world, window or backend is
    // needed to run the whole table.
    for (const Case& c : cases)
        EXPECT_EQ(LoginManager::RegistrationProblem(c.email, c.username, c.password), c.message) << c.username;
}

TEST_F(SocialTest, TheWindowsModesAndItsChecksSendNothingUntilTheyPass) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    Game g(w);
    w.Start("alice");
    g.OpenLoginWindow();
    LoginManager& m = g.Login();
    EXPECT_EQ(m.titleText->text(), "Login");
    // In login mode this button is the one that can't be pressed: it switches back from
    // registration, while confirmBtn does the sending in both modes.
    EXPECT_FALSE(m.loginBtn->interactable());
    EXPECT_FALSE(m.emailInput->interactable()) << "no e-mail field in login mode";
    // The placeholder is held as a more general type, hence the cast to Text. As a lambda it reads
    // the hint anew at each call, so it follows the mode.
    auto userHint = [&] { return dynamic_cast<engine::Text*>(m.usernameInput->placeholder.Get())->text(); };
    EXPECT_EQ(userHint(), "Username or email");
    // Nothing has been typed yet. The message is read straight after the tap with no waiting, so
    // it must come from the window's own check.
    w.Tap(m.confirmBtn.Get());
    EXPECT_EQ(m.errorMessageTxt->text(), "Username and password are required!");
    w.Tap(m.registerBtn.Get());
    EXPECT_EQ(m.titleText->text(), "Register");
    EXPECT_TRUE(m.emailInput->interactable());
    EXPECT_EQ(userHint(), "Username") << "an address is no username for a new account";
    EXPECT_EQ(m.errorMessageTxt->text(), "Username and password are required!") << "a mode switch keeps the message";
    w.Type(m.emailInput.Get(), "x@y.org");
    w.Tap(m.loginBtn.Get());
    EXPECT_EQ(m.emailInput->text(), "") << "a mode switch empties the e-mail field";
    w.Tap(m.registerBtn.Get());
    w.Type(m.emailInput.Get(), "x@y.org");
    // The address and password are valid here, so the two-letter name is the only reason for the
    // refusal. The loading screen staying down shows that no request was begun.
    w.Type(m.usernameInput.Get(), "ab");
    w.Type(m.passwordInput.Get(), "secret");
    w.Tap(m.confirmBtn.Get());
    EXPECT_EQ(m.errorMessageTxt->text(), "Username must be between 3 and 24 characters!");
    EXPECT_FALSE(LoadingScreen::IsShown());
    w.Tap(m.resetPasswordBtn.Get());
    w.Tap(m.forgotPasswordResetBtn.Get());
    EXPECT_EQ(m.forgotPasswordErrorMessageTxt->text(), "Email is required for password reset!");
    // Gives an answer time to arrive. Had the empty address been sent after all, the result panel
    // could be open by now.
    w.Settle();
    EXPECT_FALSE(m.forgotPasswordResultPanel->activeInHierarchy()) << "nothing was sent";
    w.Tap(m.forgotPasswordCloseBtn.Get());
    EXPECT_FALSE(m.forgotPasswordPanel->activeInHierarchy());
    w.Tap(m.closeBtn.Get());
    EXPECT_FALSE(m.loginWindow->activeInHierarchy());
}

// The token from the mail the outbox folder holds for `address`.
std::string MailedToken(const fs::path& outbox, const std::string& address) {
    // Stays empty if no mail matches, which the caller has to check. If several mails match, the
    // one visited last wins, and the order of a directory walk is not defined.
    std::string token;
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty walk instead of an exception.
    for (const auto& e : fs::directory_iterator(outbox, ec)) {
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("To: " + address) == std::string::npos) continue;
        // The mail must be closed to the group and to other users: one permission bit for either
        // makes this fail.
        EXPECT_EQ(fs::status(e.path()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << "the mail carries a secret";
        std::smatch m;
        const std::string body = text.str();
        if (std::regex_search(body, m, std::regex("Recovery token: ([0-9a-f]+)"))) token = m[1];
    }
    return token;
}

// Walks the whole reset: ask for the mail, read the token from the outbox, set the password with
// the server program, then try the old password, the new one and a session opened earlier.
void ResetByMail(SocialWorld& w) {
    Game g(w);
    w.Start("alice");
    g.Register("alice");
    // A session of Alice's from before the reset.
    std::unique_ptr<backend::Client> before = w.OutsideClient();
    // Shows how far the outside client got: 0 is no answer yet, 1 is logged in, and -1 later on
    // means that it was still given data after the reset.
    int answered = 0;
    before->LoginWithPlayFab(
        {"alice", kPassword}, [&](auto&) { ++answered; }, [&](auto&) { ADD_FAILURE(); });
    ASSERT_TRUE(w.Until([&] { return answered == 1; }));
    // A folder without a stored login, like a second device, so the player really depends on the
    // password.
    w.Start("alice-phone");
    g.OpenLoginWindow();
    w.Tap(g.Login().resetPasswordBtn.Get());
    w.Type(g.Login().forgotPasswordEmailInput.Get(), "alice@example.org");
    w.Tap(g.Login().forgotPasswordResetBtn.Get());
    ASSERT_TRUE(w.Until([&] { return g.Login().forgotPasswordResultPanel->activeInHierarchy(); }));
    EXPECT_EQ(g.Login().forgotPasswordResultTxt->text(), "Success, please check your email");
    const std::string token = MailedToken(w.OutboxFolder(), "alice@example.org");
    ASSERT_FALSE(token.empty()) << "the mail is in the outbox folder";
    // The reset takes the mailed token, as a player would hand it to the server's reset command.
    backend::testing::Process reset =
        backend::testing::Spawn({"--db", w.DatabaseFile().string(), "--reset-password", token}, "newsecret1\n");
    // The new password goes in through the program's input. Waiting for it to end makes sure the
    // change is in the database before the next login is tried.
    EXPECT_EQ(backend::testing::Wait(reset), 0);
    w.Tap(g.Login().forgotPasswordResultOKBtn.Get());
    EXPECT_FALSE(g.Login().forgotPasswordPanel->activeInHierarchy());
    g.Login().CloseLoginWindow();
    SettingsManager::Instance()->CloseSettings();
    // The old password must fail before the new one is tried, otherwise a reset that merely added
    // a second valid password would pass.
    g.SendLogin("alice", kPassword);
    ASSERT_TRUE(w.Until([&] { return !g.Login().errorMessageTxt->text().empty(); }));
    EXPECT_FALSE(w.FullyLoggedIn()) << "the old password no longer opens the account";
    ASSERT_TRUE(w.Until([] { return !LoadingScreen::IsShown(); }));
    g.Login().CloseLoginWindow();
    SettingsManager::Instance()->CloseSettings();
    g.SendLogin("alice", "newsecret1");
    g.LandsFullyLoggedIn();

    bool refused = false;
    // The two callbacks leave different marks, so the wait ends with either answer and only the
    // refusal passes.
    before->GetUserData(
        {}, [&](auto&) { answered = -1; }, [&](auto&) { refused = true; });
    ASSERT_TRUE(w.Until([&] { return refused || answered < 0; }));
    EXPECT_TRUE(refused) << "the reset ended the session from before it";
    // The client was declared before the variables its callbacks write to, so it is destroyed
    // after them. Nothing may still be under way when the function returns.
    before->WaitForPending(std::chrono::milliseconds(10000));
}

TEST_F(SocialTest, APasswordResetByMailLetsThePlayerInWithTheNewPasswordAndEndsOldSessions) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    ResetByMail(w);
}

TEST_F(SocialTest, APasswordResetByMailOverHttp) {
    SocialWorld w(SocialWorld::Kind::Http);
    ResetByMail(w);
}

TEST_F(SocialTest, AGuestGetsTheLoginMessageAndLateAnswersDoNothing) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    Game g(w);
    RegisterBoth(w);
    w.Start("guest");
    w.Tap(engine::GameObject::Find("BtnFriends"));
    EXPECT_FALSE(g.Panel().IsOpen());
    // The guest sees the button at half opacity, and tapping it leaves the panel closed.
    EXPECT_EQ(g.Panel().navBarBtn->gameObject()->GetComponent<engine::Image>()->color().a, 0.5f);

    // Bobby's friends list on its way when he switches to Requests: nothing of it lands there.
    w.Start("bobby");
    g.OpenFriends();
    w.Tap(g.Panel().searchPlayersBtn.Get());
    g.Search("alice");
    w.Tap(g.Only()->addBtn.Get());
    w.Settle();
    // The friendship is completed first, so that alice's friends list has an entry which would
    // show up if a late answer landed on the wrong tab.
    w.Start("alice");
    g.OpenFriends();
    g.ChooseTab(Tab::Requests);
    w.Tap(g.Only()->acceptBtns.front().Get());
    w.Settle();
    g.ChooseTab(Tab::Requests);
    g.Panel().SwitchTab(Tab::Friends, false);   // asks for the friends list ...
    g.Panel().SwitchTab(Tab::Requests, false);  // ... and at once for the requests
    w.Settle();
    EXPECT_TRUE(g.Names().empty()) << "the friend did not land on the Requests tab";
    EXPECT_EQ(g.EmptyText(), SocialPanelBehaviour::NO_REQUESTS_MESSAGE);
    // The previews asked for by a list that is then closed or left.
    g.ChooseTab(Tab::Friends);
    // Both switches happen without waiting for an answer, and the panel is then closed with the
    // lists still on their way. They must neither open it again nor leave a second bobby in the
    // list when it is next opened.
    g.Panel().SwitchTab(Tab::Requests, false);
    g.Panel().SwitchTab(Tab::Friends, false);
    w.Tap(g.Panel().closeBtn.Get());
    w.Settle();
    EXPECT_FALSE(g.Panel().IsOpen());
    g.OpenFriends();
    EXPECT_EQ(g.Names(), std::vector<std::string>{"bobby"});
}

TEST_F(SocialTest, OtherPlayersNamesAreShownAsTypedNeverAsMarkup) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    Game g(w);
    w.Start("alice");
    g.Register("alice");
    const std::string marked = "<color=red>Bo</color>";
    // The backend must turn the name down itself; being taken without an error fails the test.
    bool refused = false;
    w.client->UpdateUserTitleDisplayName(
        {marked}, [](auto&) { ADD_FAILURE() << "a name with markup was taken"; },
        [&](const backend::PlayFabError&) { refused = true; });
    ASSERT_TRUE(w.Until([&] { return refused; }));
    // Names reach the lists from records the server wrote, which an older or other server may
    // have filled with anything: every kind of item shows them literally.
    g.OpenFriends();
    // The items are made directly, past the backend that has just refused this name, one for each
    // kind of list. Alice has no friends, so these three are all that the panel holds.
    g.Panel().CreateFriendItem(marked, "id-1");
    g.Panel().CreateRequestItem(marked, "id-2");
    g.Panel().CreateSearchResultItem(marked, "id-3");
    w.Settle();
    ASSERT_EQ(g.Panel().Items().size(), 3u);
    for (SocialListItem* item : g.Panel().Items()) {
        EXPECT_EQ(item->nameText->text(), marked);
        // Comparing the text is not enough, since a Text keeps its tags even when it draws them as
        // formatting. The flag decides whether they are shown as typed.
        EXPECT_FALSE(item->nameText->supportRichText) << item->gameObject()->name();
    }
    EXPECT_FALSE(g.Panel().yourUsernameText->supportRichText);
}

}  // namespace

namespace {

// Pictures at 16:9, 21:9 and 9:16: the login window in both modes with a message, the friends
// panel on each tab, and a friend item with the friend's character.
TEST(SocialPictures, LoginWindowAndFriendsPanel) {
    // Only takes pictures and checks little. It keeps one world for all sizes, so each pass has to
    // leave the two players as it found them: no friends, and one request from bobby to alice.
    SocialWorld w(SocialWorld::Kind::Embedded);
    Game g(w);
    w.Start("alice");
    g.Register("alice");
    w.Start("bobby");
    g.Register("bobby");
    // Bobby dressed up, so his item shows his look.
    Player::Instance()->CurrentCustomization.HeadName = "Crown";
    Player::Instance()->CurrentCustomization.EyeColor = engine::Color(0.2f, 0.6f, 1, 1);
    // Alice's game can learn bobby's look only from the backend, so the save has to be finished
    // before his game is replaced by another.
    engine::Task<bool> cloud = SaveSystem::SaveCloudPlayerAsync(*Player::Instance());
    ASSERT_TRUE(w.Until([&] { return cloud.IsDone(); }));
    g.OpenFriends();
    g.Search("alice");
    w.Tap(g.Only()->addBtn.Get());
    w.Settle();
    for (auto [width, height] : {std::pair{1280, 720}, {2560, 1080}, {720, 1280}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // A guest is used for the login pictures, as the window is for players without an account.
        // Confirming the empty fields puts a message into the first picture.
        w.Start("visitor", width, height);
        g.OpenLoginWindow();
        w.Tap(g.Login().confirmBtn.Get());
        w.Screenshot("social_login_" + size);
        w.Tap(g.Login().registerBtn.Get());
        // The invalid address makes the window refuse, which gives the second picture its message
        // and keeps alice2 from being registered, so the same values serve for each size.
        w.Type(g.Login().emailInput.Get(), "not-an-address");
        w.Type(g.Login().usernameInput.Get(), "alice2");
        w.Type(g.Login().passwordInput.Get(), "secret");
        w.Tap(g.Login().confirmBtn.Get());
        w.Screenshot("social_register_" + size);
        w.Start("alice", width, height);
        g.OpenFriends();
        w.Screenshot("social_friends_empty_" + size);
        g.ChooseTab(Tab::Requests);
        w.Screenshot("social_requests_" + size);
        w.Tap(g.Only()->acceptBtns.front().Get());
        w.Settle();
        g.ChooseTab(Tab::Friends);
        w.Screenshot("social_friends_" + size);
        g.Search("nobody");
        w.Screenshot("social_search_" + size);
        // The friendship again for the next size.
        w.Tap(g.Panel().friendsBtn.Get());
        w.Settle();
        // The list is checked first because Only() has no entry to give when it is empty.
        if (!g.Panel().Items().empty()) w.Tap(g.Only()->unfriendBtn.Get());
        w.Settle();
        // Ending a friendship removes it on one side only, so bobby has to end it in his game too
        // before he can ask alice again.
        w.Start("bobby");
        g.OpenFriends();
        if (!g.Panel().Items().empty()) w.Tap(g.Only()->unfriendBtn.Get());
        w.Settle();
        g.Search("alice");
        // Sends the request for the next pass only if the Add button is offered; a request still
        // waiting would show the sent mark instead.
        if (!g.Panel().Items().empty() && g.Only()->addBtn->gameObject()->activeInHierarchy())
            w.Tap(g.Only()->addBtn.Get());
        w.Settle();
    }
}

}  // namespace
