// What follows a reel-in round on screen: the grade's pop-up with its coins, the chest screen
// (`RewardBehaviour`) and the scene's fish windows, whose caught-fish window offers keep and sell.
// `CatchResults` on the host runs them.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/Fishing/ReelResults.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Progression/RewardBehaviour.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

CatchResults* BuildCatchResults(GameObject* host) {
    UiTheme::DefineTextStyles();
    // Over the coins bar, which the caught fish's price and the coin rewards speak to.
    UiNode canvas = UiNode::Canvas("ResultsCanvas", 2);

    UiNode popUp = canvas.Child("FinalScorePopUp").Pos(0, 30).Size(96, 42).Image(UiTheme::kPanelDark);
    UiNode word = popUp.Child("Text").Pos(0, 8).Size(64, 16).Image("Art/Scene/TxtPerfect");
    UiNode amount = popUp.Child("Amount").Pos(4, -10).Size(40, 12).Text("0", "Counter");
    popUp.Child("Coin").Pos(-16, -10).Size(9, 9).Image(UiTheme::kCoin);

    UiWindow chests = UiNode::Window(canvas, "RewardScreen", {150, 130}, UiTheme::kPanel, UiTheme::kWindowDim);
    // The whole window takes the taps the picture takes; it does not flash as a button would.
    chests.panel.Button();
    chests.panel.Get<Button>()->transition = Selectable::Transition::None;
    chests.panel.Child("Title").Pos(0, 53).Size(140, 12).Text("Treasure!", "Title");
    UiNode border = chests.panel.Child("BorderPanel").Pos(0, 0).Size(32, 28).Image("Art/UI/Sliced/PanelWhite");
    UiNode mask = border.Child("Mask").Fill().Add<RectMask2D>();
    UiNode reward = mask.Child("RewardImage").Size(32, 28).Image("Art/MiniGame/Chest").Button();
    UiNode caption = chests.panel.Child("CaptionPanel").Pos(0, -40).Size(136, 24).Image(UiTheme::kPanelDark);
    UiNode captionText = caption.Child("RewardText").Fill().Text("Tap to open", "Body");
    UiNode prompt = chests.panel.Child("ContinuePrompt").Pos(0, -58).Size(136, 8).Text("Tap to continue", "Body");
    UiNode preview = chests.panel.Child("PreviewCharacter").Pos(0, 6).Size(32, 32);
    UiNode top = preview.Child("TopImg").Size(16, 16).Image();
    UiNode face = preview.Child("FaceImg").Size(16, 16).Image();
    UiNode eyes = preview.Child("EyesImg").Size(16, 16).Image();
    UiNode head = preview.Child("HeadImg").Size(16, 16).Image();

    // The caught fish's window: the scene's fish window, over the chest screen.
    BuildFishDetailWindows(canvas.go());

    GameObject* owner = host ? host : GameObject::Create("CatchResults");
    canvas.go()->transform()->SetParent(owner->transform(), false);
    const bool wasActive = owner->activeSelf();
    // The pieces are handed over before the components wake.
    owner->SetActive(false);
    auto* rewards = owner->AddComponent<RewardBehaviour>();
    rewards->RewardScreen = chests.root.go();
    rewards->captionPanel = caption.go();
    rewards->continuePrompt = prompt.go();
    rewards->windowButton = chests.panel.Get<Button>();
    rewards->rewardText = captionText.Get<Text>();
    rewards->rewardImage = reward.Get<Image>();
    rewards->borderPanel = border.Get<Image>();
    rewards->mask = mask.rect();
    rewards->previewCharacter = preview.go();
    rewards->previewHead = head.Get<Image>();
    rewards->previewTop = top.Get<Image>();
    rewards->previewEyes = eyes.Get<Image>();
    rewards->previewFace = face.Get<Image>();
    auto* results = owner->AddComponent<CatchResults>();
    results->finalScorePopUp = popUp.go();
    results->gradeImage = word.Get<Image>();
    results->coinsText = amount.Get<Text>();
    results->rewardBehaviour = rewards;
    owner->SetActive(wasActive || !host);
    return results;
}

}  // namespace Prefabs
