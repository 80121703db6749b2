#include "engine/render/SpriteDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 scale) {
    float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

void SpriteDrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const SpriteDraw& x, const SpriteDraw& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.depth > y.depth;  // farther first
    });
}

void DrawSprite(Graphics& graphics, const Projection& camera, const SpriteDraw& item) {
    const Sprite* s = item.sprite;
    if (!s || !s->texture() || item.color.a <= 0) return;
    const Rect& r = s->rect();
    const float ppu = s->pixelsPerUnit();
    // The sprite's local box around its pivot, mirrored about the pivot when flipped.
    float x0 = -s->pivot().x * r.width / ppu, x1 = x0 + r.width / ppu;
    float y0 = -s->pivot().y * r.height / ppu, y1 = y0 + r.height / ppu;
    if (item.flipX) x0 = -x0, x1 = -x1;
    if (item.flipY) y0 = -y0, y1 = -y1;
    // Local -> device in one affine step: the camera adds a scale, a y flip and an offset.
    const float k = camera.pixelsPerUnit();
    const Vector2 origin = camera.WorldToDevice({0, 0, 0});
    const Affine2D& w = item.world;
    Affine2D m{w.a * k, -w.b * k, w.c * k, -w.d * k, w.tx * k + origin.x, -w.ty * k + origin.y};
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        // No rotation or shear: a plain (possibly mirrored) copy. Left/top of the source maps to x0/y1.
        float left = m.a * x0 + m.tx, right = m.a * x1 + m.tx;
        float top = m.d * y1 + m.ty, bottom = m.d * y0 + m.ty;
        graphics.DrawTexture(*s->texture(), r, {left, top, right - left, bottom - top}, item.color);
        return;
    }
    const Vector2 corners[4] = {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};
    graphics.DrawQuad(s->texture().get(), r, corners, item.color);
}

void SpriteDrawList::Draw(Graphics& graphics, const Projection& camera) {
    Sort();
    const Rect view = camera.worldView();
    for (const SpriteDraw& item : items_) {
        if (!item.sprite || item.depth < camera.position.z) continue;  // behind the camera
        // Cull by the world box of the sprite's corners.
        const Bounds b = item.sprite->bounds();
        const float ex = b.extents.x * (item.flipX ? -1.0f : 1.0f), ey = b.extents.y * (item.flipY ? -1.0f : 1.0f);
        Vector2 c{b.center.x * (item.flipX ? -1.0f : 1.0f), b.center.y * (item.flipY ? -1.0f : 1.0f)};
        const Affine2D& w = item.world;
        Vector2 center = w.Apply(c);
        float hx = std::fabs(w.a * ex) + std::fabs(w.c * ey), hy = std::fabs(w.b * ex) + std::fabs(w.d * ey);
        if (center.x + hx < view.x || center.x - hx > view.xMax() || center.y + hy < view.y ||
            center.y - hy > view.yMax())
            continue;
        DrawSprite(graphics, camera, item);
    }
}

}  // namespace engine
