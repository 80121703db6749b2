/*
 * Checks the mesh helpers on plain arrays of vertices, with nothing drawn. WrapRepeating cuts
 * triangles until each piece fits inside one texture repeat, BuildLine turns points into pairs of
 * vertices plus indices, and Mesh works out normals, bounds and triangle validity. The tests fill
 * their inputs by hand and compare the output with figures worked out beforehand, mostly within a
 * small tolerance because the results are floats.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mesh/LineGeometry.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/UvWrap.h"

using namespace engine;

namespace {

// Half the absolute cross product, so winding does not matter: (0,0), (4,0), (4,1) gives |4 * 1 -
// 0 * 4| / 2 = 2.
float Area(const TexVertex& a, const TexVertex& b, const TexVertex& c) {
    Vector2 u = b.position - a.position, v = c.position - a.position;
    return std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
}

// Rounds down rather than towards zero, so -0.25 gives 0.75, the place a repeating texture shows
// there.
float Frac(float v) { return v - std::floor(v); }

}  // namespace

TEST(MeshUvWrap, CutsTrianglesAtGridLinesAndKeepsTheTextureWhereItWas) {
    // A 4 x 1 strip whose uv run 2.5 times round the texture across and from -0.25 to 0.75 up,
    // like the cavern's inside with its offset: uv = (x * 0.625 + 0.3, y - 0.25).
    auto uvAt = [](Vector2 p) { return Vector2{p.x * 0.625f + 0.3f, p.y - 0.25f}; };
    std::vector<TexVertex> quad;
    for (Vector2 p : {Vector2{0, 0}, Vector2{4, 0}, Vector2{4, 1}, Vector2{0, 1}}) quad.push_back({p, Color::White(), uvAt(p)});
    // With four vertices, index 99 must be dropped and not read. The area total at the end leaves
    // no room for a third triangle.
    std::vector<int> indices{0, 1, 2, 0, 2, 3, 0, 1, 99};  // the last triangle names a missing vertex
    std::vector<TexVertex> out;
    WrapRepeating(quad, indices, out);

    // The output has no index list: every three vertices form one triangle. Two uncut triangles
    // would give 6 vertices, so more than 6 shows that cutting happened.
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_GT(out.size(), 6u);
    float area = 0;
    for (size_t t = 0; t < out.size(); t += 3) {
        area += Area(out[t], out[t + 1], out[t + 2]);
        // The middle of a piece is compared, not its corners: a corner on a grid line may hold uv
        // 1 where Frac gives 0. Since uv is linear in position, the mean uv belongs to the mean
        // position.
        Vector2 centre = (out[t].position + out[t + 1].position + out[t + 2].position) / 3;
        Vector2 uv = (out[t].uv + out[t + 1].uv + out[t + 2].uv) / 3;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GE(out[t + k].uv.x, 0.0f);
            EXPECT_LE(out[t + k].uv.x, 1.0f);
            EXPECT_GE(out[t + k].uv.y, 0.0f);
            EXPECT_LE(out[t + k].uv.y, 1.0f);
        }
        // The middle of a sliver can lie almost on a grid line, where Frac jumps between 0 and 1.
        if (Area(out[t], out[t + 1], out[t + 2]) < 1e-6f) continue;
        EXPECT_NEAR(uv.x, Frac(uvAt(centre).x), 1e-4f);
        EXPECT_NEAR(uv.y, Frac(uvAt(centre).y), 1e-4f);
    }
    // The strip is 4 x 1, so a lost or doubled piece would change this total.
    EXPECT_NEAR(area, 4.0f, 1e-4f);
}

TEST(MeshUvWrap, LeavesTrianglesInsideOneRepeatWhole) {
    std::vector<TexVertex> tri{{{0, 0}, Color::Red(), {0, 0}}, {{1, 0}, Color::Red(), {1, 0}}, {{0, 1}, Color::Red(), {0, 1}}};
    std::vector<TexVertex> out;
    WrapRepeating(tri, {0, 1, 2}, out);
    ASSERT_EQ(out.size(), 3u);
    // A uv of exactly 1 has to stay 1; wrapping each vertex by itself would turn it into 0 and
    // squash the texture.
    EXPECT_EQ(out[1].uv, (Vector2{1, 0}));
    // The same triangle three repeats further on lands on the same texels.
    for (auto& v : tri) v.uv.x += 3;
    out.clear();
    WrapRepeating(tri, {0, 1, 2}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].uv, (Vector2{1, 0}));
    EXPECT_EQ(out[0].color, Color::Red());
}

TEST(MeshLine, RepeatsPerSegmentWithScaleOffsetWidthAndColours) {
    LineStyle style;
    style.startWidth = 0.2f;
    style.endWidth = 0.6f;
    style.startColor = Color::Black();
    style.endColor = Color::White();
    style.textureMode = LineTextureMode::RepeatPerSegment;
    style.textureScale = {0.1f, 1};
    style.textureOffset = {-0.3f, 0};
    std::vector<TexVertex> v;
    std::vector<int> idx;
    BuildLine({{0, 0}, {1, 0}, {2, 0}}, style, v, idx);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(idx.size(), 12u);
    struct Expect {
        size_t vertex;
        float x, y, u, v, grey;
    };
    // Vertices come in pairs, one pair per point. Point 1 is half way: width 0.4 puts y at 0.2 and
    // -0.2, u is 1 * 0.1 - 0.3 = -0.2, and grey is 0.5.
    const Expect table[] = {
        {0, 0, 0.1f, -0.3f, 1, 0},     {1, 0, -0.1f, -0.3f, 0, 0},
        {2, 1, 0.2f, -0.2f, 1, 0.5f},  {3, 1, -0.2f, -0.2f, 0, 0.5f},
        {4, 2, 0.3f, -0.1f, 1, 1},     {5, 2, -0.3f, -0.1f, 0, 1},
    };
    for (const auto& e : table) {
        EXPECT_NEAR(v[e.vertex].position.x, e.x, 1e-5f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].position.y, e.y, 1e-5f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].uv.x, e.u, 1e-5f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].uv.y, e.v, 1e-5f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].color.r, e.grey, 1e-5f) << e.vertex;
    }
}

TEST(MeshLine, MitresCornersAndSurvivesRepeatedPoints) {
    LineStyle style;
    style.startWidth = style.endWidth = 1;
    std::vector<TexVertex> v;
    std::vector<int> idx;
    // A right-angle turn, with the corner point given twice.
    BuildLine({{0, 0}, {2, 0}, {2, 0}, {2, 2}}, style, v, idx);
    // Four points still give four pairs, so the repeated point keeps its own. Its zero-length
    // segment has no direction, hence the check for finite positions.
    ASSERT_EQ(v.size(), 8u);
    for (const auto& vertex : v) {
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    }
    // The outer corner sits on the diagonal, half the width out along each side.
    EXPECT_NEAR(v[3].position.x, 2.5f, 1e-5f);
    EXPECT_NEAR(v[3].position.y, -0.5f, 1e-5f);
    EXPECT_NEAR(v[2].position.x, 1.5f, 1e-5f);
    EXPECT_NEAR(v[2].position.y, 0.5f, 1e-5f);
    // A single point has no segment to draw. The lists still hold the previous line here, so this
    // also checks that BuildLine empties them.
    BuildLine({{1, 1}}, style, v, idx);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(idx.empty());
}

TEST(MeshData, NormalsOfAFlatMeshFaceTheViewerAndBadTrianglesAreSkipped) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0.1f}, {1, 0, 0.1f}, {0, 1, 0.1f}, {1, 1, 0.1f}};
    mesh.triangles = {0, 1, 2, 1, 3, 2, 0, 1, 7};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 4u);
    // The absolute value accepts a normal along either z direction.
    for (const auto& n : mesh.normals) EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-6f);
    // The argument is an offset into the index array, not a triangle number: 3 starts the second
    // triangle, and 6 starts the one with the missing vertex 7.
    EXPECT_TRUE(mesh.IsTriangleValid(3));
    EXPECT_FALSE(mesh.IsTriangleValid(6));
    EXPECT_EQ(mesh.bounds(), (Rect{0, 0, 1, 1}));
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty() && mesh.normals.empty());
}
