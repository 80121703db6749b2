#include "game/Fishing/ReelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/Fishing/ReelGame.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace ReelLayout {

namespace {

// Track and bar sizes in canvas units: the bar is a fifth of the track, the fish marker a third
// of the bar, so a bonus of 5 units is worth having and a 0.95 bar still holds the fish.
constexpr float kTrackWidth = 200, kTrackHeight = 16;
constexpr float kBarWidth = 40, kMarkerSize = 14;

}  // namespace

FishingMinigame* Build(const ReelInPlace& place) {
    if (!place.host || !place.canvas) {
        Log::Error("The reel-in game needs an object and the scene's canvas to build into");
        return nullptr;
    }
    UiTheme::DefineTextStyles();
    UiNode canvas(place.canvas->gameObject());
    UiNode panel = canvas.Child("ReelPanel").Corner({0.5f, 0}).Pos(0, 3).Size(260, 38);
    panel.Add<CanvasGroup>();
    panel.Child("Backing").Fill().Image(UiTheme::kPanelDark);

    UiNode progressTrack = panel.Child("ProgressTrack").Pos(0, 10).Size(kTrackWidth, 6).Image(UiTheme::kBarTrack);
    UiNode progress = progressTrack.Child("ProgressBar");
    progress.Anchors({0, 0}, {1, 1}).Pos(0, 0).Size(-2, -2).Image().Filled(Image::FillMethod::Horizontal, 0.5f);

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
    gaugeFill.Anchors({0, 0}, {1, 1}).Size(-4, -4).Image().Color(Color(0.98f, 0.78f, 0.25f, 1));
    gaugeFill.Filled(Image::FillMethod::Vertical, 0);
    gauge.Child("ChestIcon").Pos(0, 15).Size(10, 9).Image("Art/MiniGame/Chest");

    UiNode ability =
        canvas.Child("AbilityBtn").Corner({1, 0}).Pos(-8, 8).Size(22, 22).Image(UiTheme::kBtnBlue).Button();
    UiNode icon = ability.Child("Icon").Pos(0, 1.5f).Size(14, 14).Image("Art/Scene/AbilityBoost");
    UiNode cooldown = ability.Child("CooldownSlider").Pos(0, -14).Size(22, 4);
    cooldown.Child("Background").Fill().Image(UiTheme::kBarTrack);
    UiNode cooldownFill = cooldown.Child("Fill");
    cooldownFill.Anchors({0, 0}, {1, 1}).Size(-2, -2).Image().Color(Color(0.45f, 0.8f, 1, 1));
    cooldownFill.Filled(Image::FillMethod::Horizontal, 0);

    // Shown to a beginner whose bar has stayed on one side of the fish: which half to hold. Up in
    // the sky on a backing of its own, so it reads over any picture and covers no angler.
    auto sideHint = [&](const char* name, float anchorX, const char* arrow) {
        UiNode hint = canvas.Child(name).Anchor({anchorX, 0.5f}).Pos(0, 44).Size(74, 34).Image(UiTheme::kPanelDark);
        hint.Child("Arrow").Pos(0, 7).Size(14, 14).Image(arrow);
        hint.Child("Text").Pos(0, -9).Size(70, 12).Text("Hold this side", "Name");
        hint.Active(false);
        return hint;
    };
    UiNode left = sideHint("HintClickLeft", 0.25f, "Art/UI/BtnsArrows/ArrowLeft");
    UiNode right = sideHint("HintClickRight", 0.75f, "Art/UI/BtnsArrows/ArrowRight");

    GameObject* owner = place.host;
    // The pieces are handed over before the game wakes, which reads them.
    owner->SetActive(false);
    auto* g = owner->AddComponent<FishingMinigame>();
    g->panel = panel.Get<CanvasGroup>();
    g->progressBar = progress.Get<Image>();
    g->bar.track = track.rect();
    g->bar.trackImage = track.Get<Image>();
    g->bar.bar = bar.rect();
    g->bar.barImage = bar.Get<Image>();
    g->fish.marker = marker.rect();
    g->fish.mask = mask.rect();
    g->mines.holder = mines.rect();
    g->chest.holder = chests.rect();
    g->chest.gauge = gaugeFill.Get<Image>();
    g->boost.root = ability.go();
    g->boost.button = ability.Get<Button>();
    g->boost.icon = icon.Get<Image>();
    g->boost.cooldown = cooldown.go();
    g->boost.cooldownFill = cooldownFill.Get<Image>();
    g->hints.holdLeft = left.go();
    g->hints.holdRight = right.go();
    g->steering.character = place.character;
    g->score.Bind(place.scoreBar);
    owner->SetActive(true);
    return g;
}

void Register() {
    FishingMinigame::RegisterWithFishingLoop();
    Templates::Register("Prefabs/FishOnLine", [] {
        UiNode fish = UiNode::Root("FishOnLine");
        fish.Anchor({0.5f, 0.5f}).Size(18, 12).Image().Taps();
        fish.Get<Image>()->preserveAspect = true;
        UiNode marker = fish.Child("ClickIndicator").Pos(0, 12).Size(10, 10).Image("Art/Scene/ClickIndicator");
        fish.Add<FishOnLineTap>([&](FishOnLineTap& tap) { tap.tapMarker = marker.Get<Image>(); });
        return fish.go();
    });
    Templates::Register("Prefabs/ReelMine", [] {
        UiNode mine = UiNode::Root("Mine");
        // The red core fills up through the warning; the spiked shell fades in over it.
        mine.Anchor({0.5f, 0.5f}).Size(14, 16).Image("Art/Scene/MineFill").Color(Color(0.9f, 0.2f, 0.2f, 1));
        mine.Filled(Image::FillMethod::Vertical, 0);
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
