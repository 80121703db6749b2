#pragma once
// The UI's frame work, plugged into every engine: canvas layout (root canvas sizes, layout groups,
// size fitters, dimension callbacks), pointer routing (EventSystem) and drawing the canvases
// after the world. Frame order: BeforeUpdate -> layout, then pointer events; AfterLateUpdate ->
// layout again (so sizes changed by Update are seen by callbacks the same frame); Render -> the
// render system draws the world, then calls DrawCanvases.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Graphics;
class Transform;

void InstallUi(Engine& engine);

class UiSystem {
public:
    // Lays out every root canvas now.
    static void UpdateLayout();
    // Lays out one subtree now (LayoutRebuilder's immediate rebuild).
    static void LayoutSubtree(Transform* root);
    // Draws every root canvas in order.
    static void DrawCanvases(Graphics& graphics);

    // The raycast-target graphics under a screen point, topmost first: canvases with an enabled
    // GraphicRaycaster, higher sort order first; within a canvas, the last drawn first. Graphics
    // under a canvas group that does not block raycasts, or outside a mask, are not hit.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    static Graphic* Raycast(Vector2 screen);
};

}  // namespace engine
