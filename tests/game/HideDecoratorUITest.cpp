// Decorator mode's hide button: each press through the pointer routing flips the decorator
// interface off and on.
#include "InterfaceTestSupport.h"
#include "game/UI/HideDecoratorUI.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class HideDecoratorUITest : public InterfaceFixture {};

TEST_F(HideDecoratorUITest, EachPressFlipsTheDecoratorInterface) {
    GameObject* decoratorUI = UiNode(canvas).Child("DecoratorUI").Fill().go();
    Button* button = UiNode(canvas).Child("BtnHideDecorator").Pos(-140, -70).Size(16, 16).Image("Art/UI/BtnsArrows/BtnBlue").Button().Get<Button>();
    auto* hide = button->gameObject()->AddComponent<HideDecoratorUI>();
    hide->decoratorUI = decoratorUI;
    Step();
    // The test never assigns the button: the component has picked up the one on its own object by
    // the end of the first step.
    ASSERT_EQ(hide->toggleBtn.Get(), button);

    // The interface starts on, so three taps give off, on, off. A handler hooked up twice would
    // flip it twice per tap and fail at the first.
    for (bool expected : {false, true, false}) {
        Tap(button->gameObject());
        EXPECT_EQ(decoratorUI->activeSelf(), expected);
    }
}

TEST_F(HideDecoratorUITest, WithoutAnInterfaceOrButtonNothingBreaks) {
    GameObject* go = UiNode(canvas).Child("Loose").Pos(0, 0).Size(10, 10).go();
    auto* hide = go->AddComponent<HideDecoratorUI>();
    Step();
    EXPECT_FALSE(hide->toggleBtn);
    // Called directly, as there is no button to tap. The interface is unset too, and the test
    // passes if the call simply returns.
    hide->ToggleUI();
}

}  // namespace
