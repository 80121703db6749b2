/*
 * Builds each collider's world shape afresh from its local points, offset and current transform,
 * so moving the object needs no update call. The shared queries, bounds and OverlapPoint, go
 * through the virtual WorldShape and work for every kind of collider. Enabling and disabling add
 * the collider to Physics2D and take it out again.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Shared by all colliders, so no two enables get the same serial; 0 remains for a collider that
// was never enabled.
uint64_t g_enableCounter = 0;
}

Vector2 Collider2D::ToWorld(Vector2 local) const {
    Vector3 w = transform()->TransformPoint(Vector3{local.x, local.y, 0});
    return {w.x, w.y};
}

Bounds Collider2D::bounds() const {
    Shape s = WorldShape();
    // A shape with nothing in it still needs a place: a box of no size at the object.
    if (s.empty()) {
        Vector3 p = transform()->position();
        return Bounds(p, Vector3{});
    }
    const Rect& r = s.bounds();
    return Bounds(Vector3{r.center().x, r.center().y, transform()->position().z}, Vector3{r.width, r.height, 0});
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // The enabled check comes first, so an inactive collider answers false without building its
    // shape.
    return isActiveAndEnabled() && WorldShape().Contains(worldPoint);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

void Collider2D::OnEnable() {
    // Set before registering, so Physics2D already finds the new serial on the collider.
    enableSerial_ = ++g_enableCounter;
    Physics2D::Register(this);
}

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

Shape BoxCollider2D::WorldShape() const {
    Vector2 h{size.x * 0.5f, size.y * 0.5f};
    const Matrix4x4 m = transform()->localToWorldMatrix();
    auto at = [&](Vector2 local) {
        const Vector3 q = m.MultiplyPoint(Vector3{local.x, local.y, 0});
        return Vector2{q.x, q.y};
    };
    // Each corner is transformed on its own, so rotation and uneven scale are kept instead of
    // being flattened into an axis-aligned box. The offset is added in local space and therefore
    // turns and scales with the object.
    return Shape::Polygon({{at(offset + Vector2{-h.x, -h.y}), at(offset + Vector2{h.x, -h.y}),
                            at(offset + Vector2{h.x, h.y}), at(offset + Vector2{-h.x, h.y})}});
}

Shape CircleCollider2D::WorldShape() const {
    Vector3 s = transform()->lossyScale();
    // Mirroring makes a scale negative, hence the absolute values: scale (-2, 1) turns radius 0.5
    // into 1. Uneven scale still gives a circle, not an ellipse.
    return Shape::Circle(ToWorld(offset), radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

// Starts as one path, a unit square around the object's origin.
PolygonCollider2D::PolygonCollider2D() : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) { paths_.resize(static_cast<size_t>(std::max(0, count))); }

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Setting path 2 on a collider with one path makes three, with path 1 left empty. Negative
    // indices were ignored above.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    // Static, so the returned reference stays valid when there are no paths. Otherwise it refers
    // into the path list, and resizing that list can invalidate it.
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_.front();
}

Shape PolygonCollider2D::WorldShape() const {
    std::vector<std::vector<Vector2>> world;
    world.reserve(paths_.size());
    // One matrix for every point: the parent chain is walked once.
    const Matrix4x4 m = transform()->localToWorldMatrix();
    for (const auto& path : paths_) {
        std::vector<Vector2> w;
        w.reserve(path.size());
        for (Vector2 p : path) {
            // The offset goes in before the matrix, as for the other shapes.
            const Vector3 q = m.MultiplyPoint(Vector3{p.x + offset.x, p.y + offset.y, 0});
            w.push_back({q.x, q.y});
        }
        world.push_back(std::move(w));
    }
    return Shape::Polygon(std::move(world));
}

Shape EdgeCollider2D::WorldShape() const {
    std::vector<Vector2> w;
    w.reserve(points.size());
    for (Vector2 p : points) w.push_back(ToWorld(p + offset));
    // The order of the points is kept, and the last is not joined to the first.
    return Shape::Polyline(std::move(w));
}

}  // namespace engine
