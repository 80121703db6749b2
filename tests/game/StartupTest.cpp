// The start-up road through the headless engine: the first scene's services log in, load or make
// the player, save it and land in the tank scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "game/Backend/LoadingUI.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Core/Save/Player.h"
#include "game/Scenes/GameScenes.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIFunctions.h"
#include "StartupTestSupport.h"

namespace fs = std::filesystem;
using startuptest::StepUntil;

namespace {

// Plays the start-up road against an in-process backend that lives for the whole test, while Start
// replaces the harness and the client for a new run. Accounts therefore outlast a run, but files
// in the data folder do so only when a test copies them across. Tests set up the backend or the
// folder, call Start, step frames until the game has settled, and then compare the live objects,
// the files and the calls the backend recorded.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SecureStore::UseMemoryOnly(true);
    }
    void TearDown() override {
        // Disconnect waits for calls in flight and takes the client from the game while the
        // harness their answers belong to still exists.
        backend.Disconnect();
        harness.reset();
        engine::SecureStore::UseMemoryOnly(true);
        engine::Log::SetQuiet(false);
    }

    // A new run of the game; `before` prepares the data folder (files, preferences) first.
    void Start(const std::function<void(const fs::path&)>& before = {}) {
        backend.Disconnect();
        harness.reset();
        harness = std::make_unique<engine::TestHarness>();
        backend.Connect();
        // Runs once the new data folder exists but before the first scene loads, so the services
        // find the prepared files. The reload then replaces preferences read before those files
        // were there.
        if (before) {
            before(harness->dataFolder());
            engine::PlayerPrefs::Reload();
        }
        GameScenes::RegisterAll();
        ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
    }
    bool InTank() { return engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene; }
    // Loaded, saved, in the tank with the loading screen gone.
    bool Landed() {
        return StepUntil(*harness, [&] {
            // The last two conditions need each other: IsSaving is also false before the first
            // save begins, and the file may already lie there from a copied folder while a new
            // write is running.
            return InTank() && !LoadingScreen::IsShown() && !SaveSystem::IsSaving() && fs::exists(SaveFile());
        });
    }
    fs::path SaveFile() { return harness->dataFolder() / "player.save"; }
    Player& ThePlayer() { return *Player::Instance(); }
    PlayFabAuthManager& Auth() { return *PlayFabAuthManager::Instance(); }
    bool Called(const std::string& operation) { return backend.Called(operation); }
    // Whether a message window on show says `message`.
    bool Told(const std::string& message) {
        bool told = false;
        for (engine::Transform* t : engine::GameObject::Find("ErrorMessages")->transform()->children())
            if (auto* text = t->gameObject()->GetComponentInChildren<engine::Text>(true))
                told = told || text->text() == message;
        return told;
    }
    // The account the game is logged in to.
    std::string LoggedInAs() { return backend.client() ? backend.client()->PlayFabId() : std::string(); }
    void StoreLogin(const std::string& user, const std::string& password) {
        engine::PlayerPrefs::SetString(PlayFabAuthManager::kUsernameKey, user);
        engine::SecureStore::Set(PlayFabAuthManager::kPasswordSecret, password);
        // Start reloads the preferences right after `before`, so a name that was set but not
        // written to the file would be lost. The password goes to the secure store instead.
        engine::PlayerPrefs::Save();
    }

    // Declared before the harness and so destroyed after it: the service is still there while the
    // game is taken down.
    startuptest::EmbeddedBackend backend;
    std::unique_ptr<engine::TestHarness> harness;
};

TEST_F(StartupTest, FreshDataFolderStartsANewGameAsGuest) {
    // Made before Start, so that the messages of the first scene's services are captured too.
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(ThePlayer().Coins, 200);
    ASSERT_EQ(ThePlayer().OwnedTanks.size(), 1u);
    EXPECT_EQ(ThePlayer().OwnedTanks.begin()->second.TankName, "My First Tank");
    EXPECT_FALSE(Auth().IsFullyAuthenticated());
    // The live state sits on the persistent services object, beside the shared interface.
    EXPECT_EQ(ThePlayer().gameObject()->name(), "GameServices");
    EXPECT_TRUE(UIFunctions::Instance() && PlayerBar::Instance());
    EXPECT_FALSE(SettingsManager::services().isFullyAuthenticated());

    const std::string deviceId = engine::PlayerPrefs::GetString(PlayFabAuthManager::kDeviceIdKey);
    EXPECT_FALSE(deviceId.empty());
    EXPECT_EQ(Auth().customId, deviceId);
    EXPECT_TRUE(Called("LoginWithCustomID"));
    EXPECT_FALSE(LoggedInAs().empty());
    // GuestAccount logs in without permission to create an account, so a matching id shows that
    // the game itself made this one. The probe bypasses the recorder and adds nothing to `sent`.
    EXPECT_EQ(LoggedInAs(), backend.GuestAccount(deviceId)) << "the guest account is the device's";
    EXPECT_TRUE(log.Contains("ZOK: === PLAYFAB AUTH MANAGER START ==="));
    EXPECT_TRUE(log.Contains("ZOK: No stored credentials found, falling back to anonymous login"));
    EXPECT_TRUE(log.Contains("Successfully logged into PlayFab with Custom ID!"));
}

TEST_F(StartupTest, SecondStartLoadsTheSavedPlayer) {
    Start();
    ASSERT_TRUE(Landed());
    // Any value other than the 200 of a new game would do; it tells a loaded player from a fresh
    // one.
    ThePlayer().Coins = 4321;
    engine::Task<void> save = SaveSystem::SaveLocalPlayerAsync(ThePlayer());
    ASSERT_TRUE(StepUntil(*harness, [&] { return save.IsDone(); }));
    const fs::path first = harness->dataFolder();
    // The files wait in a folder outside the harness, because Start drops the first run's harness
    // before the second run's folder exists.
    const fs::path keep = fs::temp_directory_path() / ("startup-second-" + std::to_string(::getpid()));
    fs::remove_all(keep);
    fs::create_directories(keep);
    for (const char* f : {"player.save", "prefs.json", "device-id"})
        if (fs::exists(first / f)) fs::copy_file(first / f, keep / f);
    // Read now, since Start drops this run's client and the id with it.
    const std::string account = LoggedInAs();

    // Brings over the save, the preferences and the device id, but no account data: that stays in
    // the backend, which both runs share.
    Start([&](const fs::path& folder) {
        for (const auto& e : fs::directory_iterator(keep)) fs::copy_file(e.path(), folder / e.path().filename());
    });
    ASSERT_TRUE(Landed());
    fs::remove_all(keep);
    EXPECT_EQ(ThePlayer().Coins, 4321);
    EXPECT_EQ(LoggedInAs(), account) << "the same device reaches the same guest account";
}

// With a save on this device, a start whose login fails does not stop on the loading screen: the
// player plays from that save and is told why.
TEST_F(StartupTest, FailedLoginWithALocalSavePlaysFromIt) {
    Start();
    ASSERT_TRUE(Landed());
    ThePlayer().Coins = 4321;
    engine::Task<void> save = SaveSystem::SaveLocalPlayerAsync(ThePlayer());
    ASSERT_TRUE(StepUntil(*harness, [&] { return save.IsDone(); }));
    const fs::path keep = fs::temp_directory_path() / ("startup-offline-" + std::to_string(::getpid()));
    fs::remove_all(keep);
    fs::create_directories(keep);
    for (const char* f : {"player.save", "prefs.json", "device-id"})
        if (fs::exists(harness->dataFolder() / f)) fs::copy_file(harness->dataFolder() / f, keep / f);

    // Set before Start so that the very first login already gets the error. The service can still
    // be reached and answers that it is unavailable.
    backend.SetUnavailable(true);
    Start([&](const fs::path& folder) {
        for (const auto& e : fs::directory_iterator(keep)) fs::copy_file(e.path(), folder / e.path().filename());
    });
    // Start has already run the copying function, so the folder is no longer needed.
    fs::remove_all(keep);
    ASSERT_TRUE(StepUntil(*harness, [&] { return InTank() && !LoadingScreen::IsShown(); }, 20));
    // A new game would show 200 here, so 4321 can only come from the copied save.
    EXPECT_EQ(ThePlayer().Coins, 4321);
    EXPECT_TRUE(Told(PlayFabAuthManager::kOfflineMessage));
    backend.SetUnavailable(false);
}

TEST_F(StartupTest, ASaveThatCannotBeOpenedIsKeptAsideAndTheNewGameSaved) {
    Start([&](const fs::path& folder) {
        // A directory stands where the save file belongs, so it cannot be opened as one. The
        // nested file shows later whether the whole tree was kept, not just the top folder.
        fs::create_directories(folder / "player.save" / "progress");
        std::ofstream(folder / "player.save" / "progress" / "notes") << "keep me";
    });
    ASSERT_TRUE(Landed());
    EXPECT_EQ(ThePlayer().Coins, 200);
    const fs::path kept = harness->dataFolder() / "player.save.bad-1";
    EXPECT_TRUE(fs::is_directory(kept));
    std::ifstream notes(kept / "progress" / "notes");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(notes)), {}), "keep me");
    // The directory has moved aside and freed the name, so the new game's save is an ordinary file
    // there.
    EXPECT_TRUE(fs::is_regular_file(SaveFile()));
}

// A damaged save is not met with a fresh start's welcome alone: the player is told it was kept.
TEST_F(StartupTest, APlayerWhoseSaveCannotBeReadIsToldItWasKept) {
    Start([&](const fs::path& folder) { std::ofstream(folder / "player.save", std::ios::binary) << "scrambled"; });
    ASSERT_TRUE(Landed());
    EXPECT_TRUE(fs::is_regular_file(harness->dataFolder() / "player.save.bad-1"));
    // Builds the expected text with the game's own function, so a change of wording does not break
    // the test, while a wrong file name does.
    EXPECT_TRUE(Told(SaveSystem::KeptAsideMessage("player.save.bad-1")));
    // Over the welcome lesson, which waits behind it.
    auto level = [](engine::GameObject* go) {
        engine::Transform* t = go->transform();
        while (t->parent() && t->parent()->gameObject()->name() != "PersistentCanvas") t = t->parent();
        return t->GetSiblingIndex();
    };
    engine::GameObject* lesson = engine::GameObject::Find("FirstTimeTank");
    ASSERT_TRUE(lesson && lesson->activeInHierarchy());
    EXPECT_GT(level(engine::GameObject::Find("ErrorMessages")), level(lesson));
}

TEST_F(StartupTest, StoredLoginLogsInWithIt) {
    // The account is set up through a client that bypasses the recorder. Its own LoginWithCustomID
    // call is therefore not in `sent`, and the check below that the game made no such call still
    // holds.
    backend.AddAccount("alice", "s3cret pass", 77);
    engine::LogCapture log;
    Start([&](const fs::path&) { StoreLogin("alice", "s3cret pass"); });
    ASSERT_TRUE(Landed());
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(backend.SentAs("LoginWithPlayFab").size(), 1u);
    EXPECT_EQ(backend.SentAs("LoginWithPlayFab")[0].body.value("Username", ""), "alice");
    EXPECT_FALSE(Called("LoginWithCustomID"));
    EXPECT_TRUE(Auth().IsFullyAuthenticated());
    // The 77 pearls given to the account travel from the backend into the player, and from there
    // into the text of the bar.
    EXPECT_EQ(ThePlayer().Pearls, 77);
    ASSERT_TRUE(PlayerBar::Instance() && PlayerBar::Instance()->txtPearls);
    EXPECT_EQ(PlayerBar::Instance()->txtPearls->GetComponent<engine::Text>()->text(), "77");
    EXPECT_TRUE(SettingsManager::services().isFullyAuthenticated());
    EXPECT_TRUE(log.Contains("ZOK: Attempting automatic login with stored credentials"));
    EXPECT_TRUE(log.Contains("Successfully logged into PlayFab with credentials!"));
    EXPECT_FALSE(log.Contains("s3cret pass")) << "the password never reaches a log";
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayFabAuthManager::kUsernameKey), "alice");
    // Only the username is in the preference file.
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    std::ifstream prefs(harness->dataFolder() / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(prefs)), {});
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
}

TEST_F(StartupTest, BackendDownShowsTheConnectionError) {
    struct Case {
        bool reachable;  // false: a lost connection; true: the service answers "unavailable"
        bool storedLogin;
    };
    // Covers a lost connection and an unavailable service without a stored login, then a lost
    // connection with one.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.reachable << c.storedLogin);
        // One flag drives both switches so that exactly one fault is active: false cuts the
        // connection and leaves the service available, true keeps the connection and makes the
        // service refuse.
        backend.SetReachable(c.reachable);
        backend.SetUnavailable(c.reachable);
        Start([&](const fs::path&) {
            if (c.storedLogin) StoreLogin("bob", "pw");
        });
        // The refusal comes back from the service's thread, however late a loaded machine runs it;
        // then two seconds more show that nothing follows.
        ASSERT_TRUE(startuptest::StepUntil(*harness, [] {
            return LoadingUI::Instance() && LoadingUI::Instance()->loadingText &&
                   LoadingUI::Instance()->loadingText->text() == "Please check internet connection..";
        }));
        harness->StepSeconds(2);
        EXPECT_EQ(LoadingUI::Instance()->loadingText->text(), "Please check internet connection..");
        EXPECT_TRUE(LoadingScreen::IsShown());
        EXPECT_FALSE(InTank());
        EXPECT_FALSE(Called("GetUserData")) << "no player load without a login";
        EXPECT_FALSE(fs::exists(SaveFile()));
        // A stored login is not given up for a connection fault.
        if (c.storedLogin) {
            // Contrast this with a login the backend refuses as wrong, which is erased: here the
            // password was not judged at all, so it may still be right.
            EXPECT_EQ(engine::PlayerPrefs::GetString(PlayFabAuthManager::kUsernameKey), "bob");
        }
        // The backend and its record outlive the run, so calls from this case would otherwise
        // count in the next one.
        backend.sent.clear();
    }
}

TEST_F(StartupTest, RefusedStoredLoginFallsBackToGuestAndForgetsIt) {
    // The account exists but with another password than the stored one, so the backend answers and
    // rejects the login itself.
    backend.AddAccount("carol", "new password");
    engine::LogCapture log;
    std::vector<std::string> errors;
    Start([&](const fs::path&) { StoreLogin("carol", "old password"); });
    // The manager comes into being with the scene, so the listener can only be added after Start.
    // The refusal is delivered in a later frame, and Landed steps those.
    PlayFabAuthManager::Instance()->OnAuthError.Subscribe([&](const std::string& m) { errors.push_back(m); });
    ASSERT_TRUE(Landed());
    EXPECT_TRUE(Called("LoginWithPlayFab"));
    EXPECT_EQ(LoggedInAs(), backend.GuestAccount(Auth().customId)) << "then the device's guest account";
    EXPECT_FALSE(Auth().IsFullyAuthenticated());
    EXPECT_EQ(ThePlayer().Coins, 200);
    // Compares the whole list: the refusal is reported once, and the guest login that follows adds
    // no error.
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid username or password"});
    EXPECT_TRUE(log.Contains("ZOK: Credential login failed: Invalid username or password"));
    std::string user, password;
    // With nothing stored, the read returns false and leaves both strings empty.
    EXPECT_FALSE(PlayFabAuthManager::ReadStoredLogin(user, password));
    EXPECT_TRUE(user.empty());
    EXPECT_TRUE(password.empty());
}

// A stored device id the backend refuses (here too long) is replaced by a new one, and the start
// goes on as a guest with it instead of stopping on the loading screen.
TEST_F(StartupTest, RefusedDeviceIdIsReplacedByANewOne) {
    // At 150 characters it is above the 100 that the replacement is held to below.
    const std::string refused(150, 'd');
    Start([&](const fs::path&) {
        engine::PlayerPrefs::SetString(PlayFabAuthManager::kDeviceIdKey, refused);
        engine::PlayerPrefs::Save();
    });
    ASSERT_TRUE(Landed());
    const std::string now = engine::PlayerPrefs::GetString(PlayFabAuthManager::kDeviceIdKey, "");
    EXPECT_NE(now, refused);
    EXPECT_FALSE(now.empty());
    EXPECT_LE(now.size(), 100u);
    // The manager, the preference and the backend's guest account must all agree on the new id; if
    // the preference lagged behind, the next start would reach a different account.
    EXPECT_EQ(Auth().customId, now);
    EXPECT_EQ(LoggedInAs(), backend.GuestAccount(now));
    EXPECT_EQ(ThePlayer().Coins, 200);
}

TEST_F(StartupTest, ReloadingTheFirstSceneKeepsOneRoad) {
    Start();
    ASSERT_TRUE(Landed());
    // The addresses are kept to show that the same objects survive the reload, not equal copies of
    // them.
    PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
    Player* player = Player::Instance();
    // Drops the calls of the first start, so that whatever is recorded from here on comes from the
    // reload.
    backend.sent.clear();
    ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
    // Gives a second start-up road, if one had begun, a few frames in which to send its calls.
    harness->StepFrames(5);
    EXPECT_EQ(PlayFabAuthManager::Instance(), auth);
    EXPECT_EQ(Player::Instance(), player);
    // Loading the first scene again could build a second interface, so the objects are counted as
    // well as compared.
    EXPECT_EQ(engine::FindObjectsOfType<UIFunctions>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<PlayerBar>().size(), 1u);
    EXPECT_FALSE(Called("LoginWithCustomID") || Called("GetUserData")) << "the start-up road runs once per run";
}

}  // namespace
