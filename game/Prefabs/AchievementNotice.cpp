// The achievement notice: a banner that rises from the bottom of the screen with the unlocked
// achievement's name. `AchievementNotifier` slides its "MainPanel" in and out.
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"
#include "game/Core/AchievementNotifier.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

void RegisterAchievementNotice() {
    Templates::Register(kAchievementNotice, [] {
        UiTheme::DefineTextStyles();
        UiNode canvas = UiNode::Canvas("AchievementNotice", 600);
        // Below the screen's bottom edge at its rest height of -14; fully shown at 7.
        auto* parts = canvas.go()->AddComponent<AchievementNoticeParts>();
        UiNode panel = canvas.Child("MainPanel")
                           .Corner({0.5f, 0})
                           .Pos(0, -14)
                           .Size(130, 14)
                           .Image(UiTheme::kPanelDark)
                           .Bind(parts->panel);
        panel.Child("Name").Pos(6, 0).Size(100, 12).Text("", "Name");
        panel.Child("Trophy").Anchor({0, 0.5f}).Pos(9, 0).Size(10, 10).Image("Art/UI/Icons/Trophy");
        return canvas.go();
    });
}

}  // namespace Prefabs
