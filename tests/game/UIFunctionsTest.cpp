/*
 * Drives the interface's message windows, scene controls, saving and loading indicators and bubble
 * transition through the one UIFunctions instance, and checks what the player would see and hear.
 * Messages pile up as children of one object, and tapping OK closes a window and runs its action.
 * Controls reach UIFunctions in two steps: a scene hands them over, then they are picked up, and
 * from there the toggles act on them. The loading screen is closed behind a bubble transition, so
 * those tests step time between the checks.
 */
#include <string>
#include <vector>

#include "InterfaceTestSupport.h"
#include "engine/render/SpriteAssets.h"
#include "engine/core/Templates.h"
#include "game/UI/BubbleTransition.h"
#include "game/UI/UiWindows.h"
#include "engine/core/SceneManager.h"
#include "game/UI/UIFunctions.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class UIFunctionsTest : public InterfaceFixture {
protected:
    // Open windows in sibling order, so back() is the newest. A closed window may remain a child
    // until its destruction is carried out; skipping those lets a test check right after a tap.
    std::vector<GameObject*> Windows() {
        std::vector<GameObject*> out;
        for (Transform* t : GameObject::Find("ErrorMessages")->transform()->children())
            if (!t->gameObject()->IsPendingDestroy()) out.push_back(t->gameObject());
        return out;
    }
    // Passing true includes inactive children, so the text is found even if part of the window is
    // hidden.
    static std::string MessageOf(GameObject* window) { return window->GetComponentInChildren<Text>(true)->text(); }
    static Sprite* IconOf(GameObject* window) {
        return uitestgame::FindChild(window, "Panel/imgSprite")->GetComponent<Image>()->sprite().get();
    }
};

TEST_F(UIFunctionsTest, MessageShowsTextIconAndSoundAndRunsItsActionAfterOk) {
    UIFunctions* ui = UIFunctions::Instance();
    ASSERT_NE(ui, nullptr);
    int ran = 0;
    ui->ShowMessage("Not enough coins!\nSell a fish first.", [&] { ++ran; }, true, 5);
    Step();
    auto windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(MessageOf(windows[0]), "Not enough coins!\nSell a fish first.");
    EXPECT_EQ(windows[0]->GetComponentInChildren<Text>(true)->fontSize(), 5);
    // Comparing pointers works only because loading the same path again gives the same sprite.
    EXPECT_EQ(IconOf(windows[0]), SpriteAssets::Load("Art/UI/Icons/ExclamationMark").get());
    EXPECT_EQ(sounds().history().back().name, "error");
    // The action waits for OK; showing the window must not run it.
    EXPECT_EQ(ran, 0);

    Tap(uitestgame::FindChild(windows[0], "Panel/BtnOk"));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(sounds().history().back().name, "click1");
    EXPECT_TRUE(Windows().empty());
}

TEST_F(UIFunctionsTest, StyleFollowsTheKindOfMessage) {
    struct Case {
        bool isError;
        int fontSize;
        const char* icon;
        const char* sound;
    };
    const Case cases[] = {
        {true, 5, "Art/UI/Icons/ExclamationMark", "error"},
        {false, 4, "Art/UI/Icons/Info", "bitealert"},
    };
    // No window is closed between the cases, so they pile up and each check has to look at the
    // newest.
    for (const Case& c : cases) {
        UIFunctions::Instance()->ShowMessage("Hello", c.isError, c.fontSize);
        GameObject* w = Windows().back();
        EXPECT_EQ(w->GetComponentInChildren<Text>(true)->fontSize(), c.fontSize);
        EXPECT_EQ(IconOf(w), SpriteAssets::Load(c.icon).get()) << c.icon;
        EXPECT_EQ(sounds().history().back().name, c.sound);
    }
    // Only a text: the error style.
    UIFunctions::Instance()->ShowMessage("Oops");
    EXPECT_EQ(IconOf(Windows().back()), SpriteAssets::Load("Art/UI/Icons/ExclamationMark").get());
    EXPECT_EQ(Windows().back()->GetComponentInChildren<Text>(true)->fontSize(), 5);
}

TEST_F(UIFunctionsTest, OkOnTheTopWindowClosesOnlyThatOneAndRunsOnlyItsAction) {
    std::vector<int> ran;
    // The index is captured by value, so each window's action records its own number; by
    // reference, all three would refer to a loop variable that is gone by the time of the tap.
    for (int i = 0; i < 3; ++i) UIFunctions::Instance()->ShowMessage("m" + std::to_string(i), [&ran, i] { ran.push_back(i); });
    Step();
    ASSERT_EQ(Windows().size(), 3u);
    Tap(uitestgame::FindChild(Windows().back(), "Panel/BtnOk"));
    // The top window is the last one made, m2, so only 2 is recorded and the two below keep their
    // order.
    EXPECT_EQ(ran, std::vector<int>{2});
    auto left = Windows();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(MessageOf(left[0]), "m0");
    EXPECT_EQ(MessageOf(left[1]), "m1");
}

TEST_F(UIFunctionsTest, FriendVisitHidesEverythingButTheFeederAndControlsToggleTogether) {
    GameObject* root = UiNode(canvas).Child("TankUI").Fill().go();
    std::vector<GameObject*> controls;
    // The order matters: the controls are handed over by index below.
    for (const char* name : {"Btn Fishing", "SpawnFood", "Nav Bar", "BtnSettings", "BtnCompletion"})
        controls.push_back(UiNode(root).Child(name).Pos(0, 0).Size(10, 10).go());
    UIFunctions::SceneControls handed;
    handed.btnFishing = controls[0];
    handed.btnFood = controls[1];
    handed.navBar = controls[2];
    handed.btnSettings = controls[3];
    handed.rankBtn = controls[4];
    UIFunctions* ui = UIFunctions::Instance();
    UIFunctions::HandSceneControls(handed);
    // Handing over only stores the controls; this call makes the instance take them up.
    ui->FindControls();
    GameObject* bar = ui->playerBar.Get();
    ASSERT_NE(bar, nullptr);

    ui->HideFriendUIElements();
    // A visitor may still feed the fish, so SpawnFood is the one control left active. The player
    // bar is hidden with the rest.
    for (GameObject* c : controls) EXPECT_EQ(c->activeSelf(), c->name() == "SpawnFood") << c->name();
    EXPECT_FALSE(bar->activeSelf());
    ui->ShowFriendUIElements();
    EXPECT_TRUE(bar->activeSelf());

    // Unlike the friend visit, this switches all five controls, the feeder included, and leaves
    // the player bar alone.
    ui->ToggleUI(false);
    for (GameObject* c : controls) EXPECT_FALSE(c->activeSelf()) << c->name();
    EXPECT_TRUE(bar->activeSelf());
    ui->ToggleUI(true);
    for (GameObject* c : controls) EXPECT_TRUE(c->activeSelf()) << c->name();

    // No backdrop in this scene: nothing to switch and nothing breaks.
    ui->ToggleBlueScreen(true);
    RawImage* blue = UiNode(root).Child("BlueScreen").Fill().go()->AddComponent<RawImage>();
    handed.blueScreen = blue;
    // The whole set is handed again with the backdrop added, since the instance does not see a
    // change to this local copy by itself.
    UIFunctions::HandSceneControls(handed);
    ui->FindControls();
    ui->ToggleBlueScreen(false);
    // Only the image component is switched off; its object stays active.
    EXPECT_FALSE(blue->enabled());
    EXPECT_TRUE(blue->gameObject()->activeSelf());
}

TEST_F(UIFunctionsTest, SenderNamesShowLiterally) {
    UIFunctions::Instance()->ShowBreedingBoostMessage("<color=red>Bob</color>");
    GameObject* w = Windows().back();
    Text* name = uitestgame::FindChild(w, "Panel/PlayerName")->GetComponent<Text>();
    // Stripping takes out real markup. Had the name been inserted as it is, its tags would count
    // as markup and only "Bob" would be left; the full text survives only if the tags were made
    // literal.
    EXPECT_EQ(engine::StripRichText(name->text()), "<color=red>Bob</color>");
    // This message hides the player bar while it is open, and OK must bring it back.
    EXPECT_FALSE(UIFunctions::Instance()->playerBar->activeSelf());
    Tap(uitestgame::FindChild(w, "Panel/BtnOk"));
    EXPECT_TRUE(UIFunctions::Instance()->playerBar->activeSelf());
    EXPECT_TRUE(Windows().empty());
}

TEST_F(UIFunctionsTest, SavingIndicatorComesAndGoesWithItsLogLines) {
    LogCapture log;
    UIFunctions* ui = UIFunctions::Instance();
    ui->ShowSavingIndicator();
    ASSERT_TRUE(ui->savingIndicator);
    // A reference of the test's own tells whether the object itself is destroyed, not just whether
    // the field was cleared.
    Ref<GameObject> shown = ui->savingIndicator;
    ui->HideSavingIndicator();
    // Destruction may wait for the end of the frame, so one step passes before the check.
    Step();
    EXPECT_FALSE(shown);
    ui->ShowSaveError();
    ui->ShowSavedConfirmation();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Hiding saving indicator"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Showing save error"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Showing saved confirmation"));
}

TEST_F(UIFunctionsTest, LoadingScreenIsShownOnceAndClosesBehindOneReveal) {
    // A bare canvas stands in for the loading screen, so the test depends on no real layout.
    Templates::Register("Prefabs/LoadingScreen", [] { return UiNode::Canvas("LoadingScreen", 1000).go(); });
    UIFunctions* ui = UIFunctions::Instance();
    int removed = 0;
    // The callback is shared by the process and refers to a local of this test, so it must be
    // cleared at the end; a later call would otherwise write to a variable that no longer exists.
    UIFunctions::onLoadingScreenRemoved() = [&] { ++removed; };
    ui->HideLoadingScreen();  // none shown: nothing
    EXPECT_FALSE(ui->isTransitioning);
    ui->ShowLoadingScreen();
    GameObject* first = ui->activeLoadingScreen.Get();
    ui->ShowLoadingScreen();
    EXPECT_EQ(ui->activeLoadingScreen.Get(), first);

    ui->HideLoadingScreen();
    // The second call comes while the first is still closing the screen and must not start another
    // transition.
    ui->HideLoadingScreen();
    EXPECT_EQ(FindObjectsOfType<BubbleTransition>().size(), 1u);
    harness->StepSeconds(0.35f);
    // After 0.35 seconds the screen is gone and the flag is down, though the bubbles may still be
    // leaving; they are only required to be gone after 1.35 seconds in all.
    EXPECT_FALSE(ui->activeLoadingScreen);
    EXPECT_FALSE(ui->isTransitioning);
    EXPECT_EQ(removed, 1);
    harness->StepSeconds(1.0f);
    EXPECT_TRUE(FindObjectsOfType<BubbleTransition>().empty());
    UIFunctions::onLoadingScreenRemoved() = nullptr;
}

}  // namespace

namespace {

TEST_F(UIFunctionsTest, BubbleTransitionRunsItsChangeOnceCoveredThenEnds) {
    GameObject* go = Instantiate("Prefabs/BubbleTransition");
    ASSERT_TRUE(go);
    auto* bubbles = go->GetComponent<BubbleTransition>();
    int covered = 0, completed = 0, spawnedWhenCovered = 0;
    bubbles->StartTransition(
        [&] {
            ++covered;
            // Read inside the callback, because the number must be complete at the moment of the
            // change and not merely by the end.
            spawnedWhenCovered = bubbles->bubblesSpawned();
        },
        [&] { ++completed; });
    // Had this call been accepted or queued, its callback would raise covered to 2; the last check
    // still finds 1.
    bubbles->StartTransition([&] { ++covered; });  // refused while one runs
    Step();
    EXPECT_EQ(covered, 0);
    // The change has run by half a second, but completion comes later, by 1.1 seconds in all, when
    // the transition object is gone too.
    harness->StepSeconds(0.5f);
    EXPECT_EQ(covered, 1);
    // Covered means every bubble is out.
    EXPECT_EQ(spawnedWhenCovered, bubbles->numberOfBubbles);
    EXPECT_EQ(completed, 0);
    harness->StepSeconds(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(FindObjectsOfType<BubbleTransition>().empty());
}

TEST_F(UIFunctionsTest, AWindowIsOpenWhileAnyRegisteredWindowSaysSo) {
    bool a = false, b = false;
    GameObject* first = GameObject::Create("WindowA");
    GameObject* second = GameObject::Create("WindowB");
    // The conditions capture the flags by reference, so setting a flag is enough to open or close
    // a window.
    UiWindows::Register(first->AddComponent<RectTransform>(), [&] { return a; });
    UiWindows::Register(second->AddComponent<RectTransform>(), [&] { return b; });
    UIFunctions* ui = UIFunctions::Instance();
    EXPECT_FALSE(ui->isUIWindowOpen());
    b = true;
    EXPECT_TRUE(ui->isUIWindowOpen());
    // A window that is gone is no longer asked.
    DestroyImmediate(second);
    // The flag b is still true here, so a false answer shows that the destroyed window's condition
    // is no longer counted. The same holds for a at the end.
    EXPECT_FALSE(ui->isUIWindowOpen());
    a = true;
    EXPECT_TRUE(ui->isUIWindowOpen());
    DestroyImmediate(first);
    EXPECT_FALSE(ui->isUIWindowOpen());
}

}  // namespace

namespace {

TEST_F(UIFunctionsTest, ASceneHandsItsControlsAndOneThatHandsNoneHasNone) {
    // The handed controls need no particular names.
    SceneManager::Register("HandingScene", [] {
        UiNode screen = UiNode::Canvas("HomeCanvas", 0);
        UIFunctions::SceneControls c;
        // Bind fills the field of the set with the object just made, so a control is known by its
        // field and not by its name.
        screen.Child("Fish!").Size(10, 10).Bind(c.btnFishing);
        screen.Child("Options").Size(10, 10).Bind(c.btnSettings);
        screen.Child("Backdrop").Fill().Add<RawImage>().Bind(c.blueScreen);
        // Named as a lookup would find it, but not handed: not one of the controls.
        UiNode(screen.go()).Child("Btn Fishing").Size(10, 10);
        UIFunctions::HandSceneControls(std::move(c));
    });
    SceneManager::Register("NamingScene", [] {
        UiNode screen = UiNode::Canvas("HomeCanvas", 0);
        screen.Child("Btn Fishing").Size(10, 10);
    });
    ASSERT_TRUE(harness->LoadScene("HandingScene"));
    // The same pointer is used after the second scene loads, so the instance has to outlive a
    // scene change.
    UIFunctions* ui = UIFunctions::Instance();
    GameObject* fishing = GameObject::Find("Fish!");
    GameObject* decoy = GameObject::Find("Btn Fishing");
    GameObject* options = GameObject::Find("Options");
    ASSERT_TRUE(fishing && decoy && options);
    // The test never calls FindControls here: loading the scene has to be enough for the handed
    // controls to be taken up.
    EXPECT_EQ(ui->btnFishing.Get(), fishing);
    ui->ToggleUI(false);
    EXPECT_FALSE(fishing->activeSelf());
    EXPECT_FALSE(options->activeSelf());
    // The decoy carries the expected name but was not handed over, so toggling must pass it by.
    EXPECT_TRUE(decoy->activeSelf());
    ui->ToggleBlueScreen(true);
    EXPECT_TRUE(ui->blueScreen->enabled());
    ui->ToggleUI(true);

    ASSERT_TRUE(harness->LoadScene("NamingScene"));
    // The new scene has an object of this name but hands nothing over, so the fields must be
    // empty: neither filled by name nor kept from the scene before.
    EXPECT_FALSE(ui->btnFishing);
    EXPECT_FALSE(ui->btnSettings);
}

}  // namespace
