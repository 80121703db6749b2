// "MiniGameSelect": the way into the minigames. Over the sea floor, a panel shows one game's
// framed picture under its title; arrows at the panel's sides page through the games, the
// button under it plays the one shown, and the tank button goes home.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/Backdrop.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace MiniGameSelectScene {

void Build() {
    SceneParts::Scene scene = SceneParts::Begin();
    GameObject* background = GameObject::Create("Background");
    background->transform()->SetPosition(Vector3(0, 0, 20));
    auto* picture = background->AddComponent<SpriteRenderer>();
    picture->SetSprite(SpriteAssets::Load("Art/Backgrounds/Tank/Seabed"));
    background->AddComponent<BackdropCover>();

    UiNode canvas = SceneParts::Canvas(scene, "MiniGameCanvas");
    auto* chooser = canvas.go()->AddComponent<MiniGameSelect>();
    // The frame of the game shown is made under the title's parent, the panel.
    UiNode panel = canvas.Child("GamePanel").Pos(0, 4).Size(160, 150).Image(kPanel);
    panel.Child("TitleText")
        .Anchor({0.5f, 1})
        .Pos(0, -11)
        .Size(140, 14)
        .Text("", "Heading")
        .Bind(chooser->minigameNameText);
    panel.Child("BtnPrevious")
        .Anchor({0, 0.5f})
        .Pos(-14, 2)
        .Size(18, 18)
        .Image("Art/UI/BtnsArrows/ArrowLeft")
        .Button()
        .Bind(chooser->prevBtn);
    panel.Child("BtnNext")
        .Anchor({1, 0.5f})
        .Pos(14, 2)
        .Size(18, 18)
        .Image("Art/UI/BtnsArrows/ArrowRight")
        .Button()
        .Bind(chooser->nxtBtn);
    panel.Child("BtnPlay")
        .Anchor({0.5f, 0})
        .Pos(0, 6)
        .Size(64, 20)
        .Image(kBtnGreen)
        .Button()
        .Label("PLAY", "Button")
        .Bind(chooser->playBtn);

    UiNode tank = canvas.Child("BtnTank").Corner({0, 0}).Pos(6, 6).Size(20, 20).Image(kBtnBlue).Button();
    tank.Bind(chooser->tankBtn);
    tank.Child("Icon").Size(14, 14).Image("Art/UI/Icons/Tank");
}

void Register() { SceneManager::Register(GameScenes::kMiniGameSelect, Build); }

}  // namespace MiniGameSelectScene
