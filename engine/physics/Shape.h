#pragma once
// World-space collision shapes and the exact tests between them. Colliders turn their local
// description (box, circle, polygon paths, edge points) into one of these each time they are
// queried; everything here is pure geometry with no knowledge of objects.
//
// Conventions: touching counts as overlapping; a polygon's boundary belongs to it; an open
// polyline has no inside, so a point or shape meets it only on its segments.

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RayHit {
    Vector2 point;
    Vector2 normal;        // unit, facing back toward the ray; -direction when the ray starts inside
    float distance = 0;    // from the ray's origin along its direction
};

class Shape {
public:
    enum class Kind { Circle, Polygon, Polyline };

    static Shape Circle(Vector2 center, float radius);
    // Closed loops, each read as its own solid (the shape is their union). Loops with fewer
    // than three points have no area and are ignored.
    static Shape Polygon(std::vector<std::vector<Vector2>> paths);
    static Shape Box(Vector2 center, Vector2 size, float angleDegrees = 0);
    // An open chain of segments; a single point is a degenerate chain.
    static Shape Polyline(std::vector<Vector2> points);

    Kind kind() const { return kind_; }
    Vector2 center() const { return center_; }
    float radius() const { return radius_; }
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    // Axis-aligned bounds; empty shapes have an inverted (never overlapping) rectangle.
    const Rect& bounds() const { return bounds_; }
    bool empty() const { return empty_; }

    bool Contains(Vector2 p) const;
    bool Overlaps(const Shape& other) const;
    // First point where the ray meets the shape within maxDistance. A zero direction tests the
    // origin only. A ray starting inside a solid hits at once (distance 0).
    std::optional<RayHit> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;

private:
    Kind kind_ = Kind::Polygon;
    Vector2 center_;
    float radius_ = 0;
    std::vector<std::vector<Vector2>> paths_;
    Rect bounds_;
    bool empty_ = true;

    void ComputeBounds();
};

namespace geometry {
// Squared distance from p to the segment ab.
float SegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b);
// Inclusive: shared end points and collinear overlaps intersect.
bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
// Inclusive of the boundary (within a tiny tolerance); even-odd rule for the inside.
bool PointInLoop(Vector2 p, const std::vector<Vector2>& loop);
}  // namespace geometry

}  // namespace engine
