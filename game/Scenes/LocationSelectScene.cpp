// "LocationSelect": the way into fishing. The picture of one location fills the view under its
// name; arrows at the sides step through the locations, the button below fishes there or buys
// it, and the back button returns to the tank.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/LocationSwitcher.h"
#include "game/Prefabs/Composites.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/UI/Backdrop.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace LocationSelectScene {

void Build() {
    SceneParts::Scene scene = SceneParts::Begin();

    // The layers of a location are made beside the picture, under the scenery.
    GameObject* scenery = GameObject::Create("Scenery");
    GameObject* background = GameObject::Create("Background", scenery->transform());
    background->transform()->SetPosition(Vector3(0, 0, 20));
    auto* picture = background->AddComponent<SpriteRenderer>();
    picture->SetSortingLayerName("Background");
    // Its water glints by the spot's own state machine, which the switcher sets with the spot.
    auto* cover = background->AddComponent<BackdropCover>();
    cover->wholeStage = true;
    cover->stageTopAndBottom = true;

    UiNode canvas = SceneParts::Canvas(scene, "LocationCanvas");
    LocationSwitcher* s = canvas.go()->AddComponent<LocationSwitcher>();
    s->backgroundImage = picture;

    UiNode panel = canvas.Child("LocationPanel").Corner({0.5f, 1}).Pos(0, -5).Size(84, 20).Image(kPanel);
    panel.Child("TitleText").Fill().Text("", "Heading").Bind(s->titleText);

    canvas.Child("BtnPrevious").Corner({0, 0.5f}).Pos(6, 0).Size(18, 18).Image("Art/UI/BtnsArrows/ArrowLeft").Button()
        .Bind(s->prevBtn);
    canvas.Child("BtnNext").Corner({1, 0.5f}).Pos(-6, 0).Size(18, 18).Image("Art/UI/BtnsArrows/ArrowRight").Button()
        .Bind(s->nxtBtn);

    canvas.Child("BtnSelect").Corner({0.5f, 0}).Pos(0, 8).Size(64, 20).Image(kBtnGreen).Button().Label("FISH HERE", "Button")
        .Bind(s->selectBtn);
    UiNode buy = canvas.Child("BtnBuy").Corner({0.5f, 0}).Pos(0, 8).Size(64, 20).Image("Art/UI/BtnsArrows/BtnGold").Button();
    buy.Bind(s->buyButton);
    buy.Child("Coin").Pos(-18, 0).Size(11, 11).Image(kCoin);
    // Dark on the gold, to read at a glance.
    buy.Child("Price").Pos(6, 0).Size(36, 12).Text("", "Large").Color(kLabelBand);

    Prefabs::IconButton(canvas, "BtnBack", "BtnGrey", "Back", 18, 12).Corner({0, 0}).Pos(6, 6).Bind(s->backButton);
}

void Register() { SceneManager::Register(GameScenes::kLocationSelect, Build); }

}  // namespace LocationSelectScene
