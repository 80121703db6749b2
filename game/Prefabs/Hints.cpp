// The one-time hint panels over their dimmer.
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/HintManager.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

// Makes one hidden panel for each hint, in the order given, and stores its Refs in the manager.
// With no hints, only the manager and its hidden dimmer are built.
GameObject* BuildHints(GameObject* parent, const std::vector<HintText>& hints) {
    UiTheme::DefineTextStyles();
    UiNode root = UiNode(parent).Child("HintManager").Fill();
    auto* manager = root.go()->AddComponent<HintManager>();
    root.Child("BgFader").Fill().Image().Color(UiTheme::kHintDim).Taps().Active(false).Bind(manager->fader);
    UiNode list = root.Child("Hints").Fill();
    for (const HintText& h : hints) {
        // The hint's key becomes the panel's node name.
        UiNode panel = list.Child(h.key).Size(170, 84).Image(UiTheme::kPanel).Taps();
        panel.Child("Title").Pos(0, 30).Size(150, 12).Text(h.title, "Title");
        panel.Child("Body").Pos(0, 2).Size(150, 40).Text(h.body, "Large");
        // A fresh one for each hint, because it is moved into the manager's list at the end of the
        // round.
        HintManager::Panel bound;
        panel.Bind(bound.hint);
        panel.Child("BtnOk")
            .Pos(0, -30)
            .Size(40, 14)
            .Image(UiTheme::kBtnGreen)
            .Button()
            .Label("OK", "Button")
            .Bind(bound.ok);
        panel.Active(false);
        manager->panels.push_back(std::move(bound));
    }
    // Called after the loop, when every panel and its OK button are in the list.
    manager->SetupHintButtons();
    return root.go();
}

}  // namespace Prefabs
