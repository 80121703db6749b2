// The rod screen: the rod lying at a slant on the bench with its grip, blank and tackle, the tools
// around it, the title; in the overview the close button, with a part in focus the back button,
// its description, previous and next, and buy, equip or the equipped mark.
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiBuilder.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

using Kind = RodCustomiser::SelectedComponent;

// Where the parts lie along the rod (the picture's own units, before its zoom) and how large.
struct PartPlace {
    const char* name;
    Kind kind;
    float x;
    Vector2 size;  // upright, as the pictures are drawn
    bool lying;    // turned to lie along the rod
};
constexpr PartPlace kParts[] = {{"Grip", Kind::Grip, -44, {12, 34}, true},
                                {"Blank", Kind::Blank, -1, {8, 52}, true},
                                {"Tackle", Kind::Tackle, 36, {16, 16}, false}};

}  // namespace

RodCustomiser* BuildRodCustomiser(GameObject* canvas) {
    DefineTextStyles();
    // The component lives on an object that stays active; the screen below it is hidden.
    UiNode host = UiNode(canvas).Child("RodCustomiser").Fill();
    auto* rod = host.go()->AddComponent<RodCustomiser>();
    Ref<RodCustomiser> self(rod);

    // The screen covers the view and takes every tap (the world is not drawn while it is up).
    UiNode screen = host.Child("RodCustomizerUI").Fill().Image(kPanelDark).Taps();
    screen.Bind(rod->rodCustomizerUI);
    // Below the coins bar at the top left.
    UiNode panel = screen.Child("Panel").Pos(0, -9).Size(300, 158).Image(kPanel).Taps();
    panel.Child("TxtTitle").Pos(0, 66).Size(220, 12).Text("", "Title").Bind(rod->titleText);

    // The bench the rod lies on; what is zoomed stays inside it.
    UiNode bench = panel.Child("Bench").Pos(0, 8).Size(288, 108).Image(kPanelDark);
    bench.Add<RectMask2D>();
    // The tools lie on the bench around the rod (upright, where the bench has room); only the rod zooms.
    rod->tapeRest = {112, -28};
    rod->reelRest = {-62, 32};
    rod->measureRest = {62, -38};
    rod->pliersRest = {-112, 20};
    UiNode tools = bench.Child("Tools").Fill();
    auto tool = [&](const char* name, const char* sprite, Vector2 at, Ref<RectTransform>& field) {
        tools.Child(name).Pos(at.x, at.y).Size(20, 20).Image(sprite).Bind(field);
    };
    tool("Tape", "Art/Scene/ToolTape", rod->tapeRest, rod->tape);
    tool("Reel", "Art/Scene/ToolReel", rod->reelRest, rod->reel);
    tool("Measure", "Art/Scene/ToolMeasure", rod->measureRest, rod->measure);
    tool("Pliers", "Art/Scene/ToolPliers", rod->pliersRest, rod->pliers);
    UiNode scene = bench.Child("Scene").Size(180, 80);
    scene.go()->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1));
    scene.go()->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 20));
    scene.Bind(rod->scenePicture);
    for (const PartPlace& p : kParts) {
        RodCustomiser::PartView& view = rod->parts[static_cast<size_t>(p.kind)];
        const Kind kind = p.kind;
        UiNode shadow =
            scene.Child(std::string(p.name) + "Shadow").Pos(p.x, -1.5f).Size(p.size.x, p.size.y).Image().Taps();
        if (p.lying) shadow.go()->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -90));
        shadow.Button([self, kind] {
            if (self) self->HandleComponentClick(kind);
        });
        shadow.Add<CanvasGroup>().Bind(view.group).Bind(view.shadow).Bind(view.button);
        // The part over its shadow, a little up and to the left.
        shadow.Child(std::string(p.name) + "Image")
            .Pos(p.lying ? -1.5f : -1.5f, p.lying ? -1.5f : 1.5f)
            .Size(p.size.x, p.size.y)
            .Image()
            .Taps()
            .Bind(view.image);
        view.image->preserveAspect = true;
        view.shadow->preserveAspect = true;
    }

    UiNode overview = panel.Child("OverviewUI").Fill();
    overview.Bind(rod->overviewUI);
    CloseButton(overview, 14, 8,
                [self] {
                    if (self) self->CloseRodCustomizer();
                })
        .Corner({1, 1})
        .Pos(-4, -4)
        .Bind(rod->btnClose);

    UiNode selected = panel.Child("ComponentSelectedUI").Fill();
    selected.Bind(rod->componentSelectedUI);
    // Where the close button is in the overview.
    IconButton(selected, "BtnBack", "BtnGrey", "Back", 14, 9,
               [self] {
                   if (self) self->BackBtnClicked();
               })
        .Corner({1, 1})
        .Pos(-4, -4)
        .Bind(rod->btnBack);
    selected.Child("TxtDescription")
        .Corner({0.5f, 0})
        .Pos(0, 23)
        .Size(220, 10)
        .Text("", "Large")
        .Bind(rod->descriptionText);
    UiNode bottom = selected.Child("BtnsBottom").Corner({0.5f, 0}).Pos(0, 5).Size(200, 18);
    UiNode prev =
        bottom.Child("BtnPrev").Corner({0, 0.5f}).Pos(4, 0).Size(16, 16).Image("Art/UI/BtnsArrows/ArrowRight");
    // The previous button is the next one mirrored.
    prev.go()->transform()->SetLocalScale(Vector3(-1, 1, 1));
    prev.Button([self] {
            if (!self) return;
            RodCustomiser::PressAnimation(self->btnPrev.Get());
            self->PrevComponent();
        })
        .Bind(rod->btnPrev);
    bottom.Child("BtnNext")
        .Corner({1, 0.5f})
        .Pos(-4, 0)
        .Size(16, 16)
        .Image("Art/UI/BtnsArrows/ArrowRight")
        .Button([self] {
            if (!self) return;
            RodCustomiser::PressAnimation(self->btnNext.Get());
            self->NextComponent();
        })
        .Bind(rod->btnNext);
    UiNode buy = bottom.Child("BtnBuy").Size(56, 16).Image("Art/UI/BtnsArrows/BtnGold").Button([self] {
        if (self) self->PurchaseComponent();
    });
    buy.Add<CanvasGroup>().Bind(rod->buyGroup).Bind(rod->btnBuy);
    buy.Child("Coin").Pos(-17, 0).Size(10, 10).Image(kCoin);
    buy.Child("Text").Pos(6, 0).Size(36, 12).Text("", "Large").Color(kLabelBand).Bind(rod->buyPriceText);
    bottom.Child("BtnEquip")
        .Size(56, 16)
        .Image(kBtnGreen)
        .Button([self] {
            if (self) self->EquipComponent();
        })
        .Label("EQUIP", "Button")
        .Bind(rod->btnEquip);
    UiNode equipped = bottom.Child("PanelEquipped").Size(56, 16).Image(kPanelDark);
    equipped.Child("Text").Fill().Text("EQUIPPED", "Button");
    equipped.Bind(rod->panelEquipped);

    selected.Active(false);
    screen.Active(false);
    return rod;
}

}  // namespace Prefabs
