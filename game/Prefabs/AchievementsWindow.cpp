// The achievements window: its title (the selected trophy's name), the trophies on a grid between
// the page arrows, the tooltip line for the selected trophy's description; and the trophy template.
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Progression/AchievementsBehaviour.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

GameObject* BuildTrophy() {
    UiNode trophy = UiNode::Root("Trophy");
    trophy.Anchor({0.5f, 0.5f}).Image("Art/UI/Icons/Trophy").Button();
    trophy.Get<Image>()->preserveAspect = true;
    return trophy.go();
}

}  // namespace

void RegisterAchievementsWindow() { Templates::Register(kAchievementTrophy, [] { return BuildTrophy(); }); }

AchievementsBehaviour* BuildAchievementsWindow(GameObject* canvas) {
    DefineTextStyles();
    // The component lives on an object that stays active, so it wakes with the scene.
    UiNode holder = UiNode(canvas).Child("AchievementsHost").Fill();
    UiWindow w = UiNode::Window(holder, "AchievementsWindow", {224, 150}, kPanel, kWindowDim);
    w.panel.Taps();
    auto* a = holder.go()->AddComponent<AchievementsBehaviour>();
    a->achievementsPanel = w.root.go();
    a->achievementPrefab = Prefab{kAchievementTrophy};

    w.panel.Child("Title").Pos(0, 62).Size(180, 12).Text("ACHIEVEMENTS", "Title").Bind(a->panelTitleTxt);
    CloseButton(w.panel, 13, 8).Corner({1, 1}).Pos(-4, -4).Bind(a->closeBtn);

    UiNode grid = w.panel.Child("Grid").Pos(0, 4).Size(196, 96);
    grid.Add<GridLayoutGroup>([](GridLayoutGroup& g) {
        g.cellSize = {20, 20};
        g.spacing = {5, 5};
        g.SetChildAlignment(TextAnchor::UpperCenter);
    });
    a->grid = grid.rect();

    w.panel.Child("BtnPrevPage").Pos(-102, 4).Size(12, 12).Image("Art/UI/BtnsArrows/ArrowLeft").Button().Bind(a->btnPrevPage);
    w.panel.Child("BtnNextPage").Pos(102, 4).Size(12, 12).Image("Art/UI/BtnsArrows/ArrowRight").Button().Bind(a->btnNextPage);

    UiNode tip = w.panel.Child("TooltipPanel").Pos(0, -58).Size(200, 18).Image(kPanelDark);
    tip.Child("Tooltip").Fill().Text("Tap a trophy!", "Body").Bind(a->tooltipText);

    w.root.Active(false);
    return a;
}

}  // namespace Prefabs
