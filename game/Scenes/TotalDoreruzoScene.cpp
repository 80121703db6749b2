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

    MiniGameScreens::ScoreBand(canvas, game->scoreText, game->multiplierText, "x1");
    MiniGameScreens::TimerBand(canvas, game->timerText, "00:00");
    MiniGameScreens::FishAndPlayNeed(canvas, game->fishFrame, *need);
    canvas.Child("RememberTheOrderText")
        .Corner({0.5f, 1})
        .Pos(0, -28)
        .Size(170, 14)
        .Text("Remember the order!", "Heading")
        .Bind(game->rememberTheOrderTxt);

    // The grid: rows of three places in a panel in the middle, shown once the parade has passed;
    // low enough that at 16:9 it leaves the play need's bar and heart whole.
    UiNode guess = canvas.Child("GuessPanel").Pos(0, -26).Size(216, 116).Image(kPanel).Bind(game->guessPanel);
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

    MiniGameScreens::StartParts start;
    MiniGameScreens::StartScreen(canvas, "TOTAL DORERUZO", start);
    game->startScreen = start.screen;
    game->lastScoreText = start.lastScoreText;
    game->startBtn = start.startBtn;
    game->leaderboard = start.leaderboard;
    // Over the start screen too: the way back is open at any time.
    MiniGameScreens::BackButton(canvas).Bind(game->backBtn);
}

void Register() { SceneManager::Register(GameScenes::kTotalDoreruzo, Build); }

}  // namespace TotalDoreruzoScene
