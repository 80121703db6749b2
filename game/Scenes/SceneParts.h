#pragma once
// Pieces every scene builder uses.
namespace engine {
class GameObject;
}

namespace SceneParts {
// The game's sorting layers, back to front: the one declaration (GameScenes::RegisterAll makes it).
inline constexpr const char* kSortingLayers[] = {"Default", "Decorations", "Fish"};
void DeclareSortingLayers();

// The main camera: orthographic, as much of the world as the window's shape calls for, over the
// sea's blue.
engine::GameObject* MakeCamera();
}  // namespace SceneParts
