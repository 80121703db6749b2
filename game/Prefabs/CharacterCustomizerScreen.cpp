// The character customiser's panel over the zoomed-in angler: the four slot buttons down the right
// with the way back to the fishing at the top right; while a slot is browsed, the arrows at the
// sides, the back button in its place, and buy (price and coin or pearl), equip or the equipped
// mark at the bottom.
#include "engine/render/SpriteAssets.h"
#include "engine/ui/UiBuilder.h"
#include "game/CharacterCustomizer.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

CharacterCustomizer* BuildCharacterCustomizer(GameObject* canvas) {
    DefineTextStyles();
    // The component lives on an object that stays active; the panel below it is hidden.
    UiNode host = UiNode(canvas).Child("CharacterCustomizer").Fill();
    auto* c = host.go()->AddComponent<CharacterCustomizer>();
    Ref<CharacterCustomizer> self(c);
    auto call = [self](void (CharacterCustomizer::*handler)()) {
        return [self, handler] {
            if (CharacterCustomizer* s = self.Get()) (s->*handler)();
        };
    };

    UiNode panel = host.Child("CharacterCustomizerUI").Fill();
    panel.Bind(c->characterCustomizerUI);

    UiNode slots = panel.Child("ClothingButtons").Corner({1, 0.5f}).Pos(-6, 0).Size(44, 72);
    slots.Bind(c->clothingButtonsParent);
    struct SlotButton {
        const char* name;
        const char* label;
        void (CharacterCustomizer::*handler)();
        Ref<Button>* field;
    };
    const SlotButton buttons[] = {{"BtnEyes", "EYES", &CharacterCustomizer::OnEyesBtnClicked, &c->eyesBtn},
                                  {"BtnFace", "FACE", &CharacterCustomizer::OnFaceBtnClicked, &c->faceBtn},
                                  {"BtnHead", "HEAD", &CharacterCustomizer::OnHeadBtnClicked, &c->headBtn},
                                  {"BtnTop", "TOP", &CharacterCustomizer::OnTopBtnClicked, &c->topBtn}};
    float y = 27;
    for (const SlotButton& b : buttons) {
        slots.Child(b.name)
            .Pos(0, y)
            .Size(44, 15)
            .Image(kBtnBlue)
            .Button(call(b.handler))
            .Label(b.label, "Button")
            .Bind(*b.field);
        y -= 18;
    }
    IconButton(panel, "BtnBackToFishing", "BtnRed", "Back", 18, 12, call(&CharacterCustomizer::ZoomOut))
        .Corner({1, 1})
        .Pos(-4, -4)
        .Bind(c->btnBackToFishing);
    IconButton(panel, "BtnBack", "BtnGrey", "Back", 18, 12, call(&CharacterCustomizer::OnBackClicked))
        .Corner({1, 1})
        .Pos(-4, -4)
        .Bind(c->btnBack);
    panel.Child("ArrowLeft")
        .Corner({0, 0.5f})
        .Pos(6, 0)
        .Size(18, 18)
        .Image("Art/UI/BtnsArrows/ArrowLeft")
        .Button(call(&CharacterCustomizer::OnArrowLeftClicked))
        .Bind(c->arrowLeftBtn);
    panel.Child("ArrowRight")
        .Corner({1, 0.5f})
        .Pos(-6, 0)
        .Size(18, 18)
        .Image("Art/UI/BtnsArrows/ArrowRight")
        .Button(call(&CharacterCustomizer::OnArrowRightClicked))
        .Bind(c->arrowRightBtn);

    UiNode controls = panel.Child("BuyControls").Corner({0.5f, 0}).Pos(0, 6).Size(64, 18);
    controls.Bind(c->buyControls);
    UiNode buy = controls.Child("BtnBuy")
                     .Size(64, 18)
                     .Image("Art/UI/BtnsArrows/BtnGold")
                     .Button(call(&CharacterCustomizer::OnBuyButtonClicked));
    buy.Bind(c->buyBtn);
    buy.Child("Currency").Pos(-19, 0).Size(11, 11).Image(kCoin).Bind(c->currencyIcon);
    buy.Child("Price").Pos(6, 0).Size(38, 12).Text("", "Large").Color(kLabelBand).Bind(c->priceText);
    controls.Child("BtnEquip")
        .Size(64, 18)
        .Image(kBtnGreen)
        .Button(call(&CharacterCustomizer::OnEquipButtonClicked))
        .Label("EQUIP", "Button")
        .Bind(c->equipBtn);
    UiNode equipped = controls.Child("PanelEquipped").Size(64, 18).Image(kPanelDark);
    equipped.Child("Text").Fill().Text("EQUIPPED", "Button");
    equipped.Bind(c->equippedPanel);
    c->coinSprite = SpriteAssets::Load(kCoin);
    c->pearlSprite = SpriteAssets::Load(kPearl);

    panel.Active(false);
    return c;
}

}  // namespace Prefabs
