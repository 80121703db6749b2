// Scene switching with its save, the tank scene's game manager and the sequence host.

#include <gtest/gtest.h>

#include "PlayerTestWorld.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/SceneTransitionManager.h"

using playertest::World;

namespace {

// The tank builder adds GameManager before Level and BackgroundTank exist, so the manager can find
// them only at some point after its own creation. Fish is a child of Level, which is what lets
// ToggleFish be tested through the level.
void RegisterScenes() {
    engine::SceneManager::Register("SwitchTestTank", [] {
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* level = engine::GameObject::Create("Level");
        engine::GameObject::Create("Fish", level->transform());
        engine::GameObject::Create("BackgroundTank");
    });
    // The scene that the fishing button leads to, so it must be registered under exactly this
    // name.
    engine::SceneManager::Register("LocationSelect", [] { engine::GameObject::Create("Locations"); });
    engine::SceneManager::Register("SwitchTestBare", [] { engine::GameObject::Create("Bare"); });
}

class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScenes();
        switcher_ = engine::GameObject::Create("Switcher")->AddComponent<SceneTransitionManager>();
        // Without this the switcher would go with the first scene that is left, and switcher_
        // would dangle while the tests still compare Instance() with it.
        engine::DontDestroyOnLoad(switcher_->gameObject());
    }
    // The hooks are static and outlive a test, while the lambdas set in the tests capture locals
    // by reference. Clearing them keeps a later test from calling into a finished one.
    void TearDown() override { GameManager::hooks() = {}; }
    World w_;
    SceneTransitionManager* switcher_ = nullptr;
};

}  // namespace

TEST_F(SceneTransitionTest, SwitchingSavesUnlessToldNot) {
    struct Case {
        const char* scene;
        bool skipSave;
        bool loads, saves;
        const char* error;
    };
    // A plain switch loads and saves, one with skipSave loads without saving, and an empty name
    // does neither. The last row passes skipSave as false, so the missing save there comes from
    // the refusal and not from the flag.
    const Case cases[] = {
        {"SwitchTestBare", false, true, true, nullptr},
        {"LocationSelect", true, true, false, nullptr},
        {"", false, false, false, "Scene name cannot be null or empty!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(w_.harness.LoadScene("SwitchTestTank"));
        // TakeSave reports a save and forgets it. This call throws away whatever loading the tank
        // scene left behind, so that the next one tells of the switch alone.
        w_.TakeSave();
        engine::LogCapture log;
        SceneTransitionManager::Instance()->SwitchScene(c.scene, c.skipSave);
        // Read once into a variable, as a second call would find the record already cleared.
        const bool saved = w_.TakeSave();
        EXPECT_EQ(saved, c.saves);
        // A refused switch must leave the starting scene active, so the expected name falls back
        // to the tank.
        EXPECT_EQ(w_.harness.engine().activeSceneName(), c.loads ? c.scene : "SwitchTestTank");
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        }
        EXPECT_EQ(Player::Instance(), w_.player);  // the persistent services stay
        EXPECT_EQ(SceneTransitionManager::Instance(), switcher_);
    }
}

TEST_F(SceneTransitionTest, GameManagerFindsItsSceneAndLeavesForFishing) {
    ASSERT_TRUE(w_.harness.LoadScene("SwitchTestTank"));
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->GetLevel(), nullptr);
    EXPECT_EQ(gm->GetLevel()->name(), "Level");

    // Fish lookups: only owned ids are searched for.
    std::vector<std::string> searched;
    auto* fishObject = engine::GameObject::Find("Fish");
    // Writing down each id that arrives shows which lookups got as far as the scene search,
    // something the returned pointers alone can't tell: an unowned fish and an owned but absent
    // one both give null.
    GameManager::hooks().findFishObject = [&](const std::string& uid) {
        searched.push_back(uid);
        return uid == "here" ? fishObject : nullptr;
    };
    w_.player->OwnedFish.emplace("here", Config::OwnedFishData());
    w_.player->OwnedFish.emplace("elsewhere", Config::OwnedFishData(1, 1, "KoiRed", "k", "", "", "", false));
    engine::LogCapture log;
    // "here" is owned and found. "elsewhere" is owned, so it is searched for, but the hook returns
    // null. "stranger" is not owned and the empty id is refused with a warning, so neither reaches
    // the hook and searched ends with two entries.
    EXPECT_EQ(gm->FindFishByUID("here"), fishObject);
    EXPECT_EQ(gm->FindFishByUID("elsewhere"), nullptr);
    EXPECT_EQ(gm->FindFishByUID("stranger"), nullptr);
    EXPECT_EQ(gm->FindFishByUID(""), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Fish UID cannot be null or empty!"));
    EXPECT_EQ(searched, (std::vector<std::string>{"here", "elsewhere"}));

    gm->ToggleFish(false);
    EXPECT_FALSE(fishObject->activeSelf());
    gm->ToggleFish(true);
    EXPECT_TRUE(fishObject->activeSelf());

    std::vector<std::string> sounds;
    // The number the hook gives must come back from PlayerPrefs as 3 after the button press. The
    // default of -1 in that read makes a key that was never written show up as a failure.
    GameManager::hooks().currentTankNumber = [] { return 3; };
    GameManager::hooks().playSound = [&](const std::string& clip, float, float) { sounds.push_back(clip); };
    w_.TakeSave();
    gm->FishingButtonPressed();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastTankNumber", -1), 3);
    EXPECT_TRUE(w_.TakeSave());
    EXPECT_EQ(w_.harness.engine().activeSceneName(), "LocationSelect");
    EXPECT_EQ(sounds, (std::vector<std::string>{"open"}));
    // GameManager is not kept across loads as the switcher is, so gm must not be used after the
    // button press.
    EXPECT_EQ(GameManager::Instance(), nullptr);  // gone with its scene
}

TEST_F(SceneTransitionTest, BackgroundAndQuitSaveOnlyInTheTankScene) {
    struct Case {
        const char* scene;
        bool saves;
    };
    // The two scenes differ in whether a GameManager lives in them, and the save and its log line
    // must appear together or not at all.
    for (const Case c : {Case{"SwitchTestTank", true}, Case{"SwitchTestBare", false}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(w_.harness.LoadScene(c.scene));
        w_.TakeSave();
        engine::LogCapture log;
        w_.harness.engine().SendApplicationPause(true);
        EXPECT_EQ(w_.TakeSave(), c.saves);
        EXPECT_EQ(log.Contains("Application going to background, saving data"), c.saves);
        // Coming back to the foreground must not save, in either scene. The save from going to the
        // background was already taken above, so it can't be mistaken for a new one.
        w_.harness.engine().SendApplicationPause(false);
        EXPECT_FALSE(w_.TakeSave());
    }
    // The loop ends in the bare scene, so the tank is loaded again to give the quit a GameManager
    // that saves.
    ASSERT_TRUE(w_.harness.LoadScene("SwitchTestTank"));
    w_.TakeSave();
    engine::LogCapture log;
    w_.harness.engine().Quit();
    EXPECT_TRUE(w_.TakeSave());
    EXPECT_TRUE(log.Contains("Application ending after "));
}

TEST_F(SceneTransitionTest, SequenceHostIsMadeOnFirstUseAndKept) {
    SequenceHost* host = SequenceHost::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "SequenceHost");
    EXPECT_EQ(SequenceHost::Instance(), host);
    // Nothing here marks the host to be kept, so the same pointer after a scene load shows that it
    // arranges its own survival.
    ASSERT_TRUE(w_.harness.LoadScene("SwitchTestBare"));
    EXPECT_EQ(SequenceHost::Instance(), host);
}

namespace {

TEST_F(SceneTransitionTest, GameManagerTakesTheLevelItsSceneHandsIt) {
    engine::SceneManager::Register("SwitchTestHandedTank", [] {
        auto* level = engine::GameObject::Create("TankLevel");
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The field is set only after AddComponent has returned, so the manager must not settle on
        // a level while it is being added.
        gm->levelContainer = level;
        // Named as a lookup would find it, but not the one handed.
        engine::GameObject::Create("Level");
    });
    // Opened before the load because the messages are written while the scene comes up.
    engine::LogCapture log;
    ASSERT_TRUE(w_.harness.LoadScene("SwitchTestHandedTank"));
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->GetLevel()->name(), "TankLevel");
    EXPECT_FALSE(log.Contains("Level container not found"));
    // This scene has no BackgroundTank, so the warning must appear. It also shows that the capture
    // was recording, which gives the absence of the level message its meaning.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Background tank not found in scene!"));
}

}  // namespace
