#pragma once
// How every scene is assembled. `Begin` starts each builder: the scene's sorting layers (one list
// for the whole game, declared again by each scene, so a scene started directly never draws with
// what an earlier one left), the text styles and the main camera. What the builder then makes (the
// object its managers live on, its canvas) goes into the `Scene` it hands to the screens it builds.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiBuilder.h"
#include "game/UI/UiTheme.h"

namespace engine {
class GameObject;
}

namespace SceneParts {

// The game's sorting layers, back to front.
inline constexpr const char* kSortingLayers[] = {"Default", "Background", "Decorations", "Fish", "Foreground"};
void DeclareSortingLayers();

// What a scene's builder made, handed to its screens.
struct Scene {
    engine::GameObject* camera = nullptr;    // "Main Camera"
    engine::GameObject* managers = nullptr;  // the object carrying the scene's managers, if it has any
    engine::UiNode canvas;                   // the canvas the scene's screens build into
};

// The first step of every scene's build. The camera is orthographic, views as much of the world as
// the window's shape calls for and clears to `background`.
Scene Begin(engine::Color background = UiTheme::kSeaBlue);
// The object the scene's managers live on.
engine::GameObject* Managers(Scene& scene, const std::string& name);
// The scene's own canvas (screen overlay, order 0).
engine::UiNode Canvas(Scene& scene, const std::string& name);

}  // namespace SceneParts
