/*
 * Shows hints by key on the persistent interface, closes them by tapping their OK button, and
 * checks the panel, the backdrop behind it and what the player has on record. A key is recorded
 * when its hint is closed, not when it is shown, and several tests depend on that difference. The
 * last test builds a bare manager of its own instead.
 */
#include <string>

#include "InterfaceTestSupport.h"
#include "engine/core/Log.h"
#include "game/UI/HintManager.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class HintManagerTest : public InterfaceFixture {
protected:
    // Valid only after the fixture has built the interface, since the instance is dereferenced
    // unchecked.
    HintManager& hints() { return *HintManager::Instance(); }
    GameObject* Panel(const std::string& key) { return uitestgame::FindChild(hints().gameObject(), "Hints/" + key); }
    GameObject* Fader() { return uitestgame::FindChild(hints().gameObject(), "BgFader"); }
    // The tap goes through the pointer routing, so the hint must be on show and a frame stepped
    // before this is called.
    void PressOk(const std::string& key) {
        GameObject* ok = uitestgame::FindChild(Panel(key), "BtnOk");
        Tap(ok);
    }
};

TEST_F(HintManagerTest, ClosingRecordsFirstTimeKeysOnly) {
    struct Case {
        const char* key;
        bool recorded;
    };
    // The last key lacks the "FirstTime" prefix: its hint opens and closes like the others, but
    // the player still counts as not having seen it.
    for (const Case& c : {Case{"FirstTimeTank", true}, Case{"FirstTimeShop", true}, Case{"FinalHint", false}}) {
        LogCapture log;
        ASSERT_TRUE(hints().ShowHint(c.key)) << c.key;
        Step();
        EXPECT_TRUE(Panel(c.key)->activeSelf());
        EXPECT_TRUE(Fader()->activeSelf());
        PressOk(c.key);
        EXPECT_FALSE(Panel(c.key)->activeSelf());
        EXPECT_FALSE(Fader()->activeSelf());
        EXPECT_EQ(UiPlayer::IsFirstTime(c.key), !c.recorded) << c.key;
        EXPECT_EQ(log.Contains(LogLevel::Info, std::string("Marked hint '") + c.key + "' as completed"), c.recorded);
    }
}

TEST_F(HintManagerTest, AHintShowsOncePerKey) {
    EXPECT_TRUE(hints().ShowHintIfFirstTime("FirstTimeFeeding1"));
    Step();
    PressOk("FirstTimeFeeding1");
    // The refused call must also leave the panel and the backdrop off, or the screen would stay
    // dimmed with nothing to close.
    EXPECT_FALSE(hints().ShowHintIfFirstTime("FirstTimeFeeding1"));
    EXPECT_FALSE(Panel("FirstTimeFeeding1")->activeSelf());
    EXPECT_FALSE(Fader()->activeSelf());
    // Other keys are unaffected.
    EXPECT_TRUE(hints().ShowHintIfFirstTime("FirstTimeFeeding2"));
}

TEST_F(HintManagerTest, ActionRunsAfterTheCloseOncePerClick) {
    int ran = 0;
    bool closedFirst = false;
    ASSERT_TRUE(hints().ShowHint("FirstTimeShop", [&] {
        ++ran;
        // Looked at inside the action, because after the tap the panel is closed and the key
        // recorded whichever came first.
        closedFirst = !Panel("FirstTimeShop")->activeSelf() && !UiPlayer::IsFirstTime("FirstTimeShop");
    }));
    Step();
    PressOk("FirstTimeShop");
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(closedFirst);
    EXPECT_FALSE(Fader()->activeSelf());
}

TEST_F(HintManagerTest, ASecondHintReplacesTheFirstWithoutRecordingIt) {
    hints().ShowHint("FirstTimeTank");
    hints().ShowHint("FirstTimeShop");
    EXPECT_FALSE(Panel("FirstTimeTank")->activeSelf());
    EXPECT_TRUE(Panel("FirstTimeShop")->activeSelf());
    // Being replaced is not being closed by the player, so the first hint can still be shown
    // later.
    EXPECT_TRUE(UiPlayer::IsFirstTime("FirstTimeTank"));
}

TEST_F(HintManagerTest, MissingPanelWarnsAndLeavesNoBackdrop) {
    // A real hint is opened first, so the failed call has something to clear away: both its panel
    // and the backdrop must go.
    hints().ShowHint("FirstTimeTank");
    LogCapture log;
    EXPECT_FALSE(hints().ShowHint("FirstTimeNoSuchScreen"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hint with key 'FirstTimeNoSuchScreen' not found in HintManager"));
    EXPECT_FALSE(Fader()->activeSelf());
    EXPECT_FALSE(Panel("FirstTimeTank")->activeSelf());
}

TEST_F(HintManagerTest, WithoutAPlayerNothingIsRecorded) {
    UiPlayer::SetCurrent(nullptr);
    hints().ShowHint("FirstTimeTank");
    Step();
    PressOk("FirstTimeTank");
    // The first-time check reads the current player, so the player is put back before asking. The
    // hint itself must close even without one.
    UiPlayer::SetCurrent(&player);
    EXPECT_TRUE(UiPlayer::IsFirstTime("FirstTimeTank"));
    EXPECT_FALSE(Fader()->activeSelf());
}

TEST(HintManagerSetupTest, APanelWithoutAnOkButtonIsReported) {
    TestHarness harness;
    auto* manager = GameObject::Create("HintManager")->AddComponent<HintManager>();
    // The panel is an empty object with no child to serve as OK. The warning names it by its
    // object name.
    manager->panels.push_back({GameObject::Create("FirstTimeA", manager->transform()), {}});
    LogCapture log;
    manager->SetupHintButtons();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hint 'FirstTimeA' does not have an OK button"));
}

}  // namespace
