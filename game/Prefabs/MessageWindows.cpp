// The message windows: a text with an error or info icon, and the two breeding boost notes.
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace {

// The common shell of the message windows, made without a parent. Callers put the visible pieces
// on `panel` and components such as MessageWindowParts on `root`, which is also what a template
// builder returns.
UiWindow Window(const char* name) {
    UiTheme::DefineTextStyles();
    return UiNode::Window({}, name, {170, 84}, UiTheme::kPanel, UiTheme::kWindowDim);
}

void OkButton(UiNode& panel) {
    panel.Child("BtnOk").Pos(0, -30).Size(40, 14).Image(UiTheme::kBtnGreen).Button().Label("OK", "Button");
}

// The text starts empty, and the icon is an exclamation mark until another sprite is set through
// `parts->icon`. Only the icon is bound; the text and the OK button are not.
GameObject* MessageWindow() {
    UiWindow w = Window("MessageWindow");
    auto* parts = w.root.go()->AddComponent<MessageWindowParts>();
    w.panel.Child("Text").Size(150, 34).Text("", "Body");
    w.panel.Child("imgSprite").Pos(0, 27).Size(14, 14).Image("Art/UI/Icons/ExclamationMark").Bind(parts->icon);
    OkButton(w.panel);
    return w.root.go();
}

// The sent note is complete as built and gets no MessageWindowParts. The received note needs a
// sender's name, so that branch adds the component to hold the name label.
GameObject* BoostMessage(bool sent) {
    UiWindow w = Window(sent ? "BreedingBoostSentMsg" : "BreedingBoostMsg");
    w.panel.Child("Icon").Pos(0, 32).Size(14, 14).Image("Art/UI/Icons/Breed");
    if (sent) {
        w.panel.Child("Text").Pos(0, 4).Size(150, 40).Text("Breeding boost sent!\nYour friend's fish will breed faster.", "Body");
    } else {
        // Starts in lower case because it continues the name on the line above: the label at 16
        // followed by this text reads as one sentence.
        w.panel.Child("Text").Pos(0, -2).Size(150, 30).Text("boosted your breeding!\nYour fish breed faster for a while.", "Body");
        w.panel.Child("PlayerName")
            .Pos(0, 16)
            .Size(150, 10)
            .Text("", "Name")
            .Bind(w.root.go()->AddComponent<MessageWindowParts>()->playerName);
    }
    OkButton(w.panel);
    return w.root.go();
}

}  // namespace

namespace Prefabs {

void RegisterMessageWindows() {
    Templates::Register("Prefabs/MessageWindow", MessageWindow);
    // Both boost notes come from one builder; the lambdas fix its flag because a registered
    // builder takes no arguments.
    Templates::Register("Prefabs/BreedingBoostMsg", [] { return BoostMessage(false); });
    Templates::Register("Prefabs/BreedingBoostSentMsg", [] { return BoostMessage(true); });
}

}  // namespace Prefabs
