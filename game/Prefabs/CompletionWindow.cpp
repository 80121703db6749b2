// The completion window: the rank badge beside the fish collected, the bar to the next rank and
// the fish it asks, the six other categories one a line, and the total completion.
#include <string>

#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

CompletionWindowBehaviour* BuildCompletionWindow(GameObject* canvas, Button* openButton) {
    DefineTextStyles();
    // The component lives on an object that stays active, so it wakes with the scene.
    UiNode holder = UiNode(canvas).Child("CompletionHost").Fill();
    UiWindow w = UiNode::Window(holder, "CompletionWindow", {200, 156}, kPanel, kWindowDim);
    w.panel.Taps();
    auto* c = holder.go()->AddComponent<CompletionWindowBehaviour>();
    c->window = w.root.go();
    c->openButton = openButton;

    w.panel.Child("Title").Pos(0, 66).Size(150, 12).Text("COMPLETION", "Title");
    CloseButton(w.panel, 13, 8).Corner({1, 1}).Pos(-4, -4).Bind(c->closeButton);

    UiNode fish = w.panel.Child("Fish").Pos(0, 38).Size(184, 34).Image(kPanelDark);
    fish.Child("RankImage").Corner({0, 0.5f}).Pos(4, 0).Size(26, 26).Image().Bind(c->rankImage);
    fish.Child("FishCollected").Corner({0, 1}).Pos(36, -3).Size(140, 10).Text("", "LargeLeft").Bind(c->totalFishCollectedText);
    UiNode track = fish.Child("RankBar").Corner({0, 0}).Pos(36, 13).Size(104, 7).Image(kBarTrack);
    UiNode fill = track.Child("Fill").Fill().Image("Art/UI/Bars/BarFillGold");
    fill.Get<Image>()->SetType(Image::Type::Filled);
    fill.Get<Image>()->SetFillMethod(Image::FillMethod::Horizontal);
    fill.Bind(c->progressToNextRankImageFill);
    fish.Child("FishUntilNextRank").Corner({0, 0}).Pos(144, 11).Size(38, 10).Text("", "Body").Bind(c->fishUntilNextRankText);

    Ref<Text>* lines[] = {&c->totalDecorationsCoinsText, &c->totalLocationsText, &c->totalRodComponentsText,
                          &c->totalCosmeticsText,        &c->totalBackgroundsText, &c->totalAchievementsText};
    const char* names[] = {"Decorations", "Locations", "RodComponents", "Cosmetics", "Backgrounds", "Achievements"};
    float y = 12;
    for (size_t i = 0; i < std::size(lines); ++i) {
        w.panel.Child(names[i]).Pos(0, y).Size(176, 9).Text("", "LargeLeft").Bind(*lines[i]);
        y -= 10;
    }
    UiNode total = w.panel.Child("TotalCompletion").Pos(0, -60).Size(184, 16).Image("Art/UI/Sliced/PanelGold");
    total.Child("Text").Fill().Text("", "Name").Bind(c->totalCompletionText);

    w.root.Active(false);
    return c;
}

}  // namespace Prefabs
