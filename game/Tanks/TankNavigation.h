#pragma once
// What the tank scene's navigation opens. The screens that own each entry fill it in as the scene
// is built; it lives on the scene's managers' object and ends with the scene. A button whose
// screen is not there yet plays its click and does nothing else.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class TankNavigation : public engine::Component {
public:
    std::function<void()> openShop;
    std::function<void()> openCollection;
    std::function<void()> openMiniGames;
    std::function<void()> openFriends;
    std::function<void()> openTankSwitcher;
    std::function<void()> toggleDecoratorMode;
    std::function<void()> openSettings;
    std::function<void()> openCompletion;
    std::function<void()> openAchievements;
    // The fish panel's move and gift: the tank switcher in its move mode for that fish, the
    // friends panel choosing who receives it. Unset, the panel only closes.
    std::function<void(const std::string& uid)> moveFishToTank;
    std::function<void(const std::string& uid)> openGiftMode;
};
