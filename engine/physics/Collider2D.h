#pragma once
// 2D colliders: shapes on objects for point, box and ray queries and for trigger contacts.
// A collider takes part while it is enabled and its object is active; its shape follows the
// object's world transform (position, rotation, scale, mirroring, parents) at query time.
// There are no dynamics: colliders never push each other (see Rigidbody2D for plain motion).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"
#include "engine/render/Bounds.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Vector2 offset;          // shape centre in the object's own space
    bool isTrigger = false;  // reports enter and exit contacts with other colliders

    // The shape in world space, as queries see it now.
    virtual Shape WorldShape() const = 0;
    // World axis-aligned box around the shape (z = the object's depth, no z extent).
    Bounds bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // The body on this object or a parent, if any.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    // Changes each time the collider is enabled, so a contact broken by disabling is new after.
    uint64_t enableSerial() const { return enableSerial_; }

protected:
    Collider2D() = default;
    // Local point (offset not applied) to world.
    Vector2 ToWorld(Vector2 local) const;

private:
    uint64_t enableSerial_ = 0;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};
    Shape WorldShape() const override;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    // The radius grows with the larger of the object's x and y scale.
    Shape WorldShape() const override;
};

// Closed outlines (paths), each its own solid; concave outlines are fine.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Fewer paths drop the last ones; more add empty ones.
    void SetPathCount(int count);
    // Empty when out of range.
    std::vector<Vector2> GetPath(int index) const;
    // Out-of-range indices grow the path list.
    void SetPath(int index, std::vector<Vector2> points);
    // The first path.
    const std::vector<Vector2>& points() const;
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }
    Shape WorldShape() const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

// An open chain of points (a wall, a ledge). It has no inside: only its segments are met.
class EdgeCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
    int pointCount() const { return static_cast<int>(points.size()); }
    void SetPoints(std::vector<Vector2> pts) { points = std::move(pts); }
    Shape WorldShape() const override;
};

}  // namespace engine
