// The game's start-up road ends in the living tank: a fresh game opens on "My First Tank" with
// its music and the home screen's controls, and logs nothing to warn about on the way.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/JukeBox.h"
#include "game/Tanks/TankManager.h"
#include "StartupTestSupport.h"

namespace {

TEST(TankSceneStartupTest, AFreshGameOpensOnMyFirstTankWithItsMusic) {
    engine::Log::SetQuiet(true);
    engine::SecureStore::UseMemoryOnly(true);
    startuptest::EmbeddedBackend backend;
    engine::LogCapture log;
    {
        auto harness = std::make_unique<engine::TestHarness>();
        backend.Connect();
        GameScenes::RegisterAll();
        ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
        // The record is brought in once on the way (each load preloads the art first).
        int loads = 0;
        auto& preload = Player::Instance()->loadHooks.preloadAllAssets;
        preload = [&loads, real = preload] {
            ++loads;
            if (real) real();
        };
        ASSERT_TRUE(startuptest::StepUntil(*harness, [] {
            TankManager* tanks = TankManager::Existing();
            return engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene && tanks &&
                   tanks->isInitialized && !LoadingScreen::IsShown() && !SaveSystem::IsSaving();
        }));
        EXPECT_EQ(loads, 1);
        TankManager& tanks = *TankManager::Existing();
        Player& player = *Player::Instance();
        EXPECT_EQ(tanks.currentTankNumber, 0);
        ASSERT_TRUE(player.OwnedTanks.contains(0));
        EXPECT_EQ(player.OwnedTanks.at(0).TankName, "My First Tank");
        EXPECT_EQ(tanks.currentBackgroundName, player.OwnedTanks.at(0).BackgroundName);
        auto* music = JukeBox::Instance()->audioSource.Get();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(music->clip(), nullptr);
        EXPECT_EQ(music->clip()->name(), "Iced Village");
        for (const char* name : {"Btn Fishing", "SpawnFood", "Nav Bar", "BtnSettings", "BtnCompletion", "FilterToggle",
                                 "BtnShop", "BtnCollection", "BtnMiniGames", "BtnFriends", "BtnTankSwitcher",
                                 "BtnDecorator", "BtnHideUI", "Level"})
            EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
        // The first lesson is on screen.
        engine::GameObject* hint = engine::GameObject::Find("FirstTimeTank");
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->activeInHierarchy());
        // Only what a player does may earn a warning; a new game has done nothing yet.
        harness->StepSeconds(2);
        for (const engine::LogEntry& e : log.Entries())
            EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message.substr(0, 300);
        backend.Disconnect();
        harness.reset();
    }
    engine::SecureStore::UseMemoryOnly(true);
    engine::Log::SetQuiet(false);
}

}  // namespace
