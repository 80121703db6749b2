#pragma once
// Pieces every scene builder uses.
namespace engine {
class GameObject;
}

namespace SceneParts {
// The main camera: orthographic, five units up and down, over the sea's blue.
engine::GameObject* MakeCamera();
}  // namespace SceneParts
