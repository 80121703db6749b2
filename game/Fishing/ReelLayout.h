#pragma once
// The reel-in game's pieces in the fishing scene: its canvas (the track with the player's bar,
// the fish marker, the progress bar, the chest gauge, the ability button and the two side hints)
// and the templates of the hooked fish, the mine and the chest.
namespace engine {
class GameObject;
}
class FishingMinigame;

namespace ReelLayout {

// Builds the canvas "ReelCanvas" and puts the game on `host` (a new "FishingMinigame" object
// when none is given).
FishingMinigame* Build(engine::GameObject* host = nullptr);
// "Prefabs/FishOnLine", "Prefabs/ReelMine", "Prefabs/ReelChest".
void Register();

}  // namespace ReelLayout
