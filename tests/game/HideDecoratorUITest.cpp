// Decorator mode's hide button: each press through the pointer routing flips the decorator
// interface off and on.
#include "InterfaceTestSupport.h"
#include "game/UI/HideDecoratorUI.h"
#include "game/UI/UiBuild.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class HideDecoratorUITest : public InterfaceFixture {};

TEST_F(HideDecoratorUITest, EachPressFlipsTheDecoratorInterface) {
    GameObject* decoratorUI = uibuild::Fill("DecoratorUI", canvas);
    Button* button = uibuild::Button("BtnHideDecorator", canvas, "Art/UI/BtnsArrows/BtnBlue", "", {-140, -70}, {16, 16});
    auto* hide = button->gameObject()->AddComponent<HideDecoratorUI>();
    hide->decoratorUI = decoratorUI;
    Step();
    ASSERT_EQ(hide->toggleBtn.Get(), button);

    for (bool expected : {false, true, false}) {
        Tap(button->gameObject());
        EXPECT_EQ(decoratorUI->activeSelf(), expected);
    }
}

TEST_F(HideDecoratorUITest, WithoutAnInterfaceOrButtonNothingBreaks) {
    GameObject* go = uibuild::Rect("Loose", canvas, {0, 0}, {10, 10});
    auto* hide = go->AddComponent<HideDecoratorUI>();
    Step();
    EXPECT_FALSE(hide->toggleBtn);
    hide->ToggleUI();
}

}  // namespace
