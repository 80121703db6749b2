#pragma once
// The reel-in game's scene builder: its pieces (the track with the player's bar, the mines' and
// chest's holders, the fish marker, the progress bar, the chest gauge, the ability button and the
// two side hints) built into the canvas the scene hands it, and the templates of the hooked fish,
// the mine and the chest.
struct ReelInPlace;
class FishingMinigame;

namespace ReelLayout {

// Builds the pieces at the end of `place.canvas` (over what the scene put there), puts the game on
// `place.host` and binds the pieces, the character and the score bar into the game's fields before
// it wakes. Without a host or a canvas there is no game: nullptr.
FishingMinigame* Build(const ReelInPlace& place);
// "Prefabs/FishOnLine", "Prefabs/ReelMine", "Prefabs/ReelChest".
void Register();

}  // namespace ReelLayout
