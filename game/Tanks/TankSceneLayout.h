#pragma once
// What "TankScene" is made of: the world (camera over the resting view, the level with its fish,
// decorations and food, the background, the managers) and the home screen's controls on the
// reference canvas (navigation bar, fishing, feeder and filter, settings, rank badge, the hide
// button, the dim backdrop and the visit bar). Objects keep the names the game's fallbacks and
// tests know them by.

#include "game/Scenes/SceneParts.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
}  // namespace engine
class BreedingManager;
class BreedingPoller;
class GameManager;
class ShopBehaviour;
class TankManager;
class TankNavigation;

class TankSceneLayout {
public:
    TankSceneLayout() = delete;

    // What the tank scene built, handed to its screens: besides the camera, the managers' object
    // ("GameManager") and the canvas ("TankCanvas"), the home screen's controls, the navigation
    // bar, what the navigation opens and the managers the screens bind into.
    struct Parts : SceneParts::Scene {
        engine::UiNode mainUI, navBar;
        engine::Button* rankButton = nullptr;
        engine::Button* friendsButton = nullptr;
        engine::ParticleSystem* filterBubbles = nullptr;
        TankNavigation* navigation = nullptr;
        GameManager* game = nullptr;
        TankManager* tanks = nullptr;
        ShopBehaviour* shop = nullptr;
        BreedingManager* breeding = nullptr;
        BreedingPoller* breedingPoller = nullptr;
    };

    // The world: camera over the resting view, background, level, the managers. The tank itself is
    // built once the player state is loaded.
    static Parts BuildWorld();
    // The home screen's controls on the scene's canvas, with the fish panel, the progression
    // windows and the fish detail windows.
    static void BuildInterface(Parts& tank);
};
