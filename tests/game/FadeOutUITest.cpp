/*
 * Steps simulated time past a fader's idle wait and checks the alpha and input flags of canvas
 * groups tagged for fading. Tagged groups are created first and the fader after them; clicks and
 * two static hooks then decide whether they fade, return or stay. The expected values fit a
 * ten-second wait and a fade of about two seconds, so 12.5 idle seconds end at alpha 0.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "engine/ui/Ui.h"
#include "game/UI/Components/FadeOutUI.h"

using namespace engine;

namespace {

class FadeOutUITest : public ::testing::Test {
protected:
    void SetUp() override {
        TestHarness::Options o;
        o.frameTime = 0.1f;
        harness = std::make_unique<TestHarness>(o);
    }
    void TearDown() override {
        // The hooks are static and outlive the fixture, and one test installs a lambda that refers
        // to its own local variable, so both are cleared after each test.
        FadeOutUI::isFishPanelOpen() = nullptr;
        FadeOutUI::isDecoratorMode() = nullptr;
    }
    CanvasGroup* Tagged(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("FadeOut");
        return go->AddComponent<CanvasGroup>();
    }
    FadeOutUI* Fader() {
        FadeOutUI* f = GameObject::Create("Fader")->AddComponent<FadeOutUI>();
        harness->StepFrames(1);
        return f;
    }
    void Seconds(float s) { harness->StepSeconds(s); }
    std::unique_ptr<TestHarness> harness;
};

TEST_F(FadeOutUITest, IdleControlsFadeAndATapBringsThemBack) {
    CanvasGroup* nav = Tagged("Nav Bar");
    FadeOutUI* fader = Fader();
    Seconds(9);
    fader->OnClick();  // postpones the fade to second 19
    Seconds(9.5f);
    EXPECT_FLOAT_EQ(nav->alpha(), 1);
    // Second 20.05 is about one second into the fade that starts at 19, hence roughly half alpha.
    Seconds(1.55f);
    EXPECT_NEAR(nav->alpha(), 0.5f, 0.15f);
    EXPECT_TRUE(nav->blocksRaycasts);  // still tappable while fading
    fader->OnClick();
    EXPECT_FLOAT_EQ(nav->alpha(), 1);
    Seconds(12.5f);
    EXPECT_FLOAT_EQ(nav->alpha(), 0);
    EXPECT_FALSE(nav->interactable);
    EXPECT_FALSE(nav->blocksRaycasts);
}

TEST_F(FadeOutUITest, OpenFishPanelIgnoresTapsAndDecoratorModeKeepsTheBar) {
    CanvasGroup* nav = Tagged("Nav Bar");
    CanvasGroup* bar = Tagged("PlayerBar");
    bool decorator = true;
    FadeOutUI::isDecoratorMode() = [&] { return decorator; };
    FadeOutUI* fader = Fader();
    Seconds(12.5f);
    EXPECT_FLOAT_EQ(nav->alpha(), 0);
    EXPECT_FLOAT_EQ(bar->alpha(), 1);
    EXPECT_TRUE(bar->blocksRaycasts);

    // Installed only after the fade has finished: without it this tap would bring alpha back to 1.
    FadeOutUI::isFishPanelOpen() = [] { return true; };
    fader->OnClick();
    EXPECT_FLOAT_EQ(nav->alpha(), 0);
}

TEST_F(FadeOutUITest, NothingTaggedNothingFadesAndUntaggedGroupsAreReported) {
    GameObject* plain = GameObject::Create("Plain");
    plain->SetTag("FadeOut");
    // Capturing starts before the fader exists, because the warning is logged during its first
    // frame.
    LogCapture log;
    FadeOutUI* fader = Fader();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Plain"));
    EXPECT_TRUE(fader->fadeGroups.empty());
    CanvasGroup* untagged = GameObject::Create("Other")->AddComponent<CanvasGroup>();
    Seconds(13);
    EXPECT_FLOAT_EQ(untagged->alpha(), 1);
}

}  // namespace
