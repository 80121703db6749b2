// The tank switcher: a window of three tank rows a page with paging under them, and the row
// template. A row is the tank's picture at its left with the fish count on it, the tank's name
// with its rename button, the breeding heart and the mark of the tank on show; the cover over it
// offers the next tank for sale or shows a later one locked.
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/UiTheme.h"
#include "game/UI/UiWindows.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

constexpr float kRowWidth = 150, kRowHeight = 16;
// The picture keeps the backgrounds' 16:9 at the row's height, at the row's left end.
constexpr float kThumbWidth = kRowHeight * 16 / 9;
constexpr float kThumbCentre = -kRowWidth / 2 + kThumbWidth / 2;

// A thin frame around the picture.
UiNode Frame(const UiNode& parent) {
    UiNode border = parent.Child("Border").Pos(kThumbCentre, 0).Size(kThumbWidth + 1, kRowHeight + 1);
    const engine::Color edge(0.85f, 0.95f, 1, 0.9f);
    border.Child("Top").Anchors({0, 1}, {1, 1}).Size(0, 0.75f).Image().Color(edge);
    border.Child("Bottom").Anchors({0, 0}, {1, 0}).Size(0, 0.75f).Image().Color(edge);
    border.Child("Left").Anchors({0, 0}, {0, 1}).Size(0.75f, 0).Image().Color(edge);
    border.Child("Right").Anchors({1, 0}, {1, 1}).Size(0.75f, 0).Image().Color(edge);
    return border;
}

GameObject* BuildTankRow() {
    DefineTextStyles();
    UiNode row = UiNode::Root("TankRow");
    // Placed by its left end: the rows' parent sits at the window's left margin.
    row.Anchor({0.5f, 0.5f}).Pivot({0, 0.5f}).Size(kRowWidth, kRowHeight).Image("Art/Backgrounds/Slices/Seabed").Button();
    row.Get<Image>()->preserveAspect = true;
    auto& parts = row.go()->AddComponent<TankRowParts>()->parts;
    auto bind = [&parts](const char* name, const UiNode& node) { parts.emplace_back(name, node.go()); };
    bind("Border", Frame(row));
    // The fish count is the row's first text.
    UiNode pop = row.Child("PopTextBg").Pos(kThumbCentre + 6, -4.5f).Size(17, 7).Image(kPanelDark);
    bind("PopTextBg", pop);
    bind("PopTextBg/PopText", pop.Child("PopText").Fill().Text("0/20", "Body"));
    bind("TankName",
         row.Child("TankName").Pos(-4, 0).Size(64, 12).Image(kPanelDark).InputField("Tank name", "Body", 20));
    bind("BtnEdit", IconButton(row, "BtnEdit", "BtnBlue", "Brush", 12, 8).Pos(36, 0));
    bind("HeartGrey", row.Child("HeartGrey").Pos(52, 0).Size(11, 11).Image("Art/UI/Icons/HeartGrey"));
    bind("HeartRed", row.Child("HeartRed")
                         .Pos(52, 0)
                         .Size(11, 11)
                         .Image("Art/UI/Icons/HeartRed")
                         .Filled(Image::FillMethod::Vertical));
    bind("Selected", row.Child("Selected").Pos(67, 0).Size(10, 10).Image("Art/UI/Icons/Check"));
    UiNode cover = row.Child("UnlockCover").Fill().Image(kBtnGreen).Button();
    bind("UnlockCover", cover);
    cover.Child("Lock").Pos(-kRowWidth / 2 + 9, 0).Size(9, 9).Image("Art/UI/Icons/Lock");
    cover.Child("Text").Pos(5, 0).Size(kRowWidth - 30, 10).Text("Unlock For: 0", "Button");
    return row.go();
}

}  // namespace

void RegisterTankSwitcher() { Templates::Register(kTankRow, [] { return BuildTankRow(); }); }

GameObject* BuildTankSwitcher(GameObject* canvas, TankManager& tm) {
    DefineTextStyles();
    Ref<TankManager> self(&tm);
    // The tank screen's backdrop dims the tank; the window's own layer only keeps taps off it.
    UiWindow w = UiNode::Window(UiNode(canvas), "TankSwitcher", {176, 96}, kPanel, engine::Color(0, 0, 0, 0));
    w.root.Bind(tm.tankSwitcher);
    w.panel.Taps();
    w.panel.Child("Title").Pos(0, 37).Size(130, 10).Text("YOUR TANKS", "Title").Bind(tm.tankSwitcherTitle);
    CloseButton(w.panel, 13, 9, [self] {
        if (self) self->CloseTankSwitcher(true);
    }).Pos(78, 38);
    UiNode rows = w.panel.Child("TankSwitcherRows").Pos(-kRowWidth / 2, -1).Size(0, 0);
    tm.tankSwitcherRows = rows.go()->transform();

    w.panel.Child("BtnPrevPage").Pos(-22, -38).Size(12, 12).Image("Art/UI/BtnsArrows/ArrowLeft").Button([self] {
        if (self) self->PrevPage();
    }).Bind(tm.prevPageBtn);
    w.panel.Child("PageNumber").Pos(0, -38).Size(20, 10).Text("1", "Large").Bind(tm.tankNumberText);
    w.panel.Child("BtnNextPage").Pos(22, -38).Size(12, 12).Image("Art/UI/BtnsArrows/ArrowRight").Button([self] {
        if (self) self->NextPage();
    }).Bind(tm.nextPageBtn);

    UiWindows::Register(&tm, [self] { return self && self->tankSwitcherOpen; });
    w.root.Active(false);
    return w.root.go();
}

}  // namespace Prefabs
