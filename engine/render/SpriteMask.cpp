/*
 * Keeps a list of the constructed masks and works out the rectangle that clips a renderer. ClipFor
 * walks up the parents first and falls back to the whole list; both routes skip masks that are
 * inactive or pending destruction.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> all;
    return all;
}
bool Live(const SpriteMask* m) { return m->isActiveAndEnabled() && !m->IsPendingDestroy(); }
}  // namespace

SpriteMask::SpriteMask() { Registry().push_back(this); }
// The destructor erases this object's entry, so a copy has to register itself as well.
SpriteMask::SpriteMask(const SpriteMask& other) : Component(other), sprite_(other.sprite_), size_(other.size_) {
    Registry().push_back(this);
}
SpriteMask::~SpriteMask() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

Rect SpriteMask::worldRect() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    Vector2 lo, hi;
    if (sprite_) {
        const Bounds b = sprite_->bounds();
        lo = {b.min().x, b.min().y};
        hi = {b.max().x, b.max().y};
    } else {
        lo = size_ * -0.5f;
        hi = size_ * 0.5f;
    }
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // All four corners are needed, since rotation can make any of them the extreme: a 1 x 1 box
    // turned 45 degrees yields a box about 1.41 wide.
    for (Vector2 c : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) {
        const Vector3 w = m.MultiplyPoint({c.x, c.y, 0});
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> SpriteMask::ClipFor(const Renderer& renderer) {
    if (renderer.maskInteraction() != SpriteMaskInteraction::VisibleInsideMask) return std::nullopt;
    // Starts at the renderer's own object, so a mask there wins over one on a parent.
    for (const Transform* t = renderer.transform(); t; t = t->parent())
        if (auto* mask = t->gameObject()->GetComponent<SpriteMask>(); mask && Live(mask)) return mask->worldRect();
    std::optional<Rect> all;
    for (const SpriteMask* m : Registry()) {
        if (!Live(m)) continue;
        const Rect r = m->worldRect();
        if (!all) {
            all = r;
            continue;
        }
        // Masks covering x 0 to 1 and 3 to 4 merge into 0 to 4, so the gap between them is visible
        // too.
        const float x0 = std::min(all->x, r.x), y0 = std::min(all->y, r.y);
        const float x1 = std::max(all->xMax(), r.xMax()), y1 = std::max(all->yMax(), r.yMax());
        all = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    // Set to show inside a mask while there is none: nothing shows.
    return all ? all : std::optional<Rect>(Rect{});
}

}  // namespace engine
