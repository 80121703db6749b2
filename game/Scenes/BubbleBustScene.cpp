// "BubbleBust": bubbles rise over the sea from below the view. At the top the back button, the
// score with its multiplier, the clock and the played fish with its play need; before a round the
// start screen with the last score and the leaderboard.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/Prefabs/MiniGameScreens.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/Backdrop.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace BubbleBustScene {

void Build() {
    SceneParts::Scene scene = SceneParts::Begin();
    GameObject* background = GameObject::Create("Background");
    background->transform()->SetPosition(Vector3(0, 0, 20));
    auto* picture = background->AddComponent<SpriteRenderer>();
    picture->SetSprite(SpriteAssets::Load("Art/Backgrounds/Tank/Basic"));
    background->AddComponent<BackdropCover>();

    UiNode canvas = SceneParts::Canvas(scene, "BubbleBustCanvas");
    auto* game = canvas.go()->AddComponent<BubbleBustMinigame>();
    auto* need = canvas.go()->AddComponent<PlayNeed>();
    game->playNeed = need;
    game->goodBubble = Prefab{MiniGameScreens::kBubbleGood};
    game->badBubble = Prefab{MiniGameScreens::kBubbleBad};

    // The score and its multiplier, and the clock, each on a dark band so they read over the light sea.
    UiNode scoreBand = canvas.Child("ScoreBand").Corner({0, 1}).Pos(28, -6).Size(78, 18).Image(kPanelDark);
    scoreBand.Child("ScoreText")
        .Anchor({0, 0.5f})
        .Pivot({0, 0.5f})
        .Pos(5, 0)
        .Size(50, 12)
        .Text("Score: 0", "LargeLeft")
        .Bind(game->scoreText);
    scoreBand.Child("MultiplierText")
        .Anchor({1, 0.5f})
        .Pivot({1, 0.5f})
        .Pos(-4, 0)
        .Size(20, 12)
        .Text("x2", "Name")
        .Bind(game->multiplierText);
    UiNode clock = canvas.Child("TimerBand").Corner({0.5f, 1}).Pos(0, -6).Size(44, 18).Image(kPanelDark);
    clock.Child("TimerText").Fill().Text("01:00", "Title").Bind(game->timerText);
    MiniGameScreens::FishAndPlayNeed(canvas, game->fishFrame, *need);

    UiNode panel;
    UiNode start = MiniGameScreens::StartScreen(canvas, "StartScreen", "BUBBLE BUST", {236, 118}, panel);
    start.Bind(game->startScreen);
    panel.Pos(0, -26);
    UiNode left = panel.Child("Left").Anchor({0, 0.5f}).Pos(56, -8).Size(100, 90);
    // The label goes with the score: neither shows before a first round.
    UiNode last = left.Child("LastScoreText").Pos(0, 10).Size(90, 12).Text("", "Title").Bind(game->lastScoreText);
    last.Child("LastScoreLabel").Pos(0, 12).Size(90, 10).Text("LAST SCORE", "Name");
    left.Child("BtnStart")
        .Pos(0, -16)
        .Size(64, 20)
        .Image(kBtnGreen)
        .Button()
        .Label("START", "Button")
        .Bind(game->startBtn);
    MiniGameLeaderboard* board = nullptr;
    UiNode leaderboard = MiniGameScreens::Leaderboard(panel, {112, 94}, board);
    leaderboard.Pos(56, -8);
    game->leaderboard = board;
    // Over the start screen too: the way back is open at any time.
    MiniGameScreens::BackButton(canvas).Bind(game->backBtn);
}

void Register() { SceneManager::Register(GameScenes::kBubbleBust, Build); }

}  // namespace BubbleBustScene
