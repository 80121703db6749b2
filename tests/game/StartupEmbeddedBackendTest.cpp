// The start-up road against the real backend client: the embedded backend in the data folder,
// and an HTTP backend that is not there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "backend/client/Client.h"
#include "game/Backend/GameBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "engine/core/TestHarness.h"
#include "game/Backend/LoadingUI.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Core/Save/Player.h"
#include "game/Scenes/GameScenes.h"
#include "StartupTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole game against a backend database in the run's own data folder, or against a given
// URL. Start builds a harness, a client and the first scene; a test then steps frames until Landed
// or another condition holds. Nothing passes from one run to the next except through `keep`, which
// Stop(true) fills and the next Start copies from.
class StartupEmbeddedBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SecureStore::UseMemoryOnly(true);
        // The process id in the name keeps test processes running side by side out of one
        // another's folder.
        keep = fs::temp_directory_path() / ("startup-embedded-" + std::to_string(::getpid()));
        fs::remove_all(keep);
    }
    void TearDown() override {
        Stop();
        fs::remove_all(keep);
        engine::Log::SetQuiet(false);
    }
    // A run of the game on `url` (empty: embedded), its data folder seeded from `keep` when that exists.
    void Start(const std::string& url = "") {
        Stop();
        harness = std::make_unique<engine::TestHarness>();
        if (fs::exists(keep)) {
            for (const auto& e : fs::directory_iterator(keep)) fs::copy(e.path(), harness->dataFolder() / e.path().filename());
            // The harness exists before the files are copied in, so the preferences have to be
            // read again to take the seeded ones.
            engine::PlayerPrefs::Reload();
        }
        client = GameBackend::MakeClient(PlayFabAuthManager::kTitleId, url, harness->dataFolder());
        GameBackend::SetClient(client.get());
        GameScenes::RegisterAll();
        ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
    }
    // Ends the run and keeps its data folder (database closed first) for the next start.
    void Stop(bool keepFolder = false) {
        // Makes a repeated call harmless: Start and TearDown both come here, with or without a run
        // to end.
        if (!harness) return;
        EXPECT_TRUE(startuptest::StepUntil(*harness, [] { return !SaveSystem::IsSaving(); }, 60));
        // The frame between the two waits lets the game act on the answers, and the second wait
        // covers calls sent in that frame.
        client->WaitForPending(std::chrono::milliseconds(30000));
        harness->StepFrames(1);
        client->WaitForPending(std::chrono::milliseconds(30000));
        const fs::path folder = harness->dataFolder();
        // The game holds a plain pointer to the client, so it is cleared before the client is
        // destroyed.
        GameBackend::SetClient(nullptr);
        client.reset();
        if (keepFolder) {
            // Emptied first, because fs::copy reports an error when a target file already exists.
            fs::remove_all(keep);
            fs::create_directories(keep);
            for (const auto& e : fs::directory_iterator(folder)) fs::copy(e.path(), keep / e.path().filename(), fs::copy_options::recursive);
        }
        harness.reset();
    }
    // Gives up after ten seconds of real time and returns false.
    bool Landed() {
        return startuptest::StepUntil(*harness, [&] {
            return engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene && !LoadingScreen::IsShown() &&
                   fs::exists(harness->dataFolder() / "player.save");
        }, 10);
    }
    Player& ThePlayer() { return *Player::Instance(); }

    fs::path keep;
    std::unique_ptr<engine::TestHarness> harness;
    std::unique_ptr<backend::Client> client;
};

TEST_F(StartupEmbeddedBackendTest, FreshFolderThenSecondStartOnTheSameAccount) {
    Start();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(ThePlayer().Coins, 200);
    EXPECT_TRUE(fs::exists(harness->dataFolder() / GameBackend::kDatabaseFile));
    const std::string id = client->PlayFabId();
    EXPECT_FALSE(id.empty());
    // Differs from the 200 coins of a new player, so finding 555 in the second run proves that the
    // save was loaded.
    ThePlayer().Coins = 555;
    engine::Task<void> save = SaveSystem::SaveLocalPlayerAsync(ThePlayer());
    ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return save.IsDone(); }));
    Stop(true);

    Start();
    ASSERT_TRUE(Landed());
    EXPECT_EQ(client->PlayFabId(), id) << "the device id reaches its guest account again";
    EXPECT_EQ(ThePlayer().Coins, 555);
}

TEST_F(StartupEmbeddedBackendTest, RefusedStoredLoginStillReachesTheTank) {
    Start();
    // Stored before the first frame, so the start-up road finds it.
    engine::PlayerPrefs::SetString(PlayFabAuthManager::kUsernameKey, "nobody");
    // The fresh database has no account for this name, so the backend refuses the login rather
    // than failing to answer.
    engine::SecureStore::Set(PlayFabAuthManager::kPasswordSecret, "wrong password");
    ASSERT_TRUE(Landed());
    EXPECT_FALSE(PlayFabAuthManager::Instance()->IsFullyAuthenticated());
    EXPECT_EQ(ThePlayer().Coins, 200);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayFabAuthManager::kUsernameKey), "");
    EXPECT_FALSE(engine::SecureStore::Get(PlayFabAuthManager::kPasswordSecret));
}

TEST_F(StartupEmbeddedBackendTest, UnreachableBackendShowsTheConnectionError) {
    // A port on the local machine where no service is expected, so the connection fails without
    // any outside network.
    Start("http://127.0.0.1:1");
    const bool shown = startuptest::StepUntil(*harness, [&] {
        // The label is found only once the screen has started, so both pointers are tested before
        // the text is read.
        return LoadingUI::Instance() && LoadingUI::Instance()->loadingText &&
               LoadingUI::Instance()->loadingText->text() == "Please check internet connection..";
    }, 10);
    EXPECT_TRUE(shown);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, GameScenes::kTankScene);
}

}  // namespace
