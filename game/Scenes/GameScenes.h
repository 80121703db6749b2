#pragma once
// The registry of the game's scenes: every scene the code switches to is registered here, each
// built by its own file in game/Scenes. "StartScene" is the first scene of a run: it holds the
// persistent services and, once the player is loaded, moves on to "TankScene".
#include <span>

namespace GameScenes {
inline constexpr const char* kStartScene = "StartScene";
inline constexpr const char* kTankScene = "TankScene";
inline constexpr const char* kFishingScene = "FishingScene";
inline constexpr const char* kLocationSelect = "LocationSelect";
inline constexpr const char* kEndCredits = "EndCredits";
inline constexpr const char* kMiniGameSelect = "MiniGameSelect";
inline constexpr const char* kBubbleBust = "BubbleBust";
inline constexpr const char* kCavernDash = "CavernDash";
inline constexpr const char* kTotalDoreruzo = "TotalDoreruzo";

// Every scene name RegisterAll registers.
std::span<const char* const> Names();

// Registers every scene and the templates they use (again: replaces them).
void RegisterAll();
}  // namespace GameScenes

// One pair per scene file.
namespace StartScene {
void Register();
void Build();
}  // namespace StartScene

namespace TankScene {
void Register();
void Build();
}  // namespace TankScene

namespace FishingScene {
void Register();
void Build();
}  // namespace FishingScene

namespace LocationSelectScene {
void Register();
void Build();
}  // namespace LocationSelectScene

namespace EndCreditsScene {
void Register();
void Build();
}  // namespace EndCreditsScene
namespace MiniGameSelectScene {
void Register();
void Build();
}  // namespace MiniGameSelectScene

namespace BubbleBustScene {
void Register();
void Build();
}  // namespace BubbleBustScene

namespace CavernDashScene {
void Register();
void Build();
}  // namespace CavernDashScene

namespace TotalDoreruzoScene {
void Register();
void Build();
}  // namespace TotalDoreruzoScene
