/*
 * Base drawing and hit testing for UI graphics. DrawLocalRect builds a quad and passes it to
 * DrawLocal, which carries local points through the transform into device pixels and submits
 * triangles. Colour is worked out separately by DrawColor and handed in by the caller.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

// The context's alpha scales alpha alone: 0.5 after tinting, under 0.5, gives 0.25.
Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    Color c = color_ * tint_;
    c.a *= ctx.alpha;
    return c;
}

bool Graphic::HitTest(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::DrawLocal(UiDrawContext& ctx, const Texture* texture, std::span<const Vector2> local,
                        std::span<const Vector2> uv, std::span<const int> indices, Color color,
                        bool snapToPixels) const {
    if (local.empty() || color.a <= 0) return;
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Color32 c = Color32::From(color);
    std::vector<Vertex> verts(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        const Vector3 w = m.MultiplyPoint({local[i].x, local[i].y, 0});
        // World y grows upwards and device y downwards: at height 720, y 700 lands at 20.
        Vector2 device{w.x, float(ctx.deviceHeight) - w.y};
        if (snapToPixels) device = {std::round(device.x), std::round(device.y)};
        // A uv list shorter than the points is allowed; the remaining vertices get a default uv.
        verts[i] = Vertex{device, c, i < uv.size() ? uv[i] : Vector2{}};
    }
    ctx.graphics.DrawTriangles(texture, verts, indices);
}

void Graphic::DrawLocalRect(UiDrawContext& ctx, const Texture* texture, Rect r, Vector2 uv0, Vector2 uv1,
                            Color color) const {
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 pts[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
    // Two triangles sharing the diagonal from corner 0 to corner 2; the order of pts and uvs must
    // stay matched to these indices.
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    DrawLocal(ctx, texture, pts, uvs, kIdx, color);
}

}  // namespace engine
