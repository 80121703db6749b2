/*
 * Exercises the collision geometry by itself, on shapes built straight from coordinates, with no
 * scene, objects or frames. It covers point containment, overlap of two shapes, ray casts and the
 * segment helpers. The table tests share one pattern: a row holds the shapes, the query and the
 * expected answer, and a loop runs the rows and prints the row's label on failure. Nothing is
 * carried from one row to the next, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/physics/Shape.h"

using namespace engine;

namespace {

// A concave "C" opening to the right: the notch (1..3, 1..3) is outside.
Shape NotchedPolygon() {
    return Shape::Polygon({{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 4}, {0, 4}}});
}

}  // namespace

TEST(PhysicsShape, PointInsideEachKindWithBoundaryIncluded) {
    struct Case {
        const char* what;
        Shape shape;
        Vector2 point;
        bool inside;
    };
    // Some points tell the true outline from a looser one. (1.4, 1.4) lies within the circle's
    // bounding square but 0.566 from its centre, beyond the radius 0.5. The box turned by 45
    // degrees reaches 1.414 along the axes, so (1.4, 0) is in, while (0.9, 0.9) is out though the
    // unturned box would hold it.
    const Case cases[] = {
        {"circle centre", Shape::Circle({1, 1}, 0.5f), {1, 1}, true},
        {"circle rim", Shape::Circle({1, 1}, 0.5f), {1.5f, 1}, true},
        {"circle outside", Shape::Circle({1, 1}, 0.5f), {1.4f, 1.4f}, false},
        {"box edge", Shape::Box({0, 0}, {2, 1}), {1, 0.2f}, true},
        {"box beyond", Shape::Box({0, 0}, {2, 1}), {1.01f, 0}, false},
        {"rotated box corner region", Shape::Box({0, 0}, {2, 2}, 45), {0.9f, 0.9f}, false},
        {"rotated box tip", Shape::Box({0, 0}, {2, 2}, 45), {1.4f, 0}, true},
        {"concave arm", NotchedPolygon(), {2, 0.5f}, true},
        {"concave notch", NotchedPolygon(), {2, 2}, false},
        {"concave vertex", NotchedPolygon(), {1, 3}, true},
        {"second path", Shape::Polygon({{{0, 0}, {1, 0}, {0, 1}}, {{5, 5}, {6, 5}, {6, 6}}}), {5.9f, 5.5f}, true},
        {"polyline has no inside", Shape::Polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {2, 2}, false},
        {"on polyline", Shape::Polyline({{0, 0}, {4, 0}}), {2, 0}, true},
        {"degenerate polygon ignored", Shape::Polygon({{{0, 0}, {1, 1}}}), {0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shape.Contains(c.point), c.inside) << c.what;
}

TEST(PhysicsShape, OverlapsBetweenEveryPairOfKinds) {
    // A wall like the cavern's: a zigzag chain along y = 2 .. 2.5.
    Shape wall = Shape::Polyline({{-5, 2}, {-2, 2.5f}, {1, 2}, {4, 2.5f}});
    struct Case {
        const char* what;
        Shape a, b;
        bool overlap;
    };
    // Touching counts as overlap. The box corner (1, 1) is 0.99 from (1.7, 1.7) and 1.13 from
    // (1.8, 1.8), so a radius of 1 reaches it only from the first. The chain's low vertex (1, 2)
    // is 0.5 from (1, 1.5), between the radii 0.6 and 0.4. Two boxes at 45 degrees reach 1.414
    // each, 2.828 together, short of 2.9.
    const Case cases[] = {
        {"circles touching", Shape::Circle({0, 0}, 1), Shape::Circle({2, 0}, 1), true},
        {"circles apart", Shape::Circle({0, 0}, 1), Shape::Circle({2.1f, 0}, 1), false},
        {"circle in box", Shape::Circle({0, 0}, 0.1f), Shape::Box({0, 0}, {4, 4}), true},
        {"circle near box corner", Shape::Circle({1.7f, 1.7f}, 1.0f), Shape::Box({0, 0}, {2, 2}), true},
        {"circle off box corner", Shape::Circle({1.8f, 1.8f}, 1.0f), Shape::Box({0, 0}, {2, 2}), false},
        {"circle in concave notch", Shape::Circle({2, 2}, 0.5f), NotchedPolygon(), false},
        {"circle on chain", Shape::Circle({1, 1.5f}, 0.6f), wall, true},
        {"circle below chain", Shape::Circle({1, 1.5f}, 0.4f), wall, false},
        {"boxes crossing", Shape::Box({0, 0}, {4, 1}), Shape::Box({0, 0}, {1, 4}), true},
        {"box holds box", Shape::Box({0, 0}, {4, 4}), Shape::Box({0, 0}, {1, 1}), true},
        {"box inside notch", Shape::Box({2, 2}, {2, 2}), NotchedPolygon(), true},  // touches the notch walls
        {"box deep in notch", Shape::Box({2.2f, 2}, {0.5f, 0.5f}), NotchedPolygon(), false},
        {"rotated boxes apart", Shape::Box({0, 0}, {2, 2}, 45), Shape::Box({2.9f, 0}, {2, 2}, 45), false},
        {"polygon across chain", Shape::Box({1, 2}, {1, 1}), wall, true},
        {"polygon under chain", Shape::Box({1, 1}, {1, 1}), wall, false},
        {"chain wholly inside polygon", Shape::Polyline({{0, 0}, {0.5f, 0.5f}}), Shape::Box({0, 0}, {4, 4}), true},
        {"chains crossing", Shape::Polyline({{0, 0}, {2, 2}}), Shape::Polyline({{0, 2}, {2, 0}}), true},
        {"chains parallel", Shape::Polyline({{0, 0}, {2, 0}}), Shape::Polyline({{0, 0.1f}, {2, 0.1f}}), false},
        {"chains collinear overlap", Shape::Polyline({{0, 0}, {2, 0}}), Shape::Polyline({{1, 0}, {3, 0}}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.what;
        // The answer must not depend on which of the two shapes is asked.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(PhysicsShape, RaysReportPointNormalAndDistance) {
    struct Case {
        const char* what;
        Shape shape;
        Vector2 origin, direction;
        float maxDistance;
        bool hit;
        Vector2 point, normal;
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Distance is in world units whatever the length of the direction: (0, 10) still reports 4,
    // not 0.4. A ray starting inside reports its own origin at distance 0, with the normal facing
    // back along the direction, or a zero normal when the direction is zero. The ray into the
    // notch passes between the arms at y = 2 and stops at the inner wall x = 1.
    const Case cases[] = {
        {"box from the left", Shape::Box({5, 0}, {2, 2}), {0, 0}, {1, 0}, inf, true, {4, 0}, {-1, 0}, 4},
        {"box too far", Shape::Box({5, 0}, {2, 2}), {0, 0}, {1, 0}, 3.9f, false, {}, {}, 0},
        {"box behind", Shape::Box({5, 0}, {2, 2}), {0, 0}, {-1, 0}, inf, false, {}, {}, 0},
        {"unnormalised direction", Shape::Box({0, 5}, {2, 2}), {0, 0}, {0, 10}, inf, true, {0, 4}, {0, -1}, 4},
        {"circle from below", Shape::Circle({0, 3}, 1), {0, 0}, {0, 1}, inf, true, {0, 2}, {0, -1}, 2},
        {"circle missed", Shape::Circle({0, 3}, 1), {1.5f, 0}, {0, 1}, inf, false, {}, {}, 0},
        {"start inside", Shape::Circle({0, 0}, 1), {0.5f, 0}, {1, 0}, inf, true, {0.5f, 0}, {-1, 0}, 0},
        {"zero direction inside", Shape::Box({0, 0}, {1, 1}), {0.2f, 0.2f}, {0, 0}, 0.1f, true, {0.2f, 0.2f}, {0, 0}, 0},
        {"zero direction outside", Shape::Box({0, 0}, {1, 1}), {2, 2}, {0, 0}, 0.1f, false, {}, {}, 0},
        {"chain from above", Shape::Polyline({{-2, 0}, {2, 0}}), {0, 3}, {0, -1}, inf, true, {0, 0}, {0, 1}, 3},
        {"nearest edge of concave", NotchedPolygon(), {5, 2}, {-1, 0}, inf, true, {1, 2}, {1, 0}, 4},
    };
    for (const auto& c : cases) {
        auto hit = c.shape.Raycast(c.origin, c.direction, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hit) << c.what;
        // Rows expecting a miss end here; their point, normal and distance are only fillers.
        if (!hit) continue;
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-4f) << c.what;
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-4f) << c.what;
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f) << c.what;
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
    }
}

TEST(PhysicsShape, SegmentTestsHandleEndPointsAndDegenerateSegments) {
    using geometry::SegmentsIntersect;
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {1, 0}, {1, 0}, {2, 5}));      // shared end point
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 0}, {1, 0}, {1, 0}));      // point on segment
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {2, 0}, {3, 0}, {4, 0}));     // collinear, apart
    // The lines through them cross at (0.5, 0.5), on the first segment but before the second one
    // starts.
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {1, 1}, {1, 0}, {2, -1}));    // would meet if extended
    // The result is squared: the point is 2 above the segment, so 4.
    EXPECT_NEAR(geometry::SegmentDistanceSq({0, 2}, {-1, 0}, {1, 0}), 4, 1e-6f);
    // Beyond the end the nearest point is (1, 0), again 2 away; the endless line would give 0.
    EXPECT_NEAR(geometry::SegmentDistanceSq({3, 0}, {-1, 0}, {1, 0}), 4, 1e-6f);
}
