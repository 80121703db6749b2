#pragma once
// Templates of the shared interface (message windows, saving indicator, bubble reveal) and the
// persistent interface objects of the first scene.
#include <vector>

#include "engine/core/GameObject.h"

namespace InterfacePrefabs {

// Registers "Prefabs/MessageWindow", "Prefabs/BreedingBoostMsg", "Prefabs/BreedingBoostSentMsg",
// "Prefabs/SavingIndicator", "Prefabs/BubbleTransition", "Prefabs/SmallBubble" and
// "Prefabs/LargeBubble". Safe to call again.
void Register();

// The objects every scene relies on, made once and kept across scene changes: the sound manager,
// the music player (both at the stored volumes), and under the persistent root
// (PersistentUIManager) the canvas "PersistentCanvas" holding the coins and pearls bar,
// "ErrorMessages", the hints and UIFunctions. Returns the canvas; called again, the same one.
engine::GameObject* BuildPersistentInterface();

}  // namespace InterfacePrefabs
