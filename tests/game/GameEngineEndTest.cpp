// An engine that ends mid-save hands the next one a clean process: no save in flight, no hooks,
// no player, and its saves go through.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UiPlayer.h"
#include "StartupTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Two engines run one after the other in the same process. The first is destroyed with a save in
// flight, and the second must then save and load as if it were the first to run.
TEST(GameEngineEndTest, AnEngineEndingMidSaveLeavesTheNextOneClean) {
    engine::Log::SetQuiet(true);
    Player player;
    player.OwnedTanks.emplace(0, Config::TankData("Seabed", "My First Tank"));
    // Held by pointer so that the test can end this engine halfway through, while the player lives
    // on for the second one.
    auto first = std::make_unique<engine::TestHarness>();
    SaveSystem::Initialize(first->dataFolder());
    UiPlayer::SetCurrent(&player);
    PlayerBar::openPearlWindow() = [] {};
    SettingsManager::services().signOut = [] {};
    SaveSystem::SavePlayerAsync(player);
    // No frame has been stepped since the call, so the save is still in flight here. Without that
    // the rest would prove nothing.
    ASSERT_TRUE(SaveSystem::IsSaving());
    first.reset();  // its completion never runs

    EXPECT_FALSE(SaveSystem::IsSaving());
    EXPECT_FALSE(SaveSystem::SavePath());
    EXPECT_EQ(UiPlayer::Current(), nullptr);
    EXPECT_FALSE(PlayerBar::openPearlWindow());
    EXPECT_FALSE(SettingsManager::services().signOut);

    engine::TestHarness second;
    SaveSystem::Initialize(second.dataFolder());
    // The coins change only after the first save was started, so reading 321 back ties the stored
    // file to the second save.
    player.Coins = 321;
    engine::Task<void> save = SaveSystem::SavePlayerAsync(player);
    ASSERT_TRUE(startuptest::StepUntil(second, [&] { return save.IsDone(); }, 10));
    EXPECT_FALSE(SaveSystem::IsSaving());
    auto stored = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 321);
    engine::Log::SetQuiet(false);
}

}  // namespace
