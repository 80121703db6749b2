// "TankScene": the player's aquarium.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RewardedAds.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/Breeding/BreedingBoosts.h"
#include "game/Breeding/BreedingManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Decorations/AmbientDecorations.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Prefabs/PearlWindow.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Progression/PlayerRank.h"
#include "game/Scenes/GameScenes.h"
#include "game/Social/FishGifts.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankNavigation.h"
#include "game/Tanks/TankSceneLayout.h"
#include "game/UI/Components/FadeOutUI.h"
#include "game/UI/SettingsManager.h"

using namespace engine;

namespace TankScene {

void Build() {
    TankSceneLayout::Parts tank = TankSceneLayout::BuildWorld();
    TankSceneLayout::BuildInterface(tank);
    GameObject* canvas = tank.canvas.go();
    TankNavigation& navigation = *tank.navigation;
    // The tank switcher over the tank's controls; the navigation bar's tank button opens it.
    Prefabs::BuildTankSwitcher(canvas, *tank.tanks);
    Ref<TankManager> tanks(tank.tanks);
    navigation.openTankSwitcher = [tanks] {
        if (tanks) tanks->OpenTankSwitcher(false);
    };
    // The fish panel's move action opens it in its move mode for that fish.
    navigation.moveFishToTank = [tanks](const std::string& uid) {
        if (tanks) tanks->MoveFishToTank(uid);
    };
    // The breeding window, and its button beside the navigation bar.
    Prefabs::BuildBreedingWindow(canvas, tank.navBar.go(), *tank.breeding);
    // Decorator mode and the decoration shop over the home screen; the decorate button toggles the
    // mode, the shop button opens the shop in it.
    auto* mode = tank.managers->AddComponent<DecoratorModeManager>();
    Prefabs::BuildDecorationShop(canvas, *tank.shop, *mode);
    Ref<DecoratorModeManager> modeRef(mode);
    navigation.toggleDecoratorMode = [modeRef] {
        if (DecoratorModeManager* m = modeRef.Get()) m->DecoratorMode() ? m->ToggleDecoratorModeOff() : m->ToggleDecoratorModeOn();
    };
    navigation.openShop = [modeRef] {
        DecoratorModeManager* m = modeRef.Get();
        if (!m || !m->shopBehaviour) return;
        m->ToggleDecoratorModeOn();
        m->shopBehaviour->OpenShop();
    };
    TankManager::hooks().decoratorMode = [modeRef] { return modeRef && modeRef->DecoratorMode(); };
    FadeOutUI::isDecoratorMode() = TankManager::hooks().decoratorMode;
    // The rank the tank's badge and celebrations start from.
    TankManager::hooks().currentRank = [] { return PlayerRank::GetThisPlayerRank(); };
    // The advert service starts with the tank (the gifts' window, when it comes, loads its own
    // advert once the service is ready).
    TankManager::hooks().initializeRewardedAds = [] { RewardedAd::Initialize([] {}); };
    // Friends' breeding boosts are applied once the player's tank is built.
    BreedingBoosts::Install();
    // The friends panel over the tank's controls; the friends button opens it, the fish panel's
    // gift opens it in gift mode.
    Ref<SocialPanelBehaviour> social(Prefabs::BuildFriendsPanel(canvas, tank.friendsButton));
    navigation.openFriends = [social] {
        if (social) social->ToggleSocialPanel();
    };
    navigation.openGiftMode = [social](const std::string& uid) {
        if (social) social->OpenGiftMode(uid);
    };
    social->loadFriendTank = [tanks](const nlohmann::json& wrapper, const std::string& friendId) {
        if (tanks) tanks->LoadFriendTank(wrapper, friendId);
    };
    // Gifts from friends are offered once the player's tank is built and after each tank switch.
    FishGifts::Install(*Prefabs::BuildFishGiftWindow(canvas));
    // The settings window over the tank's controls; the settings button opens it.
    Prefabs::BuildSettingsWindow(canvas);
    PearlWindow::Build();
    // The games button: the chooser, with no fish of this tank taken along.
    navigation.openMiniGames = [tanks] {
        if (Player* player = Player::Instance()) player->ClearSelectedMiniGameFish();
        if (tanks) PlayerPrefs::SetInt("LastTankNumber", tanks->GetCurrentTankNumber());
        if (SceneTransitionManager* switcher = SceneTransitionManager::Instance())
            switcher->SwitchScene(GameScenes::kMiniGameSelect, false);
    };
    navigation.openSettings = [] {
        if (SettingsManager* settings = SettingsManager::Instance()) settings->OpenSettings();
    };
    // The bar outlives scenes; its coins are written again for the state just loaded.
    if (Player* player = Player::Instance()) player->RefreshMoney();
}

void Register() {
    TankManager::RegisterBehaviours();
    AmbientDecorations::Register();
    TankManager::RegisterTemplates();
    SceneManager::Register(GameScenes::kTankScene, Build);
}
}  // namespace TankScene
