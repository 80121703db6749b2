#pragma once
// The game's scenes. "StartScene" is the first scene of a run: it holds the persistent services
// (the player state, the account and statistics services) and, once the player is loaded, moves on
// to "TankScene".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <memory>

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

// Sits on the start scene's persistent object beside the `Player` component, the account and the
// statistics services; wires the save system, the loading screen, the coins-and-pearls bar and the
// settings window to them when it wakes.
class GameServices : public engine::Component {
public:
    static engine::Ref<GameServices> Instance;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Player> player_;
    engine::Event<>::Token loaded_ = 0;
    std::unique_ptr<ClientPearlBackend> pearls_;
};
