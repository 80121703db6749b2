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
    MiniGameScreens::ScoreBand(canvas, game->scoreText, game->multiplierText, "x2");
    MiniGameScreens::TimerBand(canvas, game->timerText, "01:00");
    MiniGameScreens::FishAndPlayNeed(canvas, game->fishFrame, *need);

    MiniGameScreens::StartParts start;
    MiniGameScreens::StartScreen(canvas, "BUBBLE BUST", start);
    game->startScreen = start.screen;
    game->lastScoreText = start.lastScoreText;
    game->startBtn = start.startBtn;
    game->leaderboard = start.leaderboard;
    // Over the start screen too: the way back is open at any time.
    MiniGameScreens::BackButton(canvas).Bind(game->backBtn);
}

void Register() { SceneManager::Register(GameScenes::kBubbleBust, Build); }

}  // namespace BubbleBustScene
