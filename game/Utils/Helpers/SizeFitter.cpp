/*
 * Finds one layout rectangle, walks its direct children and widens a running left and right edge
 * by each child's extent; the result is the distance between the two.
 */
#include "game/Utils/Helpers/SizeFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

float SizeFitter::CheckForChanges() const {
    const auto* rect = GetComponentInChildren<RectTransform>();
    const float own = transform()->localPosition().x;
    float left = own, right = own;
    if (!rect) return 0;
    Transform* t = rect->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        const float x = child->localPosition().x;
        const auto* childRect = child->gameObject()->GetComponent<RectTransform>();
        // A child without a RectTransform counts as a point.
        const float w = childRect ? childRect->sizeDelta().x : 0;
        // x 10 and width 4 give edges 12 and 8.
        right = std::max(right, x + w / 2);
        left = std::min(left, x - w / 2);
    }
    return right - left;
}
