/*
 * Turns the component's sprite, tint, flips and transform into a world box or a single draw call.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDrawList.h"

namespace engine {

namespace {
// Keeps the x and y parts of the matrix's first two columns and its translation; z is dropped.
Affine2D ToAffine(const Matrix4x4& m) { return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]}; }
}  // namespace

Bounds SpriteRenderer::bounds() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    if (!sprite_) return Bounds(m.MultiplyPoint({0, 0, 0}), {});
    const Bounds local = sprite_->bounds();
    // Flipping mirrors the box's centre about the pivot; its extents stay the same.
    const float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
    const Vector3 c{local.center.x * fx, local.center.y * fy, 0};
    const Vector3 center = m.MultiplyPoint(c);
    // Extents of the transformed box: sum of the absolute images of the half-axes.
    const Vector3 ax = m.MultiplyVector({local.extents.x, 0, 0}), ay = m.MultiplyVector({0, local.extents.y, 0});
    const Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x), std::fabs(ax.y) + std::fabs(ay.y),
                      std::fabs(ax.z) + std::fabs(ay.z)};
    // Bounds takes a full size, while ext holds half-sizes.
    return Bounds(center, ext * 2.0f);
}

void SpriteRenderer::Draw(Graphics& graphics, const Projection& camera) const {
    if (!sprite_) return;
    // Layer, order and depth keep their defaults, because DrawSprite does not read them.
    SpriteDraw d;
    d.sprite = sprite_.get();
    d.world = ToAffine(transform()->localToWorldMatrix());
    d.color = color_;
    d.flipX = flipX_;
    d.flipY = flipY_;
    DrawSprite(graphics, camera, d);
}

}  // namespace engine
