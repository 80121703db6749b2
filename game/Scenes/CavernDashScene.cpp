// "CavernDash": the played fish in a cavern of two textured walls over a scrolling background. At
// the top the back button, the score and the play need; before a run the start screen with the last
// score and the leaderboard, then "Tap to start!".
#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/mesh/LineRenderer.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"
#include "game/MiniGames/CavernDash/CavernWalls.h"
#include "game/MiniGames/CavernDash/HoldReleaseMovement.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/Prefabs/MiniGameScreens.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/UiTheme.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;
using namespace UiTheme;

namespace CavernDashScene {

namespace {

// The background: rock beyond the walls, tiles of the rock picture over the widest view (one
// column more, for the scroll), far behind.
void Background(CavernWalls& walls) {
    GameObject* holder = GameObject::Create("Background");
    holder->transform()->SetPosition(Vector3(0, 0, 10));
    auto rock = SpriteAssets::Load("Art/Scene/CavernWall");
    if (!rock) return;
    const Vector2 tile = rock->worldSize();
    // The widest view is 14.3 units (21:9), the tallest 12 (9:16).
    const int columns = static_cast<int>(std::ceil(14.5f / tile.x)) + 1,
              rows = static_cast<int>(std::ceil(12 / tile.y));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            GameObject* go = GameObject::Create("Rock", holder->transform());
            go->transform()->SetLocalPosition({(static_cast<float>(c) - columns / 2.0f) * tile.x,
                                               (static_cast<float>(r) - (rows - 1) / 2.0f) * tile.y, 0});
            auto* sprite = go->AddComponent<SpriteRenderer>();
            sprite->SetSprite(rock);
        }
    walls.backgroundTiles = holder->transform();
    walls.backgroundTileWidth = tile.x;
}

// A wall: a textured line and its edge collider, on an object tagged "CavernWall".
GameObject* Wall(const std::string& name, CavernWalls& walls, bool top) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("CavernWall");
    auto* line = go->AddComponent<LineRenderer>();
    line->color = Color(0.42f, 0.33f, 0.52f, 1);
    line->SetWidth(0.6f);
    auto* edge = go->AddComponent<EdgeCollider2D>();
    (top ? walls.topWallRenderer : walls.bottomWallRenderer) = line;
    (top ? walls.topWallCollider : walls.bottomWallCollider) = edge;
    return go;
}

}  // namespace

void Build() {
    SceneParts::Scene scene = SceneParts::Begin();
    GameObject* cavern = GameObject::Create("Cavern");
    auto* walls = cavern->AddComponent<CavernWalls>();
    Background(*walls);
    GameObject* inside = GameObject::Create("InnerCavern");
    walls->innerCavernMesh = inside->AddComponent<MeshFilter>();
    auto* insideRenderer = inside->AddComponent<MeshRenderer>();
    // The channel's water and the walls' rock in plain colours: drawn as plain triangles, which
    // the software renderer fills several times faster than textured ones.
    insideRenderer->color = Color(0.13f, 0.14f, 0.29f, 1);
    walls->innerCavernRenderer = insideRenderer;
    Wall("TopWall", *walls, true);
    Wall("BottomWall", *walls, false);

    // The played fish: its picture, outline and animation come when the scene starts.
    GameObject* fish = GameObject::Create("PlayerFish");
    fish->SetTag("Player");
    auto* sprite = fish->AddComponent<SpriteRenderer>();
    sprite->SetSortingLayerName("Fish");
    auto* outline = fish->AddComponent<PolygonCollider2D>();
    outline->isTrigger = true;
    auto* box = fish->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->SetEnabled(false);
    fish->AddComponent<Animator>();
    fish->AddComponent<AudioSource>();
    auto* movement = fish->AddComponent<HoldReleaseMovement>();
    movement->swimSound1 = AudioClip::Load("Sound/SFX/swim1");
    movement->swimSound2 = AudioClip::Load("Sound/SFX/swim2");

    UiNode canvas = SceneParts::Canvas(scene, "CavernDashCanvas");
    auto* game = canvas.go()->AddComponent<CavernDashMiniGame>();
    auto* need = canvas.go()->AddComponent<PlayNeed>();
    game->walls = walls;
    game->playerMovement = movement;
    game->playerSprite = sprite;
    game->playerOutline = outline;
    game->playerBox = box;
    game->playNeed = need;

    UiNode scoreBand = canvas.Child("ScoreBand").Corner({0.5f, 1}).Pos(0, -6).Size(50, 18).Image(kPanelDark);
    scoreBand.Child("ScoreText").Fill().Text("0", "Title").Bind(game->scoreText);
    MiniGameScreens::PlayNeedBar(canvas, *need);
    canvas.Child("TapToStartText")
        .Pos(0, -30)
        .Size(160, 16)
        .Text("Tap to start!", "Heading")
        .Bind(game->tapToStartText);

    MiniGameScreens::StartParts start;
    MiniGameScreens::StartScreen(canvas, "CAVERN DASH", start);
    game->startScreen = start.screen;
    game->lastScoreText = start.lastScoreText;
    game->startBtn = start.startBtn;
    game->leaderboard = start.leaderboard;
    // Over the start screen too: the way back is open at any time.
    MiniGameScreens::BackButton(canvas).Bind(game->backBtn);
}

void Register() { SceneManager::Register(GameScenes::kCavernDash, Build); }

}  // namespace CavernDashScene
