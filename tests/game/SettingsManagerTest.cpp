/*
 * Drives the settings window by taps and direct calls: the three-press save reset, the login and
 * sign-out buttons, the login request from outside the window, and the hiding of the other
 * controls while it is open. The fixture builds a small interface, hands its controls to
 * UIFunctions and replaces the account services with lambdas. Those lambdas work on the fixture's
 * authenticated flag and its list of reload requests, so the tests steer the login state and see
 * reloads without a backend or a real scene change.
 */
#include <string>

#include "InterfaceTestSupport.h"
#include "game/Prefabs/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIFunctions.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class SettingsManagerTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        authenticated = false;
        reloads.clear();
        // The services are filled by position: the login query, sign-out, then reload. Reload only
        // notes the scene name, so the window and the fixture stay alive for the checks after a
        // reset.
        SettingsManager::services() = {[this] { return authenticated; }, [this] { authenticated = false; },
                                     [this](const std::string& scene) { reloads.push_back(scene); }};
        tankUI = UiNode(canvas).Child("TankUI").Fill().go();
        UIFunctions::SceneControls controls;
        // Each name is paired with the address of the field it belongs to, and the loop writes the
        // new object through that address. A further control needs only another pair.
        for (auto [name, field] : {std::pair{"Btn Fishing", &controls.btnFishing},
                                   {"SpawnFood", &controls.btnFood},
                                   {"Nav Bar", &controls.navBar},
                                   {"BtnSettings", &controls.btnSettings},
                                   {"BtnCompletion", &controls.rankBtn}})
            *field = UiNode(tankUI).Child(name).Pos(0, 0).Size(10, 10).go();
        controls.blueScreen = UiNode(tankUI).Child("BlueScreen").Fill().go()->AddComponent<RawImage>();
        // Starts disabled so that enabling it can be put down to the opening of the window.
        controls.blueScreen->SetEnabled(false);
        Prefabs::BuildSettingsWindow(canvas);
        // The controls are handed over before FindControls runs, and both come after the settings
        // window has been built.
        UIFunctions::HandSceneControls(controls);
        UIFunctions::Instance()->FindControls();
        Step();
    }
    void TearDown() override {
        // The lambdas hold this fixture's pointer, so they are dropped before the base class takes
        // the rest down.
        SettingsManager::services() = {};
        InterfaceFixture::TearDown();
    }
    SettingsManager& settings() { return *SettingsManager::Instance(); }
    std::string DeleteText() { return settings().deleteSaveBtnText->text(); }
    void PressDelete() { Tap(settings().deleteSaveBtn->gameObject()); }

    bool authenticated = false;
    std::vector<std::string> reloads;
    GameObject* tankUI = nullptr;
};

TEST_F(SettingsManagerTest, ResetNeedsBothConfirmationsAndStartsAgainWhenReopened) {
    player.Coins = 999;
    // Marked as already done, so that IsFirstTime returning true at the end can come only from the
    // reset.
    player.FirstTimeActions.insert_or_assign("FirstTimeTank", false);
    settings().OpenSettings();
    Step();
    EXPECT_EQ(DeleteText(), "DELETE SAVE");
    PressDelete();
    EXPECT_EQ(DeleteText(), "ARE YOU SURE?");
    PressDelete();
    EXPECT_EQ(DeleteText(), "FINAL WARNING!");

    // Closed with two of three presses made. If the count were kept, the next press would already
    // wipe the save; instead the step must be back at 0.
    settings().CloseSettings();
    settings().OpenSettings();
    Step();
    EXPECT_EQ(DeleteText(), "DELETE SAVE");
    EXPECT_EQ(settings().deleteSaveConfirmationStep, 0);
    // Two presses after reopening reach the final warning again, and still nothing is reloaded and
    // the 999 coins are untouched. Only the third press resets.
    PressDelete();
    PressDelete();
    EXPECT_TRUE(reloads.empty());
    EXPECT_EQ(player.Coins, 999);

    PressDelete();
    Step(3);
    EXPECT_FALSE(settings().IsSettingsOpen());
    EXPECT_FALSE(settings().settingsPanel->activeSelf());
    // One reset must ask for one reload, of the scene that is already active.
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0], SceneManager::GetActiveScene().name);
    EXPECT_NE(player.Coins, 999);  // the new game's purse
    EXPECT_TRUE(UiPlayer::IsFirstTime("FirstTimeTank"));
}

TEST_F(SettingsManagerTest, AccountButtonsFollowTheLoginState) {
    settings().OpenSettings();
    EXPECT_TRUE(settings().loginBtn->gameObject()->activeSelf());
    EXPECT_EQ(settings().loginBtnText->text(), "Login");
    EXPECT_FALSE(settings().signOutBtn->gameObject()->activeSelf());

    authenticated = true;
    // Changing the flag alone tells the window nothing, so the test asks for the refresh itself.
    // After the tap on sign out below it does not, so that handler must refresh the buttons on its
    // own.
    settings().UpdateAuthenticationUI();
    EXPECT_FALSE(settings().loginBtn->gameObject()->activeSelf());
    EXPECT_TRUE(settings().signOutBtn->gameObject()->activeSelf());

    Step();
    Tap(settings().signOutBtn->gameObject());
    EXPECT_FALSE(authenticated);
    EXPECT_TRUE(settings().loginBtn->gameObject()->activeSelf());
}

TEST_F(SettingsManagerTest, LoginFromElsewhereForALoggedInPlayerOnlyTellsThem) {
    authenticated = true;
    settings().UpdateAuthenticationUI();
    // The same call has two outcomes: a logged-in player gets one message and the window stays
    // closed, while a guest gets the settings opened with the login panel showing.
    settings().OpenLoginPanelExternal();
    EXPECT_FALSE(settings().IsSettingsOpen());
    GameObject* messages = GameObject::Find("ErrorMessages");
    ASSERT_EQ(messages->transform()->childCount(), 1);
    EXPECT_EQ(messages->GetComponentInChildren<Text>(true)->text(), "You are already logged in");

    authenticated = false;
    settings().UpdateAuthenticationUI();
    settings().OpenLoginPanelExternal();
    EXPECT_TRUE(settings().IsSettingsOpen());
    EXPECT_TRUE(settings().loginPanel->activeSelf());
}

TEST_F(SettingsManagerTest, OpeningDimsAndHidesTheControlsAndClosingRestoresThem) {
    RawImage* blue = GameObject::Find("BlueScreen")->GetComponent<RawImage>();
    // Taken before the window opens, because the bar is hidden from then on and the test needs its
    // pointer to see it inactive.
    GameObject* bar = UIFunctions::Instance()->playerBar.Get();
    settings().OpenSettings();
    EXPECT_EQ(sounds().history().back().name, "open");
    EXPECT_TRUE(blue->enabled());
    EXPECT_FALSE(bar->activeSelf());
    // Find passes over inactive objects, so a null result here means hidden, and finding it again
    // after closing means shown.
    EXPECT_FALSE(GameObject::Find("Nav Bar"));
    EXPECT_TRUE(UIFunctions::Instance()->isUIWindowOpen());
    Step();
    Tap(settings().closeBtn->gameObject());
    EXPECT_EQ(sounds().history().back().name, "close");
    EXPECT_FALSE(blue->enabled());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(GameObject::Find("Nav Bar"));
    EXPECT_FALSE(UIFunctions::Instance()->isUIWindowOpen());
}

}  // namespace
