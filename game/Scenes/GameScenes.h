#pragma once
// The game's scenes. "StartScene" is the first scene of a run: it holds the persistent services
// (the player state, the account and statistics services) and, once the player is loaded, moves on
// to "TankScene".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Save/Player.h"

class PlayFabService;

namespace GameScenes {
inline constexpr const char* kStartScene = "StartScene";
inline constexpr const char* kTankScene = "TankScene";

// Registers every scene and the templates they use (again: replaces them).
void RegisterAll();
void BuildStartScene();
void BuildTankScene();
}  // namespace GameScenes

// The persistent holder of the player state; wires the save system, the loading screen and the
// account services together when it wakes.
class GameServices : public engine::Component {
public:
    static engine::Ref<GameServices> Instance;
    Player player;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<>::Token loaded_ = 0;
};
