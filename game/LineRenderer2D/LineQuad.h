#pragma once
// What both line components share: the camera's whole pixels per world unit, the parent offset
// of local-space points, and fitting the line's quad over the points' box.

#include "engine/core/Math.h"
#include "game/LineRenderer2D/LineMaterial.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class LineSpriteRenderer;

namespace LineQuad {

// The camera's pixel height over twice its orthographic size cut to a whole number, in whole
// numbers; the divisor is kept at 1 or more so small or odd sizes give a finite density.
int PixelsPerUnit(const engine::Camera* camera);

// The parent's world (x, y) when the points are in local space and there is a parent, else zero.
engine::Vector2 ParentOffset(const engine::Transform& transform, bool positionsAreLocalSpace);

// Places the quad (a one-unit sprite pivoted at its top-left) over `box` = (min x, max y, width,
// height) grown by `margin` on every side, shifted by `offset`, unrotated. Under a parent the
// local scale is divided by the parent's world scale, so the quad keeps that world size.
void Fit(engine::Transform& transform, LineVector4 box, float margin, engine::Vector2 offset);

// The material the quad's renderer draws with while the game runs (its own copy), or null.
LineMaterial* InstanceOf(LineSpriteRenderer* renderer);

}  // namespace LineQuad
