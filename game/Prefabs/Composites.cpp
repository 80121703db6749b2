/*
 * Builds buttons and a yes/no window from UiNode calls, returning nodes that callers go on to
 * place, bind and wire.
 */
#include "game/Prefabs/Composites.h"

#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

UiNode IconButton(const UiNode& parent, const std::string& name, const std::string& base, const std::string& icon,
                  float size, float iconSize, std::function<void()> onClick) {
    UiNode b = parent.Child(name);
    // No position is set here: callers chain Corner and Pos on the returned node. `onClick` may be
    // empty, as when the decoration shop binds the button instead.
    b.Size(size, size).Image("Art/UI/BtnsArrows/" + base).Button(std::move(onClick)).Icon("Art/UI/Icons/" + icon, iconSize);
    return b;
}

UiNode CloseButton(const UiNode& parent, float size, float iconSize, std::function<void()> onClick, const std::string& name) {
    UiNode b = parent.Child(name);
    b.Size(size, size).Image(UiTheme::kBtnRed).Button(std::move(onClick)).Icon("Art/UI/Icons/Close", iconSize);
    return b;
}

Confirmation BuildConfirmation(const UiNode& parent, const std::string& name, Vector2 panelSize, const std::string& question) {
    UiTheme::DefineTextStyles();
    Confirmation c;
    UiWindow w = UiNode::Window(parent, name, panelSize, UiTheme::kPanel, UiTheme::kWindowDim, "MainPanel");
    c.root = w.root;
    c.panel = w.panel.Taps();
    // Offsets run from the panel's centre, so a height of 60 puts the question at 30 - 16 = 14 and
    // both buttons at -30 + 12 = -18.
    const float top = panelSize.y / 2, bottom = -panelSize.y / 2;
    c.panel.Child("Text").Pos(0, top - 16).Size(panelSize.x - 10, 20).Text(question, "Large").Bind(c.question);
    c.panel.Child("BtnYes").Pos(-25, bottom + 12).Size(40, 13).Image(UiTheme::kBtnGreen).Button().Label("YES", "Button").Bind(c.yes);
    c.panel.Child("BtnNo").Pos(25, bottom + 12).Size(40, 13).Image(UiTheme::kBtnRed).Button().Label("NO", "Button").Bind(c.no);
    // The root is hidden, not just the panel, so the dim layer goes too.
    c.root.Active(false);
    return c;
}

}  // namespace Prefabs
