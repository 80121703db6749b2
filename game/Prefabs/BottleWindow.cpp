// The message in a bottle: a dimmer over the scene and, rising over it, a paper with the bottle
// beside the riddle and a close button.
#include "engine/render/SpriteAssets.h"
#include "engine/ui/UiBuilder.h"
#include "game/Breeding/BottleWindow.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/MessageInBottleWindow.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

// Builds the window hidden under the given parent and returns its root. The BottleWindow on the
// root gets the dimmer and the inner window, while the MessageInBottleWindow gets the paper,
// bottle, text and button it works with.
GameObject* BuildBottleWindow(GameObject* parent) {
    DefineTextStyles();
    UiNode root = UiNode(parent).Child("MessageInBottle").Fill();
    auto* bottle = root.go()->AddComponent<BottleWindow>();
    // Added before the paper's window, so it draws behind it. It starts inactive and with zero
    // alpha, so showing the dimmer takes both activating it and raising the alpha.
    UiNode fader = root.Child("BlueFader").Fill().Image().Color(Color(0.02f, 0.1f, 0.3f, 0)).Taps().Bind(bottle->blueFader);
    fader.Active(false);

    UiNode w = root.Child("MessageInBottleWindow").Size(190, 96);
    auto* window = w.go()->AddComponent<MessageInBottleWindow>();
    bottle->window = window;
    UiNode paper = w.Child("Paper").Fill().Image("Art/UI/Sliced/PanelWhite").Taps().Bind(window->paperImage);
    UiNode glass = paper.Child("Bottle").Pos(-70, 4).Size(32, 48).Image().Bind(window->bottleImage);
    // Uses the first frame as a still picture; with no frames loaded the image keeps no sprite and
    // the rest is built as usual.
    if (auto frames = SpriteAssets::LoadAll("Art/Fishing/MessageInBottle"); !frames.empty()) glass.Get<engine::Image>()->SetSprite(frames.front());
    paper.Child("Title").Pos(18, 32).Size(130, 10).Text("A MESSAGE IN A BOTTLE", "Name").Color(Color(0.1f, 0.2f, 0.4f, 1));
    paper.Child("MessageText").Pos(18, 2).Size(134, 44).Text("", "Large").Color(Color(0.12f, 0.14f, 0.25f, 1)).Bind(window->messageText);
    UiNode close = paper.Child("BtnClose").Pos(18, -34).Size(44, 14).Image(kBtnGreen).Button().Bind(window->closeButton);
    close.Child("Text").Fill().Text("OK", "Button");
    root.Active(false);
    return root.go();
}

}  // namespace Prefabs
