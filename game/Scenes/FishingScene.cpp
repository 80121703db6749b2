// "FishingScene": the boat on the water of the player's current fishing spot, the character with
// the rod, the line and the float, and the controls of the fishing loop (FishingManager). The
// location screen sets the spot before it opens this scene.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/CharacterCustomizer.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/BobbingBehaviour.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/LineRendererFishing.h"
#include "game/Fishing/ParrotController.h"
#include "game/Fishing/ReelGame.h"
#include "game/Fishing/ReelInGame.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/Fishing/TapIndicator.h"
#include "game/LineRenderer2D/LineMaterial.h"
#include "game/LineRenderer2D/LineSpriteRenderer.h"
#include "game/LineRenderer2D/MultiLineRenderer2D.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneParts.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/Backdrop.h"
#include "game/UI/CharacterLook.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace FishingScene {

namespace {

SpriteRenderer* AddSprite(GameObject* go, AssetManager::SpritePtr sprite, const char* layer, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

GameObject* SpriteObject(const char* name, Transform* parent, Vector3 localPosition, AssetManager::SpritePtr sprite,
                         int order, const char* layer = "Fish") {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    AddSprite(go, std::move(sprite), layer, order);
    return go;
}

// The extra picture layers of the spots, each named after its spot so the spot finds it.
constexpr const char* kLayers[] = {"riverTrees",  "lakeSky",    "lakeClouds", "coastSky",    "coastClouds",
                                   "coastLighthouse", "oceanWaves", "oceanGulls", "jungleVines", "JungleParrot"};

void RegisterTemplates() {
    for (const char* name : kLayers) {
        Templates::Register(std::string("Prefabs/FishingBackgroundElements/") + name, [name] {
            GameObject* go = GameObject::Create(name);
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSprite(SpriteAssets::Load(std::string("Art/FishingLayers/") + name));
            r->SetSortingLayerName("Background");
            const std::string key(name);
            if (key == "JungleParrot") {
                // The parrot perches on the far bank at its own size; taps on it squawk.
                go->transform()->SetPosition(Vector3(3.5f, 0.2f, 15));
                r->SetSortingOrder(4);
                auto frames = SpriteAssets::LoadAll("Art/FishingLayers/JungleParrot");
                auto* parrot = go->AddComponent<ParrotController>();
                if (frames.size() >= 2) {
                    parrot->idleSprite = frames[0];
                    parrot->squawkSprite = frames[1];
                }
                auto* box = go->AddComponent<BoxCollider2D>();
                box->size = Vector2(1.5f, 2.0f);
                box->offset = Vector2(0, 1.0f);
                return go;
            }
            // Full-picture layers over the spot's picture: sky, then clouds, then the rest.
            r->SetSortingOrder(key.find("Sky") != std::string::npos ? 1 : key.find("Clouds") != std::string::npos ? 2 : 3);
            go->transform()->SetPosition(Vector3(0, 0, 19));
            go->AddComponent<BackdropCover>()->wholeStage = true;
            return go;
        });
    }
    // The float: the equipped tackle's small picture, set at each cast.
    Templates::Register("Prefabs/Tackle", [] {
        GameObject* go = GameObject::Create("Tackle");
        AddSprite(go, nullptr, "Fish", 14);
        return go;
    });
}

// Where things stand in the world (the view is about 13 x 7.4 units at 16:9, the water's edge a
// little below the middle).
constexpr Vector3 kBoatAnchor(-3, -2.3f, 0);  // the boat slides in from 3 units left of this
constexpr Vector3 kBoatLocal(0.6f, 0, 0);
constexpr Vector3 kCastPoint(2.6f, -1.9f, 0);
// The rod leans forward by this much at rest; its pieces lie along the lean.
constexpr float kRodLeanDegrees = -35;
constexpr Vector3 kRodHand(0.42f, -0.5f, 0);  // the grip's lower end, in the right hand

Vector3 AlongRod(float distance) {
    const float rad = kRodLeanDegrees * 3.14159265f / 180.0f;
    return Vector3(-std::sin(rad) * distance, std::cos(rad) * distance, 0);
}

struct World {
    GameObject* character = nullptr;
    CharacterLook* look = nullptr;
    BoxCollider2D* clickTarget = nullptr;
    GameObject* rod = nullptr;
    GameObject* tip = nullptr;
    GameObject* resetPoint = nullptr;
    SpriteRenderer *rodGrip = nullptr, *rodBlank = nullptr, *rodTackle = nullptr;
    SpriteRenderer* background = nullptr;
    BobbingBehaviour* boat = nullptr;
    GameObject* lineEnd = nullptr;
    GameObject* tackleMask = nullptr;
    GameObject* castPoint = nullptr;
    GameObject* exclamation = nullptr;
    LineRendererFishing* line = nullptr;
    AudioSource* ambient = nullptr;
};

World BuildWorld(const std::string& location) {
    World w;
    GameObject* scenery = GameObject::Create("Scenery");
    GameObject* background = GameObject::Create("Background", scenery->transform());
    background->transform()->SetPosition(Vector3(0, 0, 20));
    w.background = AddSprite(background, AssetManager::GetFishingBackgroundSprite(location), "Background", 0);
    auto* cover = background->AddComponent<BackdropCover>();
    cover->wholeStage = true;
    cover->stageTopAndBottom = true;

    // The boat, with its shadow and surf on the water, carries the character. The boat and the
    // character's parts are dressed from the player's look when the scene starts (CharacterLook).
    GameObject* anchor = GameObject::Create("BoatAnchor");
    anchor->transform()->SetPosition(kBoatAnchor);
    GameObject* shadow = SpriteObject("BoatShadow", nullptr, kBoatAnchor + kBoatLocal + Vector3(0, -0.55f, 0),
                                      SpriteAssets::Load("Art/Scene/BoatShadow"), 1);
    shadow->GetComponent<SpriteRenderer>()->SetColor(Color(1, 1, 1, 0.6f));
    GameObject* surf = SpriteObject("BoatSurf", nullptr, kBoatAnchor + kBoatLocal + Vector3(0, -0.45f, 0),
                                    SpriteAssets::Load("Art/Scene/BoatSurf"), 11);
    GameObject* boat = SpriteObject("Boat", anchor->transform(), kBoatLocal, nullptr, 10);
    auto* bobbing = w.boat = boat->AddComponent<BobbingBehaviour>();
    bobbing->bobbingHeight = 0.06f;
    bobbing->rotationAmount = 2;
    bobbing->boatShadow = shadow;
    bobbing->boatSurf = surf;

    GameObject* character = GameObject::Create("Character", boat->transform());
    w.character = character;
    character->transform()->SetLocalPosition(Vector3(0.2f, 1.35f, 0));
    // The dressed figure, drawn behind the boat's side, so the character sits in it.
    GameObject* figure = SpriteObject("Figure", character->transform(), {}, nullptr, 4);
    // A tap on the character opens the character customiser.
    GameObject* target = GameObject::Create("clickTarget", character->transform());
    w.clickTarget = target->AddComponent<BoxCollider2D>();
    w.clickTarget->size = Vector2(1.5f, 2.1f);
    w.clickTarget->offset = Vector2(0, 0.1f);

    // The rod in the character's hands, hidden until a cast; its tip is where the line starts. The
    // rod screen puts the equipped parts' pictures on it.
    w.rod = GameObject::Create("Rod", character->transform());
    w.rod->transform()->SetLocalPosition(Vector3(0, -0.16f, 0));
    const Quaternion lean = Quaternion::Euler(0, 0, kRodLeanDegrees);
    GameObject* gripGo = SpriteObject("Grip", w.rod->transform(), kRodHand + AlongRod(0.5f), nullptr, 9);
    GameObject* blankGo = SpriteObject("Blank", w.rod->transform(), kRodHand + AlongRod(1.95f), nullptr, 9);
    gripGo->transform()->SetLocalRotation(lean);
    blankGo->transform()->SetLocalRotation(lean);
    GameObject* hands =
        SpriteObject("Hands", character->transform(), {}, SpriteAssets::Load("Art/Character/Hands"), 10);
    const Vector3 tipLocal = kRodHand + AlongRod(2.95f);
    // On the water the tackle is the float.
    GameObject* tackleGo = SpriteObject("Tackle", w.rod->transform(), tipLocal, nullptr, 9);
    w.rodGrip = gripGo->GetComponent<SpriteRenderer>();
    w.rodBlank = blankGo->GetComponent<SpriteRenderer>();
    w.rodTackle = tackleGo->GetComponent<SpriteRenderer>();
    w.tip = GameObject::Create("LineAttachPoint1", w.rod->transform());
    w.tip->transform()->SetLocalPosition(tipLocal);
    w.resetPoint = GameObject::Create("ResetPoint", w.rod->transform());
    w.resetPoint->transform()->SetLocalPosition(tipLocal);
    w.rod->SetActive(false);

    w.look = character->AddComponent<CharacterLook>();
    w.look->body = SpriteAssets::Load("Art/Character/Body");
    w.look->eyeShape = SpriteAssets::Load("Art/Character/Eyes");
    w.look->figure.sprite = figure->GetComponent<SpriteRenderer>();
    w.look->boat.sprite = boat->GetComponent<SpriteRenderer>();
    w.look->hands.sprite = hands->GetComponent<SpriteRenderer>();

    // The line's far end and the float that hangs from it; the water hides nothing here, so the
    // mask is a plain parent.
    GameObject* end = w.lineEnd = GameObject::Create("LineAttachPoint2");
    end->transform()->SetPosition(w.tip->transform()->position());
    w.tackleMask = GameObject::Create("TackleMask");
    GameObject* cast = w.castPoint = GameObject::Create("CastPoint");
    cast->transform()->SetPosition(kCastPoint);
    GameObject* mark = w.exclamation = SpriteObject("exclamation", nullptr, kCastPoint + Vector3(0.1f, 0.45f, 0),
                                    SpriteAssets::Load("Art/Scene/Exclamation"), 20);
    mark->GetComponent<SpriteRenderer>()->SetEnabled(false);

    GameObject* line = GameObject::Create("FishingLine");
    auto* quad = line->AddComponent<LineSpriteRenderer>();
    quad->SetSprite(SpriteAssets::Load("Art/Scene/Line"));
    quad->SetSharedMaterial(LineMaterial::Create(LineShader::Polyline));
    quad->SetSortingLayerName("Fish");
    quad->SetSortingOrder(13);
    auto* fishingLine = w.line = line->AddComponent<LineRendererFishing>();
    fishingLine->ResetPoint = w.resetPoint->transform();
    fishingLine->attachPoints = {Ref<Transform>(w.tip->transform()), Ref<Transform>(end->transform())};
    // A straight line ends no lower than the water where the float lay.
    fishingLine->clampYPosition = kCastPoint.y;
    auto* polyline = line->AddComponent<MultiLineRenderer2D>();
    polyline->m_Renderer = quad;
    polyline->m_LineColor = Color(0.95f, 0.95f, 0.92f, 1);

    GameObject* ambient = GameObject::Create("AmbientSound");
    w.ambient = ambient->AddComponent<AudioSource>();
    w.ambient->SetLoop(true);
    return w;
}

// The fishing controls: the whole view is the fish button (taps cast); the back button on the
// left, the tank and rod buttons on the right, the catch score bar, the tap prompt and the
// tanks-full message. Returns the canvas.
void BuildInterface(SceneParts::Scene& scene, FishingManager* manager) {
    Ref<FishingManager> self(manager);
    UiNode canvas = SceneParts::Canvas(scene, "FishingCanvas");
    canvas.Child("FishBtn").Fill().Image().Color(Color(1, 1, 1, 0)).Button([self] {
        if (self) self->BeginFishing();
    }).Bind(manager->fishBtn);

    canvas.Child("TapIndicator").Pos(66, -22).Size(16, 16).Image("Art/Scene/TapIndicator").Add<TapIndicator>()
        .Bind(manager->tapIndicator);
    auto sideButton = [&](const char* name, const char* base, const char* icon, Vector2 corner, Vector2 pos,
                          std::function<void()> action = {}) {
        UiNode b = Prefabs::IconButton(canvas, name, base, icon, 18, 12, std::move(action));
        b.Corner(corner).Pos(pos.x, pos.y);
        return b;
    };
    sideButton("BtnBack", "BtnRed", "Back", {0, 1}, {4, -20}).Bind(manager->backBtn);
    sideButton("BtnTank", "BtnBlue", "Tank", {1, 1}, {-4, -4}).Bind(manager->tankBtn);
    sideButton("BtnRod", "BtnGreen", "Rod", {1, 1}, {-4, -26}, [self] {
        UISoundManager::Play("click1");
        if (self && self->openRodCustomization) self->openRodCustomization();
    }).Bind(manager->rodCustomizationBtn);

    // The score bar: bad at the bottom to perfect at the top, sized by their share of the score.
    UiNode bar = canvas.Child("ScoreBar");
    bar.Corner({1, 0.5f}).Pos(-8, -6).Size(8, 100);
    auto* score = bar.go()->AddComponent<FishingScoreUI>();
    struct Section {
        const char* name;
        const char* sprite;
        float from, to;
        Ref<RectTransform>* field;
    };
    const Section sections[] = {{"Bad", "ScoreBad", 0, 0.1f, &score->badSection},
                                {"Ok", "ScoreOk", 0.1f, 0.5f, &score->okSection},
                                {"Great", "ScoreGreat", 0.5f, 0.9f, &score->greatSection},
                                {"Perfect", "ScorePerfect", 0.9f, 1, &score->perfectSection}};
    for (const Section& s : sections) {
        UiNode n = bar.Child(s.name);
        n.Anchors({0, s.from}, {1, s.to}).Pos(0, 0).Size(0, 0).Image(std::string("Art/Scene/") + s.sprite);
        *s.field = n.rect();
    }
    UiNode indicator = bar.Child("ScoreIndicator");
    indicator.Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos(-7, 0).Size(6, 12).Image("Art/Scene/ScoreIndicator");
    score->scoreIndicator = indicator.rect();
    manager->scoreUI = score;

    UiWindow full = UiNode::Window(canvas, "TanksFullMsg", {130, 56}, UiTheme::kPanel, UiTheme::kWindowDim);
    manager->messageTanksFullCanvasGroup = full.root.go()->AddComponent<CanvasGroup>();
    UiNode& panel = full.panel;
    panel.Child("Text").Pos(0, 8).Size(118, 30).Text("All your tanks are full!\nSell or move a fish to make room.", "Body");
    panel.Child("BtnOk").Pos(0, -16).Size(36, 14).Image(UiTheme::kBtnGreen).Button([self] {
        if (self) self->ClickedTanksFullMsgOK();
    }).Label("OK", "Button");
}

}  // namespace

void Build() {
    Player* player = Player::Instance();
    const std::string location = player && !player->currentLocationName.empty() ? player->currentLocationName : "river";
    SceneParts::Scene scene = SceneParts::Begin();
    const World w = BuildWorld(location);

    GameObject* minigame = GameObject::Create("FishingMinigame");
    GameObject* managerGo = SceneParts::Managers(scene, "FishingManager");
    auto* manager = managerGo->AddComponent<FishingManager>();
    BuildInterface(scene, manager);
    GameObject* canvas = scene.canvas.go();
    // The reel-in game's pieces go over the scene's controls, the rod and character screens over them.
    ReelInGame* game =
        ReelInHooks::AddGame({minigame, canvas->transform(), w.character->transform(), manager->scoreUI.Get()});
    manager->character = w.character;
    manager->rod = w.rod;
    manager->exclamationMark = w.exclamation;
    manager->fishingLineRenderer = w.line;
    manager->castTargetPoint = w.castPoint;
    manager->lineTip = w.tip;
    manager->lineEnd = w.lineEnd;
    manager->tackleMask = w.tackleMask;
    manager->ambientSound = w.ambient;
    manager->fishingMinigame = game;
    manager->background = w.background;
    Ref<FishingManager> managerRef(manager);
    w.boat->onArrived = [managerRef] {
        if (managerRef) managerRef->SetBoatAnimFinished(true);
    };

    RodCustomiser* rod = Prefabs::BuildRodCustomiser(canvas);
    rod->rodGrip = w.rodGrip;
    rod->rodBlank = w.rodBlank;
    rod->rodTackle = w.rodTackle;
    rod->fishingManager = manager;
    rod->fishingMinigame = dynamic_cast<FishingMinigame*>(game);
    rod->scoreBar = manager->scoreUI;
    rod->worldCamera = scene.camera->GetComponent<Camera>();
    Ref<RodCustomiser> rodRef(rod);
    manager->openRodCustomization = [rodRef] {
        if (rodRef) rodRef->OpenRodCustomizer();
    };

    CharacterCustomizer* customizer = Prefabs::BuildCharacterCustomizer(canvas);
    customizer->character = w.look;
    customizer->characterSprite = w.character->transform();
    customizer->clickTarget = w.clickTarget;
    customizer->camera = scene.camera->GetComponent<Camera>();
    customizer->fishButton = manager->fishBtn ? manager->fishBtn->gameObject() : nullptr;
    customizer->fishingManager = manager;
    customizer->reelIn = game;
    customizer->rodCustomiser = rod;
    Ref<CharacterCustomizer> customizerRef(customizer);
    manager->isCustomizerActive = [customizerRef] { return customizerRef && customizerRef->IsCustomizerActive(); };
}

void Register() {
    RegisterTemplates();
    SceneManager::Register(GameScenes::kFishingScene, Build);
}

}  // namespace FishingScene
