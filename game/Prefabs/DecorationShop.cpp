// Decorator mode's screen over the tank: the mode's buttons (back, backgrounds, shop) and the
// hide button, the background switcher, the decoration shop window with its three tabs, tile
// area and page arrows, and the placement controls (buy, tick, cross, layers, skin, sell, the
// layer indicator and the shadow slider). Also the shop's tile template.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/UiBuilder.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/HideDecoratorUI.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

// A mode button: its icon two thirds of its size.
UiNode ModeButton(const UiNode& parent, const std::string& name, const std::string& base, const std::string& icon,
                  float size) {
    return IconButton(parent, name, base, icon, size, size * 0.65f);
}

// A price button: a coin (or pearl) "CoinImg", bound into `icon`, and the price text beside it.
UiNode PriceButton(const UiNode& parent, const std::string& name, const std::string& base, Ref<Image>& icon) {
    UiNode b = parent.Child(name);
    b.Size(34, 14).Image("Art/UI/BtnsArrows/" + base).Button();
    b.Child("CoinImg").Pos(-10, 0).Size(8, 8).Image(kCoin).Bind(icon);
    b.Child("Text").Pos(4, 0).Size(22, 10).Text("0", "Button");
    return b;
}

void BuildModeUI(const UiNode& canvas, DecoratorModeManager& mode) {
    UiNode root = canvas.Child("DecoratorMode").Fill().Bind(mode.decoratorModeGO);

    UiNode main = root.Child("MainUI").Fill().Bind(mode.UI);
    ModeButton(main, "BackBtn", "BtnRed", "Back", 20).Corner({0.5f, 0}).Pos(-26, 4).Bind(mode.backBtn);
    ModeButton(main, "BgBtn", "BtnBlue", "Tank", 20).Corner({0.5f, 0}).Pos(0, 4).Bind(mode.changeBackgroundBtn);
    ModeButton(main, "ShopBtn", "BtnGold", "Shop", 20).Corner({0.5f, 0}).Pos(26, 4).Bind(mode.shopBtn);

    UiNode bg = root.Child("BackgroundSwitchUI").Fill().Bind(mode.backgroundSwitchUI);
    ModeButton(bg, "BackBtn", "BtnRed", "Back", 18).Corner({0, 0}).Pos(4, 4).Bind(mode.backgroundBackBtn);
    bg.Child("PrevBtn").Corner({0, 0.5f}).Pos(6, 0).Size(14, 14).Image("Art/UI/BtnsArrows/ArrowLeft").Button()
        .Bind(mode.backgroundPrevBtn);
    bg.Child("NextBtn").Corner({1, 0.5f}).Pos(-6, 0).Size(14, 14).Image("Art/UI/BtnsArrows/ArrowRight").Button()
        .Bind(mode.backgroundNextBtn);
    UiNode buy = bg.Child("Buy").Corner({0.5f, 0}).Pos(0, 5).Size(44, 16).Image(kBtnGreen).Button().Bind(mode.buyPanel)
                     .Bind(mode.buyBtn);
    buy.Child("Price").Pos(5, 0).Size(28, 10).Text("0", "Button").Bind(mode.backgroundPriceText);
    buy.Child("Coin").Pos(-14, 0).Size(9, 9).Image(kCoin);
    bg.Child("Set").Corner({0.5f, 0}).Pos(0, 5).Size(44, 16).Image(kBtnBlue).Button().Label("SET", "Button")
        .Bind(mode.setPanel).Bind(mode.setBtn);
    bg.Child("Current").Corner({0.5f, 0}).Pos(0, 5).Size(54, 16).Image(kPanelDark).Label("CURRENT", "Button")
        .Bind(mode.currentPanel);
    bg.Active(false);

    // Outside the mode's root: hiding the interface leaves this button to bring it back.
    UiNode hide = ModeButton(canvas, "HideDecoratorUIBtn", "BtnGrey", "Dots", 16).Corner({0, 0}).Pos(4, 4);
    hide.Add<HideDecoratorUI>([&](HideDecoratorUI& h) { h.decoratorUI = root.go(); });
    hide.Bind(mode.hideDecoratorUIBtn).Active(false);
}

void BuildShopWindow(const UiNode& canvas, ShopBehaviour& shop) {
    UiNode window = canvas.Child("ShopWindow").Fill().Bind(shop.shopWindow);
    UiNode panel = window.Child("Panel").Size(268, 158).Pos(0, -4).Image(kPanel).Taps();

    struct Tab {
        const char* name;
        const char* sprite;
        const char* icon;
    };
    const Tab tabs[] = {{"DecsCoins", "Art/UI/Tabs/TabBlue", kCoin},
                        {"DecsPearls", "Art/UI/Tabs/TabGold", kPearl},
                        {"Shadows", "Art/UI/Tabs/TabGreen", "Art/UI/Icons/Dots"}};
    float x = -100;
    for (const Tab& t : tabs) {
        UiNode tab = window.Child(t.name).Pos(x, 83).Size(34, 14).Image(t.sprite).Button().Icon(t.icon, 9);
        shop.tabButtons.emplace_back(tab.Get<Button>());
        x += 38;
    }

    // The tile area is laid out in 16-unit cells, one a world unit of a decoration's picture. The
    // pictures are a cell or two across, so the area holds 8 x 4 cells shown 1.75 times as large:
    // a page of the new game's decorations fills it as a grid instead of one row in an empty panel.
    UiNode items = panel.Child("ShopItems").Pos(-8, 0).Size(128, 64).Bind(shop.shopItems);
    items.go()->transform()->SetLocalScale(Vector3(1.75f, 1.75f, 1));
    UiNode ui = panel.Child("UI").Fill();
    CloseButton(ui, 14, 9, {}, "CloseBtn").Corner({1, 1}).Pos(6, 6).Bind(shop.btnClose);
    ui.Child("Arrow Up").Corner({1, 0.5f}).Pos(-6, 16).Size(14, 14).Image("Art/UI/BtnsArrows/ArrowUp").Button()
        .Bind(shop.btnPrev);
    ui.Child("Arrow Down").Corner({1, 0.5f}).Pos(-6, -16).Size(14, 14).Image("Art/UI/BtnsArrows/ArrowDown").Button()
        .Bind(shop.btnNext);
    UiNode pearls = window.Child("BuyPearlsBtn").Pos(100, 83).Size(40, 14).Image(kBtnGreen).Button().Bind(shop.buyPearlsBtn);
    pearls.Child("Icon").Pos(-12, 0).Size(8, 8).Image(kPearl);
    pearls.Child("Text").Pos(5, 0).Size(28, 10).Text("GET", "Button");
    // The coins and pearls bar is put away while the shop is open: the tab's balance shows here.
    UiNode balance = window.Child("Balance").Pos(50, 83).Size(50, 14).Image(kPanelDark);
    balance.Child("Icon").Pos(-17, 0).Size(9, 9).Image(kCoin).Bind(shop.balanceIcon);
    balance.Child("Text").Pos(5, 0).Size(34, 10).Text("0", "Button").Bind(shop.balanceText);
    window.Active(false);
}

void BuildPlacement(const UiNode& canvas, ShopBehaviour& shop) {
    UiNode placing = canvas.Child("DecPlacement").Fill().Bind(shop.decPlacementGO);
    PriceButton(placing, "BuyBtn", "BtnGreen", shop.buyCurrencyIcon).Bind(shop.buyButton);
    IconButton(placing, "TickBtn", "BtnGreen", "Check", 16, 10).Bind(shop.tickButton);
    CloseButton(placing, 16, 10, {}, "CrossBtn").Bind(shop.crossButton);
    placing.Child("SortUpBtn").Size(16, 8).Image("Art/UI/BtnsArrows/ArrowUp").Button().Bind(shop.sortOrderUpButton);
    placing.Child("SortDownBtn").Size(16, 8).Image("Art/UI/BtnsArrows/ArrowDown").Button().Bind(shop.sortOrderDownButton);
    placing.Child("SkinBtn").Size(34, 14).Image(kBtnBlue).Button().Label("SKIN", "Button").Bind(shop.skinButton);
    PriceButton(placing, "SellBtn", "BtnRed", shop.sellCurrencyIcon).Bind(shop.sellButton);

    UiNode slider = placing.Child("SliderBox").Corner({0.5f, 0}).Pos(0, 6).Size(84, 12).Image(kPanelDark).Bind(shop.sliderBox);
    slider.Child("Slider").Size(70, 5).Slider(kBarTrack, kBarFillGreen, "Art/UI/Currency/PearlSm", {6, 6}).Bind(shop.shadowSlider);
    slider.Active(false);

    placing.Active(false);

    // Five marks for the layers -2 to 2, front layer on the right.
    UiNode indicator = canvas.Child("LayerIndicator").Corner({0.5f, 1}).Pos(0, -4).Size(48, 10).Image(kPanelDark)
                           .Bind(shop.layerIndicatorTransform);
    for (int i = 0; i < 5; ++i)
        indicator.Child("Layer" + std::to_string(i - 2)).Pos(-16 + 8.0f * static_cast<float>(i), 0).Size(6, 6).Image(kPanel);
    // The indicator's own panel is no layer: the shop collects only its children's images.
    indicator.Active(false);

    shop.coinSprite = SpriteAssets::Load(kCoin);
    shop.pearlSprite = SpriteAssets::Load(kPearl);
}

}  // namespace

void RegisterDecorationShop() {
    Templates::Register("Prefabs/ShopItemPrefab", [] {
        UiNode tile = UiNode::Root("ShopItemPrefab");
        tile.Anchor({0.5f, 0.5f}).Size(16, 16).Image("Art/UI/Sliced/PanelShopItem").Taps();
        auto* parts = tile.go()->AddComponent<ShopItemTile>();
        tile.Child("ItemSprite").Size(16, 16).Image().Bind(parts->picture);
        return tile.go();
    });
}

GameObject* BuildDecorationShop(GameObject* canvas, ShopBehaviour& shop, DecoratorModeManager& mode) {
    DefineTextStyles();
    UiNode c(canvas);
    BuildModeUI(c, mode);
    BuildShopWindow(c, shop);
    BuildPlacement(c, shop);
    mode.shopBehaviour = &shop;
    return mode.decoratorModeGO.Get();
}

}  // namespace Prefabs
