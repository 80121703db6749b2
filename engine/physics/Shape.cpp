/*
 * Builds circles, closed loops and open chains in world space and answers point, overlap and ray
 * tests on them. The factories fill the fields of their kind and finish with ComputeBounds, whose
 * rectangle and empty flag let Contains and Overlaps reject early. Tests against an outline walk
 * its edges through AnySegment, stopping at the first edge that settles the answer. Raycast asks
 * Contains first, so the code after that can assume the origin lies outside the shape.
 */
#include "engine/physics/Shape.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Boundary tolerance in world units: far below a pixel, above float noise at game coordinates.
constexpr float kEps = 1e-5f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The infinite minimum fails the comparisons in BoundsTouch against any finite rectangle, so an
// empty shape touches nothing.
Rect Inverted() {
    return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
}

bool BoundsTouch(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() + kEps && b.xMin() <= a.xMax() + kEps && a.yMin() <= b.yMax() + kEps &&
           b.yMin() <= a.yMax() + kEps;
}

// Calls f(a, b) for each segment of the shape's outline (closed loops or the open chain)
// until f returns true.
template <typename F>
bool AnySegment(const Shape& s, F&& f) {
    if (s.kind() == Shape::Kind::Polyline) {
        const auto& pts = s.paths().front();
        // A lone point becomes a zero-length segment, so callbacks must cope with a equal to b.
        if (pts.size() == 1) return f(pts[0], pts[0]);
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            if (f(pts[i], pts[i + 1])) return true;
        return false;
    }
    for (const auto& loop : s.paths())
        for (size_t i = 0; i < loop.size(); ++i)
            if (f(loop[i], loop[(i + 1) % loop.size()])) return true;
    return false;
}

// Only a box test: it is valid once Orientation has found p collinear with a and b.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    return p.x >= std::min(a.x, b.x) - kEps && p.x <= std::max(a.x, b.x) + kEps &&
           p.y >= std::min(a.y, b.y) - kEps && p.y <= std::max(a.y, b.y) + kEps;
}

int Orientation(Vector2 a, Vector2 b, Vector2 c) {
    float v = Cross(b - a, c - a);
    // Scale the tolerance with the segment lengths so long walls and tiny fish compare alike.
    float scale = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y), 1.0f});
    // Zero means collinear within tolerance. For a = (0,0), b = (10,0), c = (5,0.000005), v is
    // 0.00005 and the limit 0.0001, so c counts as on the line.
    if (std::fabs(v) <= kEps * scale) return 0;
    return v > 0 ? 1 : -1;
}

// Ray (unit direction) against one segment; returns the distance along the ray, or a negative
// value for a miss. Sets the normal facing the ray.
float RaySegment(Vector2 o, Vector2 d, Vector2 a, Vector2 b, Vector2& normal) {
    Vector2 e = b - a;
    // Solves o + d*t = a + e*s by cross products. With o = (0,0), d = (1,0), a = (2,-1), b =
    // (2,3): denom is 4, t = 8/4 = 2 and s = 1/4, a hit at (2,0) a quarter of the way along the
    // segment.
    float denom = Cross(d, e);
    Vector2 ao = a - o;
    if (std::fabs(denom) < 1e-12f) {
        if (std::fabs(Cross(ao, d)) > kEps) return -1;  // parallel, apart
        float ta = Vector2::Dot(ao, d), tb = Vector2::Dot(b - o, d);
        if (std::max(ta, tb) < 0) return -1;
        normal = -d;
        // On a collinear segment the nearer end is hit, or the origin itself when it lies between
        // the ends.
        return std::max(0.0f, std::min(ta, tb));
    }
    float t = Cross(ao, e) / denom;
    float s = Cross(ao, d) / denom;
    if (t < 0 || s < -kEps || s > 1 + kEps) return -1;
    Vector2 n = Vector2{-e.y, e.x}.Normalized();
    if (Vector2::Dot(n, d) > 0) n = -n;
    normal = n;
    return t;
}

}  // namespace

namespace geometry {

float SegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // Clamping moves a projection beyond either end back to that end; a zero-length segment uses a
    // and avoids dividing by zero.
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return (p - (a + ab * t)).SqrMagnitude();
}

bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    // Each segment's ends fall on different sides of the other's line. The checks below handle
    // collinear ends, which meet only if they also lie within the other segment's extent.
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && OnSegment(c, a, b)) return true;
    if (o2 == 0 && OnSegment(d, a, b)) return true;
    if (o3 == 0 && OnSegment(a, c, d)) return true;
    return o4 == 0 && OnSegment(b, c, d);
}

bool PointInLoop(Vector2 p, const std::vector<Vector2>& loop) {
    if (loop.size() < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        Vector2 a = loop[j], b = loop[i];
        // The boundary is settled first, because the crossing count below can go either way for a
        // point on an edge.
        if (SegmentDistanceSq(p, a, b) <= kEps * kEps) return true;
        // Strict on one side only, so a vertex level with p is not counted twice when the outline
        // passes through it, and horizontal edges are skipped before the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace geometry

Shape Shape::Circle(Vector2 center, float radius) {
    Shape s;
    s.kind_ = Kind::Circle;
    s.center_ = center;
    s.radius_ = std::max(0.0f, radius);
    s.ComputeBounds();
    return s;
}

Shape Shape::Polygon(std::vector<std::vector<Vector2>> paths) {
    Shape s;
    s.kind_ = Kind::Polygon;
    for (auto& p : paths)
        if (p.size() >= 3) s.paths_.push_back(std::move(p));
    s.ComputeBounds();
    return s;
}

Shape Shape::Box(Vector2 center, Vector2 size, float angleDegrees) {
    float c = std::cos(angleDegrees * Mathf::Deg2Rad), sn = std::sin(angleDegrees * Mathf::Deg2Rad);
    Vector2 h = size * 0.5f;
    std::vector<Vector2> corners;
    // Corners run in order around the box, so consecutive ones form its edges. For size (4,2) at
    // 90 degrees, the first offset (-2,-1) turns into (1,-2).
    for (Vector2 k : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
        Vector2 v{k.x * h.x, k.y * h.y};
        corners.push_back(center + Vector2{v.x * c - v.y * sn, v.x * sn + v.y * c});
    }
    return Polygon({std::move(corners)});
}

Shape Shape::Polyline(std::vector<Vector2> points) {
    Shape s;
    s.kind_ = Kind::Polyline;
    s.paths_.push_back(std::move(points));
    s.ComputeBounds();
    return s;
}

void Shape::ComputeBounds() {
    if (kind_ == Kind::Circle) {
        // A circle of zero radius is still a point that can be hit, so circles are never empty.
        empty_ = false;
        bounds_ = {center_.x - radius_, center_.y - radius_, radius_ * 2, radius_ * 2};
        return;
    }
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& path : paths_)
        for (Vector2 p : path) {
            minX = std::min(minX, p.x), minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
    // Without any point the infinities remain and minX exceeds maxX; a single point gives equal
    // values and is not empty.
    empty_ = minX > maxX;
    bounds_ = empty_ ? Inverted() : Rect{minX, minY, maxX - minX, maxY - minY};
}

bool Shape::Contains(Vector2 p) const {
    if (empty_ || !BoundsTouch(bounds_, Rect{p.x, p.y, 0, 0})) return false;
    switch (kind_) {
        case Kind::Circle:
            return (p - center_).SqrMagnitude() <= radius_ * radius_ + kEps;
        case Kind::Polygon:
            // One loop holding p is enough, so a loop nested in another does not cut a hole.
            for (const auto& loop : paths_)
                if (geometry::PointInLoop(p, loop)) return true;
            return false;
        case Kind::Polyline:
            return AnySegment(*this, [&](Vector2 a, Vector2 b) { return geometry::SegmentDistanceSq(p, a, b) <= kEps * kEps; });
    }
    return false;
}

bool Shape::Overlaps(const Shape& other) const {
    if (empty_ || other.empty_ || !BoundsTouch(bounds_, other.bounds_)) return false;
    // Order the pair so that only one branch per combination is needed.
    const Shape* a = this;
    const Shape* b = &other;
    // Relies on the enum order Circle, Polygon, Polyline: a circle always ends up in a, and b is a
    // polygon below only when both are. Reordering Kind would break these branches.
    if (static_cast<int>(a->kind_) > static_cast<int>(b->kind_)) std::swap(a, b);

    if (a->kind_ == Kind::Circle) {
        if (b->kind_ == Kind::Circle) {
            float r = a->radius_ + b->radius_;
            return (a->center_ - b->center_).SqrMagnitude() <= r * r + kEps;
        }
        // Catches a small circle deep inside the polygon, whose outline may be farther away than
        // the radius. Every other overlap brings some edge within the radius of the centre.
        if (b->kind_ == Kind::Polygon && b->Contains(a->center_)) return true;
        float r2 = a->radius_ * a->radius_ + kEps;
        return AnySegment(*b, [&](Vector2 p, Vector2 q) { return geometry::SegmentDistanceSq(a->center_, p, q) <= r2; });
    }
    // Outline crossings cover every case but one solid holding the other whole.
    bool crossing = AnySegment(*a, [&](Vector2 p, Vector2 q) {
        Rect seg{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
        if (!BoundsTouch(seg, b->bounds_)) return false;
        return AnySegment(*b, [&](Vector2 r, Vector2 s) { return geometry::SegmentsIntersect(p, q, r, s); });
    });
    if (crossing) return true;
    // With no crossing, each path lies wholly inside or outside a given loop, so its first point
    // speaks for all of it. All paths are tried because they may lie far apart.
    if (a->kind_ == Kind::Polygon) {
        for (const auto& path : b->paths_)
            if (!path.empty() && a->Contains(path.front())) return true;
    }
    if (b->kind_ == Kind::Polygon) {
        for (const auto& path : a->paths_)
            if (!path.empty() && b->Contains(path.front())) return true;
    }
    return false;
}

std::optional<RayHit> Shape::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    if (empty_ || maxDistance < 0) return std::nullopt;
    float len = direction.Magnitude();
    // Normalizing makes t a world distance whatever the length of direction; a near-zero direction
    // becomes exactly zero and is caught after the origin test.
    Vector2 d = len > 1e-9f ? direction / len : Vector2{};
    bool solid = kind_ != Kind::Polyline;
    if (Contains(origin)) {
        RayHit hit{origin, -d, 0};
        if (!solid) {
            // On a chain the normal is the segment's, facing the ray.
            AnySegment(*this, [&](Vector2 a, Vector2 b) {
                if (geometry::SegmentDistanceSq(origin, a, b) > kEps * kEps) return false;
                Vector2 e = b - a;
                Vector2 n = Vector2{-e.y, e.x}.Normalized();
                hit.normal = Vector2::Dot(n, d) > 0 ? -n : n;
                return true;
            });
        }
        return hit;
    }
    if (d == Vector2{}) return std::nullopt;

    if (kind_ == Kind::Circle) {
        Vector2 m = origin - center_;
        float b = Vector2::Dot(m, d);
        float c = m.SqrMagnitude() - radius_ * radius_;
        float disc = b * b - c;
        if (disc < 0) return std::nullopt;
        // The origin is outside, so the smaller root is the entry point and a negative one means
        // the circle is behind. From (0,0) along (1,0) to a circle at (5,0) of radius 2: b = -5, c
        // = 21, disc = 4, t = 3.
        float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance) return std::nullopt;
        Vector2 p = origin + d * t;
        return RayHit{p, (p - center_).Normalized(), t};
    }

    std::optional<RayHit> best;
    AnySegment(*this, [&](Vector2 a, Vector2 b) {
        Vector2 n;
        float t = RaySegment(origin, d, a, b, n);
        if (t >= 0 && t <= maxDistance && (!best || t < best->distance)) best = RayHit{origin + d * t, n, t};
        // Returning false keeps the walk going: edges come in outline order, not by distance, so
        // the nearest is known only at the end.
        return false;
    });
    return best;
}

}  // namespace engine
