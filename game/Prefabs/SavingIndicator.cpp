// The saving indicator: a clock in the screen's lower-right corner and "Saving..." to its left.
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

void RegisterSavingIndicator() {
    Templates::Register("Prefabs/SavingIndicator", [] {
        UiTheme::DefineTextStyles();
        UiNode canvas = UiNode::Canvas("SavingIndicator", 500);
        // A dark backing keeps the words readable over whatever control sits in that corner.
        canvas.Child("Backing").Corner({1, 0}).Pos(-3, 4).Size(58, 14).Image(UiTheme::kPanelDark);
        canvas.Child("Icon").Corner({1, 0}).Pos(-6, 6).Size(10, 10).Image("Art/UI/Icons/Clock");
        canvas.Child("Text").Corner({1, 0}).Pos(-18, 6).Size(40, 10).Text("Saving...", "BodyRight");
        return canvas.go();
    });
}

}  // namespace Prefabs
