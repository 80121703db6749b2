/*
 * Turns camera and transform state into the numbers a line quad needs: a whole-pixel density, a
 * parent shift, and a scale and position for the quad.
 */
#include "game/LineRenderer2D/LineQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/LineRenderer2D/LineSpriteRenderer.h"

using namespace engine;

namespace LineQuad {

int PixelsPerUnit(const Camera* camera) {
    if (!camera) return 0;
    // An orthographic size of 5.7 is cut to 5, so a height of 1080 gives 1080 / 10 = 108; a size
    // below 1 would divide by zero without the lower bound.
    const int divisor = std::max(1, int(std::trunc(camera->orthographicSize())) * 2);
    return camera->pixelHeight() / divisor;
}

Vector2 ParentOffset(const Transform& transform, bool positionsAreLocalSpace) {
    if (!positionsAreLocalSpace || !transform.parent()) return {0, 0};
    const Vector3 p = transform.parent()->position();
    return {p.x, p.y};
}

void Fit(Transform& transform, LineVector4 box, float margin, Vector2 offset) {
    const float width = box.z + 2 * margin, height = box.w + 2 * margin;
    transform.SetRotation(Quaternion::Identity());
    if (Transform* parent = transform.parent()) {
        const Vector3 s = parent->lossyScale();
        // An axis the parent scales to zero can't be divided out, so it takes the plain size.
        transform.SetLocalScale({s.x != 0 ? width / s.x : width, s.y != 0 ? height / s.y : height, 1});
    } else {
        transform.SetLocalScale({width, height, 0});
    }
    transform.SetPosition({offset.x + box.x - margin, offset.y + box.y + margin, 0});
}

LineMaterial* InstanceOf(LineSpriteRenderer* renderer) { return renderer ? &renderer->material() : nullptr; }

}  // namespace LineQuad
