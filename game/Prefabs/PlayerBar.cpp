// The coins and pearls bar: a dark panel in the top-left corner that opens the pearl window.
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

GameObject* BuildPlayerBar(GameObject* parent) {
    UiTheme::DefineTextStyles();
    // The carrier sits in the screen's top-left corner; the visible bar grows to the right from it.
    UiNode root = UiNode(parent).Child("PlayerBarCanvas").Corner({0, 1}).Pos(4, -4).Size(55, PlayerBar::kBarHeight);
    auto* bar = root.go()->AddComponent<PlayerBar>();
    UiNode panel = root.Child("PlayerBar").Corner({0, 0.5f}).Size(55, PlayerBar::kBarHeight);
    panel.Image(UiTheme::kPanelDark).Button().Bind(bar->playerBar);
    panel.Child("CoinIcon").Anchor({0, 0.5f}).Pos(6.5f, 0).Size(9, 9).Image(UiTheme::kCoin).Bind(bar->imgCoins);
    panel.Child("CoinsText").Anchor({0, 0.5f}).Pos(19.5f, -0.23f).Size(15, 11).Text("0", "Counter").Bind(bar->txtCoins);
    const Vector2 t = PlayerBar::kPearlsTextBoth, i = PlayerBar::kPearlIconBoth;
    panel.Child("PearlsText").Pos(t.x, t.y).Size(15, 11).Text("0", "Counter").Bind(bar->txtPearls);
    panel.Child("PearlIcon").Anchor({0, 0.5f}).Pos(i.x, i.y).Size(9, 9).Image(UiTheme::kPearl).Bind(bar->imgPearls);
    return root.go();
}

}  // namespace Prefabs
