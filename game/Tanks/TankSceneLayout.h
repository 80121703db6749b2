#pragma once
// What "TankScene" is made of: the world (camera over the resting view, the level with its fish,
// decorations and food, the background, the managers) and the home screen's controls on the
// reference canvas (navigation bar, fishing, feeder and filter, settings, rank badge, the hide
// button, the dim backdrop and the visit bar). Every object the tank's parts look up by name is
// here under that name.

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class TankSceneLayout {
public:
    TankSceneLayout() = delete;

    // What the navigation bar's buttons open; the screens that own them fill these in. A button
    // whose screen is not there yet plays its click and does nothing else.
    struct Navigation {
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
    static Navigation& navigation();

    // Builds the whole scene; the tank itself is built once the player state is loaded.
    static void Build();
    static void BuildWorld();
    // Returns the tank screen's canvas.
    static engine::GameObject* BuildInterface();
};
