// The process-wide slots a scene's screens provide are filled once the game has built that scene
// the way a player reaches it (the start road to the tank, then the fishing spot), and every slot
// is empty again once the engine has ended.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "StartupTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "engine/core/TestHarness.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Fish/FishInfo.h"
#include "game/Fishing/ReelInGame.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Scenes/GameScenes.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/Components/FadeOutUI.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIFunctions.h"

namespace {

using startuptest::StepUntil;

// Pairs a printable name with a test that runs only when filled() is called, so a list can be made
// at any time and still report the state at the moment of the check.
struct Slot {
    const char* name;
    std::function<bool()> filled;
};
// The lambda captures nothing, so expr must be reachable without locals or this. #expr turns the
// same text into the failure name, and the static_cast allows the explicit bool conversion that a
// std::function needs.
#define SLOT(expr)                                    \
    Slot {                                            \
#expr, [] { return static_cast<bool>(expr); } \
    }

// Filled by the start scene and the interface it builds; they stay for the whole run.
std::vector<Slot> StartSlots() {
    return {
        SLOT(PlayFabAuthManager::hooks().showLoadingScreen), SLOT(PlayFabAuthManager::hooks().player),
        SLOT(PlayFabAuthManager::hooks().showPearls),        SLOT(PlayFabAuthManager::hooks().updateAuthenticationUI),
        SLOT(PlayFabAuthManager::hooks().showInfo),          SLOT(SettingsManager::services().isFullyAuthenticated),
        SLOT(SettingsManager::services().signOut),           SLOT(SettingsManager::services().reloadSceneSkippingSave),
        SLOT(UIFunctions::onLoadingScreenRemoved()),         SLOT(PlayerBar::openPearlWindow())};
}

// Checked only while the tank scene is active and again after the engine has ended. The fishing
// step leaves them out, so nothing here says what they hold in that scene.
std::vector<Slot> TankSlots() {
    return {SLOT(TankManager::hooks().checkForBreedingBoosts),
            SLOT(TankManager::hooks().checkForGiftedFish),
            SLOT(TankManager::hooks().initializeRewardedAds),
            SLOT(TankManager::hooks().decoratorMode),
            SLOT(TankManager::hooks().attachBubble),
            SLOT(TankManager::hooks().currentRank),
            SLOT(GameManager::hooks().currentTankNumber),
            SLOT(GameManager::hooks().findFishObject),
            SLOT(GameManager::hooks().playSound),
            SLOT(FishInfo::panel().infoPaneOpen),
            SLOT(FishInfo::panel().lastCloseTime),
            SLOT(FishInfo::panel().openFishInfo),
            SLOT(FadeOutUI::isFishPanelOpen()),
            SLOT(FadeOutUI::isDecoratorMode())};
}

// Both slots must be set two frames after the fishing scene is loaded.
std::vector<Slot> FishingSlots() { return {SLOT(ReelInHooks::game()), SLOT(ReelInHooks::results())}; }

class SceneSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SecureStore::UseMemoryOnly(true);
    }
    // A failed ASSERT leaves the test before its own Disconnect and reset, so both are done here
    // as well, in the same order. After a full run the harness pointer is already null and
    // resetting it does nothing.
    void TearDown() override {
        backend.Disconnect();
        harness.reset();
        engine::Log::SetQuiet(false);
    }
    static void ExpectFilled(const std::vector<Slot>& slots, bool filled) {
        for (const Slot& s : slots) EXPECT_EQ(s.filled(), filled) << s.name;
    }

    startuptest::EmbeddedBackend backend;
    // Held by pointer so that the test can end the engine halfway and still read the slots
    // afterwards.
    std::unique_ptr<engine::TestHarness> harness;
};

TEST_F(SceneSlotsTest, EachScenesSlotsAreFilledWhenItIsBuiltAndAllAreEmptyOnceTheEngineEnds) {
    harness = std::make_unique<engine::TestHarness>();
    backend.Connect();
    GameScenes::RegisterAll();
    ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
    // Loading the start scene only begins the road to the tank. The wait ends when three things
    // hold in the same frame: the tank is active, the loading screen is down and no save is
    // running.
    ASSERT_TRUE(StepUntil(*harness, [] {
        return engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene && !LoadingScreen::IsShown() &&
               !SaveSystem::IsSaving();
    }));
    {
        SCOPED_TRACE("tank");
        ExpectFilled(StartSlots(), true);
        ExpectFilled(TankSlots(), true);
    }

    ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
    harness->StepFrames(2);
    {
        SCOPED_TRACE("fishing");
        // The start slots are checked a second time because they must survive the change from tank
        // to fishing.
        ExpectFilled(StartSlots(), true);
        ExpectFilled(FishingSlots(), true);
    }

    backend.Disconnect();
    harness.reset();
    SCOPED_TRACE("after the engine");
    // The lists are built again, but their checks read the same process-wide slots. One slot still
    // set fails the test under its own name, with the trace telling this pass from the two before
    // it.
    for (const auto& slots : {StartSlots(), TankSlots(), FishingSlots()}) ExpectFilled(slots, false);
}

}  // namespace
