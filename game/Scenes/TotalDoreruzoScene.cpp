// "TotalDoreruzo": the memory game over a sea-floor tank. The parade swims across the view under
// "Remember the order!"; then the grid of the same fish, shuffled, in the middle. At the top the
// back button, the score with its multiplier, the clock and the played fish with its play need;
// before a round the start screen with the last score and the leaderboard.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/MiniGames/TotalDoreruzo/MemoryGrid.h"
#include "game/MiniGames/TotalDoreruzo/TotalDoreruzo.h"
#include "game/Prefabs/MiniGameScreens.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/Backdrop.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace TotalDoreruzoScene {

void Build() {
    SceneParts::Scene scene = SceneParts::Begin();
    GameObject* background = GameObject::Create("Background");
    background->transform()->SetPosition(Vector3(0, 0, 20));
    background->AddComponent<SpriteRenderer>()->SetSprite(SpriteAssets::Load("Art/Backgrounds/Tank/Aquascape"));
    background->AddComponent<BackdropCover>();
    GameObject* level = GameObject::Create("Level");

    UiNode canvas = SceneParts::Canvas(scene, "TotalDoreruzoCanvas");
    auto* game = canvas.go()->AddComponent<TotalDoreruzo>();
    auto* need = canvas.go()->AddComponent<PlayNeed>();
    game->playNeed = need;
    game->fishParent = level;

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
        .Text("x1", "Name")
        .Bind(game->multiplierText);
    UiNode clock = canvas.Child("TimerBand").Corner({0.5f, 1}).Pos(0, -6).Size(44, 18).Image(kPanelDark);
    clock.Child("TimerText").Fill().Text("00:00", "Title").Bind(game->timerText);
    MiniGameScreens::FishAndPlayNeed(canvas, game->fishFrame, *need);
    canvas.Child("RememberTheOrderText")
        .Corner({0.5f, 1})
        .Pos(0, -28)
        .Size(170, 14)
        .Text("Remember the order!", "Heading")
        .Bind(game->rememberTheOrderTxt);

    // The grid: rows of three places in a panel in the middle, shown once the parade has passed.
    UiNode guess = canvas.Child("GuessPanel").Pos(0, -14).Size(216, 124).Image(kPanel).Bind(game->guessPanel);
    UiNode rows = guess.Child("FishGrid").Fill();
    auto* column = rows.go()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 3;
    column->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* grid = guess.go()->AddComponent<MemoryGrid>();
    grid->fishGrid = rows.go();
    grid->rowTemplate = Prefab{MiniGameScreens::kMemoryRow};
    grid->placeTemplate = Prefab{MiniGameScreens::kMemoryPlace};
    game->grid = grid;
    guess.Active(false);

    UiNode win = canvas.Child("WinPanel").Pos(0, -10).Size(170, 40).Image(kPanel).Bind(game->winPanel);
    win.Child("Text").Fill().Text("YOU FOUND THEM ALL!", "Title");
    win.Active(false);

    UiNode panel;
    UiNode start = MiniGameScreens::StartScreen(canvas, "StartScreen", "TOTAL DORERUZO", {236, 118}, panel);
    start.Bind(game->startScreen);
    panel.Pos(0, -26);
    UiNode left = panel.Child("Left").Anchor({0, 0.5f}).Pos(56, -8).Size(100, 90);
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
    MiniGameScreens::Leaderboard(panel, {112, 94}, board).Pos(56, -8);
    game->leaderboard = board;
    MiniGameScreens::BackButton(canvas).Bind(game->backBtn);
}

void Register() { SceneManager::Register(GameScenes::kTotalDoreruzo, Build); }

}  // namespace TotalDoreruzoScene
