// The breeding window over the tank: the two fish side by side with their names, hearts and
// arrows, the offspring they can have, the duration and success chance, the breed button, then
// the progress bar, the time left and the speed-up, the egg, the failure panel and the speed-up
// confirmation (the new baby shows in the fish detail window). Also the navigation bar's breed
// button with its heart.
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"
#include "game/Breeding/BreedingManager.h"
#include "game/Breeding/BreedingPoller.h"
#include "game/Breeding/BreedingUIScaler.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/Components/HeartParticleSpawner.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

constexpr Vector2 kPanelSize{208, 132};
constexpr float kSideX = 56;

// One parent's side: name, portrait, three hearts and the two arrows.
void Side(const UiNode& panel, int n, float x, BreedingManager& m) {
    const std::string s = std::to_string(n);
    UiNode side = panel.Child("Fish" + s).Pos(x, 14).Size(84, 70);
    // The fish's name is the player's own typing.
    side.Child("Name").Pos(0, 26).Size(80, 10).Text("", "Name").Plain().Bind(n == 1 ? m.titleName1 : m.titleName2);
    UiNode frame = side.Child("Portrait").Pos(0, 2).Size(52, 36).Image(kPanelDark);
    frame.Child("FishImg").Size(16, 16).Image().Bind(n == 1 ? m.fish1Img : m.fish2Img);
    UiNode hearts = side.Child("Hearts").Pos(0, -24).Size(30, 8);
    for (int i = 1; i <= 3; ++i)
        hearts.Child("Heart" + std::to_string(i))
            .Pos(-10.0f + 10.0f * (i - 1), 0)
            .Size(8, 8)
            .Image("Art/UI/Icons/HeartEmpty")
            .Bind((n == 1 ? m.hearts1 : m.hearts2)[i - 1]);
    side.Child("BtnPrev").Pos(-36, 2).Size(10, 12).Image("Art/UI/BtnsArrows/ArrowLeft").Button().Bind(n == 1 ? m.btnPrevFish1 : m.btnPrevFish2);
    side.Child("BtnNext").Pos(36, 2).Size(10, 12).Image("Art/UI/BtnsArrows/ArrowRight").Button().Bind(n == 1 ? m.btnNextFish1 : m.btnNextFish2);
}

}  // namespace

void RegisterBreedingWindow() {
    Templates::Register("Prefabs/Offspring", [] {
        UiNode root = UiNode::Root("Offspring").Anchor({0.5f, 0.5f}).Size(24, 20).Image("Art/UI/Sliced/PanelRed");
        auto* card = root.go()->AddComponent<OffspringCard>();
        root.Child("Image").Size(16, 16).Image().Bind(card->image);
        return root.go();
    });
    Templates::Register("Prefabs/BreedingHeart", [] {
        UiNode root = UiNode::Root("BreedingHeart").Anchor({0.5f, 0.5f}).Size(7, 7).Image("Art/UI/Icons/HeartRed");
        return root.go();
    });
}

GameObject* BuildBreedingWindow(GameObject* canvas, GameObject* navBar, BreedingManager& m) {
    DefineTextStyles();
    UiWindow w = UiNode::Window(UiNode(canvas), "BreedingWindow", kPanelSize, kPanel, kWindowDim);
    w.root.Bind(m.breedingWindow);
    UiNode& p = w.panel;
    p.Add<BreedingUIScaler>();

    // The rising hearts go first, so they draw behind everything else in the panel, and within the
    // panel's border: they start 50 units below their area, at the panel's edge, and are seen only inside.
    UiNode inside = p.Child("HeartsMask").Fill().Add<RectMask2D>();
    inside.rect()->SetOffsetMin({4, 4});
    inside.rect()->SetOffsetMax({-4, -4});
    UiNode hearts = inside.Child("RisingHearts").Size(kPanelSize.x - 30, kPanelSize.y - 100);
    hearts.Add<HeartParticleSpawner>([&](HeartParticleSpawner& spawner) {
        spawner.heartPrefab = engine::Prefab{"Prefabs/BreedingHeart"};
        spawner.spawnArea = hearts.rect();
        spawner.spawnInterval = 0.25f;
        spawner.moveSpeed = 30;
    });
    m.heartSpawner = hearts.Get<HeartParticleSpawner>();

    p.Child("Title").Pos(0, 56).Size(150, 12).Text("BREEDING", "Heading");
    CloseButton(p, 14, 10).Pos(kPanelSize.x / 2 - 10, kPanelSize.y / 2 - 10).Bind(m.btnClose);

    Side(p, 1, -kSideX, m);
    Side(p, 2, kSideX, m);
    p.Child("Plus").Pos(0, 16).Size(12, 12).Image("Art/UI/Icons/Breed");

    // Choosing: the offspring, the duration and chance, the breed button.
    UiNode options = p.Child("ChildOptions").Pos(0, -30).Size(150, 22).Bind(m.ChildOptions);
    options.Add<HorizontalLayoutGroup>([](HorizontalLayoutGroup& row) {
        row.spacing = 3;
        row.SetChildAlignment(TextAnchor::MiddleCenter);
    });
    p.Child("Duration").Pos(-44, -46).Size(90, 8).Text("", "Body").Bind(m.durationText);
    p.Child("Success").Pos(44, -46).Size(90, 8).Text("", "Body").Bind(m.successChanceTxt);
    p.Child("BtnStartBreeding").Pos(0, -57).Size(50, 13).Image(kBtnGreen).Button().Label("BREED", "Button").Bind(m.btnBreed);

    // Running: the bar with its sweep, the time left, the boost and the speed-up.
    // The sweep runs past both ends; the bar clips it.
    UiNode bar = p.Child("ProgressBar").Pos(0, -30).Size(150, 9).Image(kBarTrack).Add<RectMask2D>();
    UiNode fill = bar.Child("Fill").Fill().Image(kBarFillGreen).Filled(Image::FillMethod::Horizontal, 0).Bind(m.breedingProgressFill);
    fill.Child("highlight").Size(10, 9).Image("Art/UI/Bars/BarHighlight").Active(false).Bind(m.highlightRect);
    UiNode timeLeft = p.Child("TimeLeft").Pos(0, -42).Size(60, 10);
    timeLeft.Child("Clock").Pos(-12, 0).Size(8, 8).Image("Art/UI/Icons/Clock");
    timeLeft.Child("Text").Pos(8, 0).Size(36, 10).Text("", "Large").Bind(m.timeLeftText);
    p.Child("BoostActive").Pos(-62, -42).Size(60, 8).Text("<color=#ff88a9>BOOST x2</color>", "Body").Bind(m.boostActiveText);
    UiNode speed = p.Child("BtnSpeedUp").Pos(0, -56).Size(56, 13).Image(kBtnBlue).Button().Bind(m.btnSpeedUp);
    m.btnSpeedUpBreeding = m.btnSpeedUp;
    speed.Child("Icon").Pos(-20, 0).Size(8, 8).Image(kPearl);
    speed.Child("Text").Pos(5, 0).Size(40, 10).Text("FINISH", "Button");

    // Ready: the egg and its label.
    UiNode egg = p.Child("Egg").Pos(0, 14).Size(20, 20).Image("Art/UI/Icons/Egg").Button().Bind(m.Egg);
    egg.Active(false);
    p.Child("ReadyToHatch").Pos(0, -44).Size(120, 10).Text("READY TO HATCH! TAP THE EGG", "Body").Bind(m.readyToHatch);

    // Failed.
    UiNode failed = p.Child("BreedingFailed").Size(130, 56).Image(kPanelDark).Taps().Bind(m.breedingFailed);
    failed.Child("Title").Pos(0, 16).Size(120, 12).Text("BREEDING FAILED", "Title");
    failed.Child("Text").Pos(0, 2).Size(120, 10).Text("The egg did not hatch this time.", "Body");
    failed.Child("BtnOK").Pos(0, -16).Size(40, 13).Image(kBtnGreen).Button().Label("OK", "Button").Bind(m.btnFailedOK);

    // The speed-up's question, over the whole window.
    Confirmation confirm = BuildConfirmation(w.root, "SpeedUpConfirmation", {120, 64}, "Finish the breeding now?");
    confirm.root.Bind(m.speedUpBreedingConfirmation);
    m.speedUpYes = confirm.yes;
    m.speedUpNo = confirm.no;
    UiNode price = confirm.panel.Child("LayoutGroup").Pos(0, -2).Size(40, 10);
    price.Add<HorizontalLayoutGroup>([](HorizontalLayoutGroup& row) {
        row.spacing = 2;
        row.SetChildAlignment(TextAnchor::MiddleCenter);
    });
    price.Child("PearlIcon").Size(8, 8).Image(kPearl);
    price.Child("PriceTxt").Size(20, 10).Text("0", "Counter").Bind(m.speedUpPriceTxt);

    // The navigation bar's breed button: shown while the tank breeds; its heart fills as it runs.
    if (navBar) {
        UiNode nav(navBar);
        UiNode btn = nav.Child("NavBtnBreed").Corner({1, 0}).Pos(22, 0).Size(18, 18).Image("Art/UI/BtnsArrows/BtnRed").Button([] {
            if (BreedingManager* breeding = BreedingManager::Instance()) breeding->OpenBreeding("");
        });
        btn.Child("HeartGrey").Size(12, 12).Image("Art/UI/Icons/HeartGrey");
        btn.Child("HeartRed").Size(12, 12).Image("Art/UI/Icons/HeartRed").Filled(Image::FillMethod::Vertical, 0.19f)
            .Bind(m.NavBarBreedHeartRed);
        btn.Active(false);
        if (auto* poller = m.gameObject()->GetComponent<BreedingPoller>()) poller->navBarBtnBreed = btn.go();
    }
    // Under the fish detail windows, which show the new baby over it.
    if (auto* details = canvas->GetComponentInChildren<FishInfoWindowManager>(true))
        if (details->transform()->parent() == canvas->transform())
            w.root.go()->transform()->SetSiblingIndex(details->transform()->GetSiblingIndex());
    w.root.Active(false);
    return w.root.go();
}

}  // namespace Prefabs
