// The message-in-a-bottle window: hidden once it starts, its text set, and its close button's
// code-added handlers replaced while the scene's own binding stays.
#include "InterfaceTestSupport.h"
#include "game/UI/MessageInBottleWindow.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

// Builds the window by hand on the fixture's canvas, wires its text and button, then taps Close
// and compares the handlers that ran.
class MessageInBottleWindowTest : public InterfaceFixture {};

TEST_F(MessageInBottleWindowTest, HidesAtStartAndReplacesOnlyCodeAddedCloseHandlers) {
    GameObject* window = UiNode(canvas).Child("MessageInBottle").Fill().go();
    auto* w = window->AddComponent<MessageInBottleWindow>();
    w->messageText = UiNode(window).Child("Message").Pos(0, 10).Size(120, 30).Text("", "Body").Get<Text>();
    w->closeButton = UiNode(window).Child("BtnClose").Pos(0, -30).Size(40, 14).Image("Art/UI/BtnsArrows/BtnRed").Button().Label("Close", "Button").Get<Button>();
    std::vector<std::string> calls;
    // The persistent listener stands for the scene's binding and must survive
    // SetCloseButtonCallback; "old", added from code, must not.
    w->closeButton->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    w->closeButton->onClick.AddListener([&] { calls.push_back("old"); });
    Step();
    EXPECT_FALSE(window->activeSelf());

    w->SetMessage("Ahoy! A bottle washed up.");
    EXPECT_EQ(w->messageText->text(), "Ahoy! A bottle washed up.");
    w->SetCloseButtonCallback([&] { calls.push_back("new"); });
    // The window hid itself in its first frame, so it is shown again before its button can be
    // tapped.
    window->SetActive(true);
    Step();
    Tap(w->closeButton->gameObject());
    // The order counts too: the scene's handler runs before the new one.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new"}));
}

}  // namespace
