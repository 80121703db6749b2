// The message-in-a-bottle window: hidden once it starts, its text set, and its close button's
// code-added handlers replaced while the scene's own binding stays.
#include "InterfaceTestSupport.h"
#include "game/UI/MessageInBottleWindow.h"
#include "game/UI/UiBuild.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class MessageInBottleWindowTest : public InterfaceFixture {};

TEST_F(MessageInBottleWindowTest, HidesAtStartAndReplacesOnlyCodeAddedCloseHandlers) {
    GameObject* window = uibuild::Fill("MessageInBottle", canvas);
    auto* w = window->AddComponent<MessageInBottleWindow>();
    w->messageText = uibuild::Text("Message", window, "", 5, {0, 10}, {120, 30});
    w->closeButton = uibuild::Button("BtnClose", window, "Art/UI/BtnsArrows/BtnRed", "Close", {0, -30}, {40, 14});
    std::vector<std::string> calls;
    w->closeButton->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    w->closeButton->onClick.AddListener([&] { calls.push_back("old"); });
    Step();
    EXPECT_FALSE(window->activeSelf());

    w->SetMessage("Ahoy! A bottle washed up.");
    EXPECT_EQ(w->messageText->text(), "Ahoy! A bottle washed up.");
    w->SetCloseButtonCallback([&] { calls.push_back("new"); });
    window->SetActive(true);
    Step();
    Tap(w->closeButton->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new"}));
}

}  // namespace
