/*
 * Keeps a list of points and rebuilds the whole line from it on each draw: the points go to world
 * space, BuildLine makes the strip, and DrawWorldTriangles cuts and submits it. Nothing is cached,
 * so a changed point, width or texture offset shows at the next draw. The bounds and sorting depth
 * are worked out from the same points on request.
 */
#include "engine/mesh/LineRenderer.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/mesh/WorldTriangles.h"

namespace engine {

// Clamped before the cast, since a negative count would turn into a huge unsigned size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(positions_.size());
    for (Vector3 p : positions_) {
        // The transform is applied in 3D before z is dropped, so a rotated object still places its
        // points correctly in x and y.
        Vector3 w = useWorldSpace ? p : transform()->TransformPoint(p);
        out.push_back({w.x, w.y});
    }
    return out;
}

Bounds LineRenderer::bounds() const {
    std::vector<Vector2> pts = WorldPoints();
    if (pts.empty()) return Bounds(transform()->position(), Vector3{});
    // Half of the wider end: widths 0.1 and 0.4 pad x and y by 0.2.
    float pad = std::max(startWidth, endWidth) * 0.5f;
    Bounds b(Vector3{pts[0].x, pts[0].y, sortingDepth()}, Vector3{});
    // All points enter at the same z, so the box stays flat at the sorting depth.
    for (Vector2 p : pts) b.Encapsulate({p.x, p.y, b.center.z});
    b.extents += Vector3{pad, pad, 0};
    return b;
}

float LineRenderer::sortingDepth() const {
    // The first point alone decides the depth; without points the object's own z is used.
    if (positions_.empty()) return transform()->position().z;
    Vector3 first = positions_.front();
    return useWorldSpace ? first.z : transform()->TransformPoint(first).z;
}

void LineRenderer::Draw(Graphics& graphics, const Projection& camera) const {
    LineStyle style;
    style.startWidth = startWidth;
    style.endWidth = endWidth;
    style.startColor = startColor;
    style.endColor = endColor;
    style.textureMode = textureMode;
    style.textureScale = textureScale;
    style.textureOffset = textureOffset;
    std::vector<TexVertex> vertices;
    std::vector<int> indices;
    BuildLine(WorldPoints(), style, vertices, indices);
    DrawWorldTriangles(graphics, camera, texture.get(), color, vertices, indices);
}

}  // namespace engine
