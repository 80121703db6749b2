#include "game/Fishing/ReelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/Fishing/ReelGame.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace ReelLayout {

namespace {

// A white image showing `amount` of itself along `method`; the game tints it.
UiNode& Filled(UiNode& node, Image::FillMethod method, float amount, Color color) {
    node.Image().Color(color);
    Image* image = node.Get<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillAmount(amount);
    return node;
}

// Track and bar sizes in canvas units: the bar is a fifth of the track, the fish marker a third
// of the bar, so a bonus of 5 units is worth having and a 0.95 bar still holds the fish.
constexpr float kTrackWidth = 200, kTrackHeight = 16;
constexpr float kBarWidth = 40, kMarkerSize = 14;

}  // namespace

FishingMinigame* Build(GameObject* host) {
    UiTheme::DefineTextStyles();
    UiNode canvas = UiNode::Canvas("ReelCanvas", 0);
    UiNode panel = canvas.Child("ReelPanel").Corner({0.5f, 0}).Pos(0, 3).Size(260, 38);
    panel.Add<CanvasGroup>();
    UiNode backing = panel.Child("Backing").Fill().Image(UiTheme::kPanelDark);

    UiNode progressTrack = panel.Child("ProgressTrack").Pos(0, 10).Size(kTrackWidth, 6).Image(UiTheme::kBarTrack);
    UiNode progress = progressTrack.Child("ProgressBar");
    progress.Anchors({0, 0}, {1, 1}).Pos(0, 0).Size(-2, -2);
    Filled(progress, Image::FillMethod::Horizontal, 0.5f, Color::White());

    UiNode track = panel.Child("MainBar").Pos(0, -5).Size(kTrackWidth, kTrackHeight).Image("Art/UI/Fishing/PlayerBarBg");
    UiNode bar = track.Child("PlayerBar").Size(kBarWidth, kTrackHeight - 2).Image("Art/UI/Sliced/PanelRed");
    UiNode mines = track.Child("Mines").Fill();
    UiNode chests = track.Child("Chests").Fill();
    UiNode marker = panel.Child("FishThrashing").Pos(0, -5).Size(kMarkerSize, kMarkerSize).Image("Art/Scene/FishMarker");
    // The hooked fish shows larger than the marker that is tested against the bar.
    UiNode mask = marker.Child("FishMask").Fill();
    mask.go()->transform()->SetLocalScale(Vector3(1.6f, 1.6f, 1));

    UiNode gauge = panel.Child("ChestGauge").Pos(112, -4).Size(8, 22).Image("Art/Scene/ChestGauge");
    UiNode gaugeFill = gauge.Child("ChestProgressBar");
    gaugeFill.Anchors({0, 0}, {1, 1}).Size(-4, -4);
    Filled(gaugeFill, Image::FillMethod::Vertical, 0, Color(0.98f, 0.78f, 0.25f, 1));
    gauge.Child("ChestIcon").Pos(0, 15).Size(10, 9).Image("Art/MiniGame/Chest");

    UiNode ability = canvas.Child("AbilityBtn").Corner({1, 0}).Pos(-8, 8).Size(22, 22).Image(UiTheme::kBtnBlue).Button([] {
        if (FishingMinigame* g = FishingMinigame::Instance()) g->AbilitySpeedBoost();
    });
    UiNode icon = ability.Child("Icon").Pos(0, 1.5f).Size(14, 14).Image("Art/Scene/AbilityBoost");
    UiNode cooldown = ability.Child("CooldownSlider").Pos(0, -14).Size(22, 4);
    cooldown.Child("Background").Fill().Image(UiTheme::kBarTrack);
    UiNode cooldownFill = cooldown.Child("Fill");
    cooldownFill.Anchors({0, 0}, {1, 1}).Size(-2, -2);
    Filled(cooldownFill, Image::FillMethod::Horizontal, 0, Color(0.45f, 0.8f, 1, 1));

    // Shown to a beginner whose bar has stayed on one side of the fish: which half to hold.
    auto sideHint = [&](const char* name, float anchorX, const char* arrow, float x) {
        UiNode hint = canvas.Child(name).Anchor({anchorX, 0.5f}).Pos(x, 0).Size(70, 40);
        hint.Child("Arrow").Pos(0, 8).Size(16, 16).Image(arrow);
        hint.Child("Text").Pos(0, -10).Size(70, 12).Text("Hold this side", "Name");
        hint.Active(false);
        return hint;
    };
    UiNode left = sideHint("HintClickLeft", 0.25f, "Art/UI/BtnsArrows/ArrowLeft", 0);
    UiNode right = sideHint("HintClickRight", 0.75f, "Art/UI/BtnsArrows/ArrowRight", 0);

    GameObject* owner = host ? host : GameObject::Create("FishingMinigame");
    canvas.go()->transform()->SetParent(owner->transform(), false);
    // The pieces are handed over before the game wakes, which reads them.
    owner->SetActive(false);
    auto* g = owner->AddComponent<FishingMinigame>();
    g->panel = panel.Get<CanvasGroup>();
    g->mainBar = track.rect();
    g->mainBarImage = track.Get<Image>();
    g->playerBar = bar.rect();
    g->playerBarImage = bar.Get<Image>();
    g->progressBar = progress.Get<Image>();
    g->fishThrashing = marker.rect();
    g->fishMask = mask.rect();
    g->minesHolder = mines.rect();
    g->chestsHolder = chests.rect();
    g->chestProgressBar = gaugeFill.Get<Image>();
    g->boostGripButton = ability.go();
    g->boostButton = ability.Get<Button>();
    g->boostIcon = icon.Get<Image>();
    g->boostGripCooldown = cooldown.go();
    g->boostCooldownFill = cooldownFill.Get<Image>();
    g->hintClickLeft = left.go();
    g->hintClickRight = right.go();
    (void)backing;
    owner->SetActive(true);
    return g;
}

void Register() {
    FishingMinigame::RegisterWithFishingLoop();
    Templates::Register("Prefabs/FishOnLine", [] {
        UiNode fish = UiNode::Root("FishOnLine");
        fish.Anchor({0.5f, 0.5f}).Size(18, 12).Image().Taps();
        fish.Get<Image>()->preserveAspect = true;
        fish.Child("ClickIndicator").Pos(0, 12).Size(10, 10).Image("Art/Scene/ClickIndicator");
        fish.Add<FishOnLineTap>();
        return fish.go();
    });
    Templates::Register("Prefabs/ReelMine", [] {
        UiNode mine = UiNode::Root("Mine");
        // The red core fills up through the warning; the spiked shell fades in over it.
        mine.Anchor({0.5f, 0.5f}).Size(14, 16);
        Filled(mine, Image::FillMethod::Vertical, 0, Color(0.9f, 0.2f, 0.2f, 1));
        mine.Get<Image>()->SetSprite(SpriteAssets::Load("Art/Scene/MineFill"));
        mine.Child("Outline").Fill().Image("Art/Scene/Mine");
        return mine.go();
    });
    Templates::Register("Prefabs/ReelChest", [] {
        UiNode chest = UiNode::Root("Chest");
        chest.Anchor({0.5f, 0.5f}).Size(16, 14).Image("Art/MiniGame/Chest");
        return chest.go();
    });
}

}  // namespace ReelLayout
