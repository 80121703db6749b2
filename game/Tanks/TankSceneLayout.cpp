#include "game/Tanks/TankSceneLayout.h"
#include "game/Progression/PlayerRank.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBuilder.h"
#include "game/Core/AssetManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Progression/AchievementsBehaviour.h"
#include "game/Progression/CollectionsBehaviour.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Core/Save/Player.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Prefabs/Composites.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/FilterToggle.h"
#include "game/Tanks/Food/FishFoodBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankNavigation.h"
#include "game/Tanks/TankView.h"
#include "game/UI/Backdrop.h"
#include "game/UI/HideUIBehaviour.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/Navigation/NavBarBehaviour.h"

using namespace engine;

namespace {

using Opens = std::function<void()> TankNavigation::*;

// A square sprite button with an icon on it, its corner on the parent's; what `open` of the scene's
// navigation holds is read when tapped.
UiNode IconButton(const UiNode& parent, const std::string& name, const std::string& base, const std::string& icon,
                  Vector2 pos, float size, Vector2 corner, TankNavigation* navigation = nullptr, Opens open = nullptr) {
    std::function<void()> action;
    if (open)
        action = [nav = Ref<TankNavigation>(navigation), open] {
            UISoundManager::Play("click1");
            if (nav)
                if (const auto& fn = nav.Get()->*open) fn();
        };
    UiNode b = Prefabs::IconButton(parent, name, base, icon, size, size * 0.7f, std::move(action));
    b.Corner(corner).Pos(pos.x, pos.y);
    return b;
}

}  // namespace

TankSceneLayout::Parts TankSceneLayout::BuildWorld() {
    Parts tank;
    static_cast<SceneParts::Scene&>(tank) = SceneParts::Begin();
    // The swimming box: the resting view (sized again when the tank manager starts).
    tank.camera->AddComponent<BoxCollider2D>()->size = {2 * TankView::HalfWidth(), 2 * TankView::HalfHeight()};

    GameObject* background = GameObject::Create("BackgroundTank");
    background->transform()->SetPosition(Vector3(0, 0, 20));
    auto* bgRenderer = background->AddComponent<SpriteRenderer>();
    bgRenderer->SetSortingLayerName("Background");
    bgRenderer->SetSprite(SpriteAssets::Load("Art/Backgrounds/Tank/Seabed"));
    background->AddComponent<BackdropCover>();
    background->AddComponent<BackdropFrames>();

    GameObject* level = GameObject::Create("Level");
    GameObject* fish = GameObject::Create("Fish", level->transform());
    GameObject* decorations = GameObject::Create("Decorations", level->transform());
    GameObject* food = GameObject::Create("Food", level->transform());

    // The filter's bubbles rise from the back right of the tank.
    GameObject* filter = GameObject::Create("FilterBubbles", level->transform());
    filter->transform()->SetPosition(Vector3(TankView::HalfWidth() * 0.8f, -TankView::HalfHeight(), 2));
    auto* bubbles = filter->AddComponent<ParticleSystem>();
    bubbles->sprite = SpriteAssets::Load("Art/Scene/BubbleSmall");
    bubbles->SetSortingLayerName("Decorations");
    bubbles->SetSortingOrder(10);
    bubbles->playOnAwake = false;
    bubbles->settings.rateOverTime = 6;
    tank.filterBubbles = bubbles;

    GameObject* managers = SceneParts::Managers(tank, "GameManager");
    GameManager::hooks().playSound = [](const std::string& clip, float volume, float pitch) {
        UISoundManager::Play(clip, volume, pitch);
    };
    tank.game = managers->AddComponent<GameManager>();
    tank.game->levelContainer = level;
    tank.game->backgroundTank = background;
    tank.game->fishGroup = fish;
    tank.game->decorationsGroup = decorations;
    tank.game->foodGroup = food;
    tank.tanks = managers->AddComponent<TankManager>();
    tank.tanks->level = level->transform();
    tank.tanks->background = background;
    tank.shop = managers->AddComponent<ShopBehaviour>();
    tank.breeding = managers->AddComponent<BreedingManager>();
    tank.breedingPoller = managers->AddComponent<BreedingPoller>();
    tank.navigation = managers->AddComponent<TankNavigation>();
    RankUpManager::Ensure();
    if (!FindObjectOfType<ClueManager>(true)) GameObject::Create("ClueManager")->AddComponent<ClueManager>();
    return tank;
}

void TankSceneLayout::BuildInterface(Parts& tank) {
    UiNode canvas = SceneParts::Canvas(tank, "TankCanvas");
    tank.tanks->canvasScaler = canvas.Get<CanvasScaler>();
    UiNode main = canvas.Child("MainUI");
    main.Fill();
    tank.mainUI = main;
    TankNavigation* navigation = tank.navigation;

    // Top right: settings and the rank badge.
    UiNode settings = IconButton(main, "BtnSettings", "BtnGrey", "Settings", {-4, -4}, 16, {1, 1}, navigation,
                                 &TankNavigation::openSettings);
    UiNode rank = main.Child("BtnCompletion");
    rank.Corner({1, 1}).Pos(-24, -4).Size(16, 16).Image().Button([nav = Ref<TankNavigation>(navigation)] {
        UISoundManager::Play("click1");
        if (nav && nav->openCompletion) nav->openCompletion();
    });
    tank.rankButton = rank.Get<Button>();

    // Bottom: the navigation bar.
    UiNode nav = main.Child("Nav Bar");
    nav.Corner({0.5f, 0}).Pos(0, 3).Size(7 * 18 + 6 * 2, 18).Add<NavBarBehaviour>();
    tank.navBar = nav;
    struct Item {
        const char* name;
        const char* base;
        const char* icon;
        Opens open;
    };
    const Item items[] = {
        {"BtnShop", "BtnGold", "Shop", &TankNavigation::openShop},
        {"BtnCollection", "BtnBlue", "Book", &TankNavigation::openCollection},
        {"BtnMiniGames", "BtnPurple", "MiniGame", &TankNavigation::openMiniGames},
        {"BtnFriends", "BtnGreen", "Friends", &TankNavigation::openFriends},
        {"BtnTankSwitcher", "BtnBlue", "Tank", &TankNavigation::openTankSwitcher},
        {"BtnDecorator", "BtnYellow", "Brush", &TankNavigation::toggleDecoratorMode},
        {"BtnAchievements", "BtnGold", "Trophy", &TankNavigation::openAchievements},
    };
    float x = 0;
    for (const Item& item : items) {
        UiNode b = IconButton(nav, item.name, item.base, item.icon, {x, 0}, 18, {0, 0}, navigation, item.open);
        if (item.open == &TankNavigation::openFriends) tank.friendsButton = b.Get<Button>();
        x += 20;
    }

    // Bottom right: fishing, the feeder and the filter above it.
    UiNode fishing = IconButton(main, "Btn Fishing", "BtnGreen", "Rod", {-4, 3}, 26, {1, 0});
    fishing.Get<Button>()->onClick.AddPersistentListener([] {
        UISoundManager::Play("click1");
        if (GameManager* gm = GameManager::Instance()) gm->FishingButtonPressed();
    });
    UiNode feeder = IconButton(main, "SpawnFood", "BtnYellow", "Food", {-7, 34}, 20, {1, 0});
    feeder.Add<FishFoodBehaviour>([](FishFoodBehaviour& food) { food.foodSprite = SpriteAssets::Load("Art/Scene/FoodPellet"); });
    feeder.Get<Button>()->onClick.AddPersistentListener([] {
        if (FishFoodBehaviour* f = FishFoodBehaviour::Instance()) f->SpawnFishFood(false);
    });
    // The filter sits on the feeder, so it hides and shows with the controls the interface hands
    // round (windows, the fish panel, decorator mode), just above it.
    UiNode filterButton = IconButton(feeder, "FilterToggle", "BtnBlue", "Bubble", {0, 24}, 20, {1, 0});
    filterButton.Add<FilterToggle>([&](FilterToggle& filter) { filter.particleEffect = tank.filterBubbles; });
    filterButton.Get<Button>()->onClick.AddPersistentListener([] { UISoundManager::Play("click1"); });

    // Bottom left, outside the part it hides: the hide-interface button.
    UiNode hide = IconButton(canvas, "BtnHideUI", "BtnGrey", "Dots", {4, 3}, 16, {0, 0});
    hide.Add<HideUIBehaviour>([&](HideUIBehaviour& hider) {
        hider.mainUI = main.go();
        hider.btn = hide.Get<Button>();
    });

    // The dim backdrop behind windows, and the visit bar.
    UiNode blue = canvas.Child("BlueScreen");
    // Shown by switching its image on (UIFunctions::ToggleBlueScreen), so the object stays active
    // for the interface to find.
    blue.Fill().Add<RawImage>([](RawImage& image) {
        image.SetColor(Color(0.02f, 0.1f, 0.25f, 0.6f));
        image.SetEnabled(false);
    });
    // The visit bar along the top: the friend's name, their tanks one by one, the boost, home.
    TankManager& tm = *tank.tanks;
    UiNode visit = canvas.Child("VisitingUI");
    visit.Corner({0.5f, 1}).Pos(0, -4).Size(196, 20).Image("Art/UI/Sliced/PanelBlue").Taps();
    UiNode name =
        visit.Child("FriendNamePanel").Corner({0, 0.5f}).Pos(24, 0).Size(84, 14).Image("Art/UI/Sliced/PanelBlueDark");
    name.Child("FriendNameText").Fill().Text("Visiting", "Body").Plain().Bind(tm.friendNameText);
    // Arrows drawn as one picture, so one that leads nowhere is dimmed whole by its button's tint.
    auto arrow = [&](const char* name, float x, const char* picture, Ref<Button>& field) {
        visit.Child(name).Corner({0, 0.5f}).Pos(x, 0).Size(16, 16).Image(picture).Button().Bind(field);
    };
    arrow("PrevTankBtn", 3, "Art/UI/BtnsArrows/ArrowLeft", tm.prevTankBtn);
    arrow("NextTankBtn", 111, "Art/UI/BtnsArrows/ArrowRight", tm.nextTankBtn);
    // Between the next-tank arrow (ending 127 units in) and the way home (from 177), clear of both.
    visit.Child("SendBreedBoostBtn")
        .Corner({1, 0.5f})
        .Pos(-27, 0)
        .Size(34, 14)
        .Image("Art/UI/BtnsArrows/BtnPurple")
        .Button()
        .Label("Boost", "Button")
        .Bind(tm.breedingBoostButton);
    tm.boostBtnUpstateSprite = SpriteAssets::Load("Art/UI/BtnsArrows/BtnPurple");
    tm.boostBtnDownstateSprite = SpriteAssets::Load("Art/UI/BtnsArrows/BtnGrey");
    tm.returnToMyTankBtn =
        IconButton(visit, "ReturnToMyTankBtn", "BtnGreen", "Tank", {-3, 0}, 16, {1, 0.5f}).Get<Button>();
    tm.visitingUI = visit.go();
    // The fish panel lives on the managers' object and draws over the home screen's controls.
    auto* fishPanel = tank.managers->AddComponent<FishInfoHandler>();
    fishPanel->navigation = navigation;
    Prefabs::BuildFishPanel(canvas.go(), *fishPanel);
    // The progression windows, under the fish detail windows so a card of the book opens its
    // fish's window over the book.
    Ref<CollectionsBehaviour> book(Prefabs::BuildCollectionBook(canvas.go()));
    navigation->openCollection = [book] {
        if (book) book->OpenCollections();
    };
    Ref<CompletionWindowBehaviour> completion(Prefabs::BuildCompletionWindow(canvas.go(), rank.Get<Button>()));
    completion->SetRankImage();
    navigation->openCompletion = [completion] {
        if (completion) completion->OpenWindow();
    };
    Ref<AchievementsBehaviour> achievements(Prefabs::BuildAchievementsWindow(canvas.go()));
    navigation->openAchievements = [achievements] {
        if (achievements) achievements->OpenAchievements();
    };
    Prefabs::BuildFishDetailWindows(canvas.go());
    // The controls the interface hides while a window or the fish panel is up.
    UIFunctions::SceneControls controls;
    controls.btnFishing = fishing.go();
    controls.btnFood = feeder.go();
    controls.rankBtn = rank.go();
    controls.navBar = nav.go();
    controls.btnSettings = settings.go();
    controls.visibilityBtn = hide.go();
    controls.blueScreen = blue.Get<RawImage>();
    UIFunctions::HandSceneControls(std::move(controls));
}
