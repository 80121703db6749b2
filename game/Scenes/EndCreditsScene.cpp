// "EndCredits": the roll that follows full completion, over the deep sea. The logo and the credits
// text start below the view and rise through it; the reward panel waits hidden in the middle.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiBuilder.h"
#include "game/Progression/EndCredits.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace EndCreditsScene {

void Build() {
    SceneParts::Scene scene = SceneParts::Begin(Color(0.02f, 0.08f, 0.18f, 1));
    UiNode canvas = SceneParts::Canvas(scene, "CreditsCanvas");
    UiNode roll = canvas.Child("EndCredits").Fill();
    auto* credits = roll.go()->AddComponent<EndCredits>();
    credits->canvas = canvas.Get<Canvas>();

    UiNode logo = roll.Child("Logo").Size(120, 40).Image("Art/Scene/Logo");
    credits->logoRect = logo.rect();
    UiNode text = roll.Child("CreditsText").Size(200, 0).Text("", "Large");
    text.Add<ContentSizeFitter>([](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::FitMode::PreferredSize; });
    text.Bind(credits->creditsText);

    UiNode reward = roll.Child("NewDecorationUnlocked").Size(150, 72).Image(kPanel);
    reward.Child("Title").Pos(0, 24).Size(136, 12).Text("NEW DECORATION UNLOCKED!", "Name");
    reward.Child("Decoration").Pos(0, -2).Size(18, 24).Image("Art/Decorations/CompletionStarPurple");
    reward.Child("Name").Pos(0, -25).Size(136, 10).Text("Completion Star", "Body");
    credits->newDecorationUnlocked = reward.go();
}

void Register() { SceneManager::Register(GameScenes::kEndCredits, Build); }

}  // namespace EndCreditsScene
