/*
 * Calls the screens' registrations one after another and builds no screen here: a registration
 * such as RegisterRankUpScreen hands over a builder function under its key, which a later
 * instantiation names.
 */
#include "game/Prefabs/Prefabs.h"

#include "game/Fishing/ReelLayout.h"
#include "game/Prefabs/InterfacePrefabs.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Prefabs/MiniGameScreens.h"
#include "game/Prefabs/PearlWindow.h"

namespace Prefabs {

void RegisterAll() {
    InterfacePrefabs::Register();
    LoadingScreen::Register();
    RegisterAchievementNotice();
    RegisterRankUpScreen();
    ReelLayout::Register();
    RegisterBreedingWindow();
    PearlWindow::Register();
    RegisterTankSwitcher();
    RegisterDecorationShop();
    RegisterCollectionBook();
    RegisterAchievementsWindow();
    MiniGameScreens::Register();
    RegisterFriendsPanel();
}

}  // namespace Prefabs
