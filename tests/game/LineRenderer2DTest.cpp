/*
 * Checks the single segment without drawing it: the quad fitted around its two points, the
 * pixels-per-unit figure behind the margin, and the values its material receives. SetCurrentCamera
 * derives m_pixelsPerUnit from screen height and camera size, and thickness divided by it gives
 * the quad's margin. Points wait for a flag or for automatic applying before a late update sends
 * them, whereas the setters tested here write to the material at once. Without a camera the late
 * update leaves the flag raised. The bounding box and rounding helpers are tested on plain
 * numbers.
 */
#include <gtest/gtest.h>

#include "game/LineRenderer2D/LineShading.h"
#include "tests/game/LineRenderer2DTestWorld.h"

using namespace engine;

namespace {

void ExpectVector(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(LineRenderer2DTest, QuadCoversTheSegmentBoxGrownByTheThickness) {
    struct Case {
        const char* name;
        Vector2 a, b;
        float thickness;
        Vector3 scale, position;  // local scale, world position
    };
    // The quad is the box of both points plus the full thickness on each side, so a segment
    // without height or length still gets an area. Diagonal: 4 pixels are 0.04 units, the width is
    // 4 + 0.08, and the top-left corner is (-1 - 0.04, 2 + 0.04).
    const Case cases[] = {
        {"diagonal", {-1, 2}, {3, -1}, 4, {4.08f, 3.08f, 0}, {-1.04f, 2.04f, 0}},
        {"reversed ends", {3, -1}, {-1, 2}, 4, {4.08f, 3.08f, 0}, {-1.04f, 2.04f, 0}},
        {"horizontal", {0, 0}, {2, 0}, 8, {2.16f, 0.16f, 0}, {-0.08f, 0.08f, 0}},
        {"zero length", {0.5f, 0.5f}, {0.5f, 0.5f}, 10, {0.2f, 0.2f, 0}, {0.4f, 0.6f, 0}},
    };
    for (const Case& c : cases) {
        LineTestWorld world;  // 100 pixels a unit
        auto* line = world.AddLine<LineRenderer2D>(LineShader::Segment);
        line->PointA = c.a;
        line->PointB = c.b;
        line->m_LineThickness = c.thickness;
        line->transform()->SetEulerAngles({0, 0, 30});  // fitting takes the rotation away
        world.harness.StepFrames(1);
        EXPECT_EQ(line->m_pixelsPerUnit, 100) << c.name;
        ExpectVector(line->transform()->localScale(), c.scale, c.name);
        ExpectVector(line->transform()->position(), c.position, c.name);
        ExpectVector(line->transform()->eulerAngles(), {0, 0, 0}, c.name);
        // The renderer's box: anchored at the quad's top-left corner.
        const Bounds b = line->m_Renderer->bounds();
        EXPECT_NEAR(b.min().x, c.position.x, 1e-4f) << c.name;
        EXPECT_NEAR(b.max().y, c.position.y, 1e-4f) << c.name;
        EXPECT_NEAR(b.size().x, c.scale.x, 1e-4f) << c.name;
        EXPECT_NEAR(b.size().y, c.scale.y, 1e-4f) << c.name;
    }
}

TEST(LineRenderer2DTest, UnderAParentTheOffsetAppliesAndTheWorldSizeHolds) {
    struct Case {
        const char* name;
        Vector3 parentPosition, parentScale;
        bool localSpace;
        Vector3 worldSize, position, materialA;
    };
    // Local points get the parent's position added, so (0, 0) reaches the material as (1, 1);
    // world points ignore it. Under a parent scaled by (2, 4) the local scale has to shrink to
    // 0.54 and 0.27 for the world size to remain 1.08.
    const Case cases[] = {
        {"local points", {1, 1, 0}, {1, 1, 1}, true, {1.08f, 1.08f, 1}, {0.96f, 2.04f, 0}, {1, 1, 0}},
        {"world points", {1, 1, 0}, {1, 1, 1}, false, {1.08f, 1.08f, 1}, {-0.04f, 1.04f, 0}, {0, 0, 0}},
        {"scaled parent", {0, 0, 0}, {2, 4, 1}, false, {1.08f, 1.08f, 1}, {-0.04f, 1.04f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        LineTestWorld world;
        auto* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition(c.parentPosition);
        parent->transform()->SetLocalScale(c.parentScale);
        auto* line = world.AddLine<LineRenderer2D>(LineShader::Segment, parent->transform());
        line->PointA = {0, 0};
        line->PointB = {1, 1};
        line->m_PositionsAreLocalSpace = c.localSpace;
        world.harness.StepFrames(1);
        ExpectVector(line->transform()->lossyScale(), c.worldSize, c.name);
        ExpectVector(line->transform()->position(), c.position, c.name);
        const LineVector4 a = line->m_Renderer->material().GetVector("_PointA");
        EXPECT_EQ(a, (LineVector4{c.materialA.x, c.materialA.y, 0, 0})) << c.name;
    }
}

TEST(LineRenderer2DTest, PixelsPerUnitFollowTheCameraInWholeNumbers) {
    struct Case {
        int pixelHeight;
        float orthographicSize;
        int pixelsPerUnit;
    };
    // The size is cut to a whole number before it is doubled: 3.6875 becomes 3, and 1080 / 6 is
    // 180. The quotient is cut too, as 1081 / 6 shows, and a doubled size of 0 is replaced by 1.
    const Case cases[] = {
        {1080, 3.6875f, 180},  // 1080 / 6
        {720, 5, 72},
        {720, 3.99f, 120},
        {1081, 3, 180},
        {720, 0.5f, 720},  // under one unit: divided by one, not by zero
    };
    ScreenSizeGuard keep;
    TestHarness harness;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer2D>();
    for (const Case& c : cases) {
        Screen::SetSize(c.pixelHeight * 16 / 9, c.pixelHeight);
        camera->SetOrthographicSize(c.orthographicSize);
        // Passing the same camera again must recompute the figure: it is derived here from the
        // current screen height and orthographic size, so both are set first.
        line->SetCurrentCamera(camera);
        EXPECT_EQ(line->m_pixelsPerUnit, c.pixelsPerUnit) << c.pixelHeight << " " << c.orthographicSize;
        EXPECT_EQ(line->CurrentCamera(), camera);
    }
    // A 4-pixel line at 180 pixels a unit is 0.0222 units thick on each side of its box.
    Screen::SetSize(1920, 1080);
    camera->SetOrthographicSize(3.6875f);
    line->SetCurrentCamera(camera);
    // Fitted by a direct call, with no frame run; both points coincide, so the box is nothing but
    // the two margins.
    line->RefreshSpriteTransform();
    EXPECT_NEAR(line->transform()->localScale().x, 2 * 4.0f / 180, 1e-6f);
}

TEST(LineRenderer2DTest, BoundingBoxIsMinXMaxYWidthHeight) {
    // (-1, 2) and (3, -1) give left -1, top 2, width 4 and height 3. y is the top edge, matching a
    // quad that hangs from its top-left corner; an empty point list gives all zeros.
    EXPECT_EQ(LineRenderer2D::Calculate2DWorldBoundingBox({-1, 2}, {3, -1}), (LineVector4{-1, 2, 4, 3}));
    EXPECT_EQ(LineRenderer2D::Calculate2DWorldBoundingBox({2, -3}, {2, -3}), (LineVector4{2, -3, 0, 0}));
    EXPECT_EQ(MultiLineRenderer2D::Calculate2DWorldBoundingBox({{0, 0}, {-2, 1}, {3, -4}, {1, 5}}),
              (LineVector4{-2, 5, 5, 9}));
    EXPECT_EQ(MultiLineRenderer2D::Calculate2DWorldBoundingBox({}), (LineVector4{}));
}

TEST(LineRenderer2DTest, MaterialGetsTheStartValuesAndSettersButPointsOnlyWhenFlagged) {
    LineTestWorld world;
    auto* line = world.AddLine<LineRenderer2D>(LineShader::Segment);
    line->m_LineColorA = Color::Green();
    line->m_LineColorB = Color::Blue();
    line->m_LineThickness = 6;
    line->m_DottedLineLength = 0.5f;  // reaches the material only through its setter
    line->PointA = {-1, 0};
    line->PointB = {1, 0};
    world.harness.StepFrames(1);
    LineMaterial& m = line->m_Renderer->material();
    EXPECT_EQ(m.GetColor("_LineColorA").g, 1);
    EXPECT_EQ(m.GetColor("_LineColorB").b, 1);
    EXPECT_EQ(m.GetFloat("_Thickness"), 6);
    EXPECT_FALSE(m.HasProperty("_DottedLineLength"));
    EXPECT_EQ(m.GetVector("_PointB"), (LineVector4{1, 0, 0, 0}));
    EXPECT_FALSE(line->m_isPositionsDirty);
    // The shared material stays as authored; the renderer's own copy takes the writes.
    EXPECT_FALSE(line->m_Renderer->sharedMaterial()->HasProperty("_PointB"));

    line->SetDottedLineLength(0.25f);
    line->SetDottedLineOffset(0.1f);
    line->SetTextureTilingAndOffset({2, 1}, {0.5f, 0});
    EXPECT_EQ(m.GetFloat("_DottedLineLength"), 0.25f);
    EXPECT_EQ(m.GetFloat("_DottedLineOffset"), 0.1f);
    EXPECT_EQ(m.GetVector("_MainTex_ST"), (LineVector4{2, 1, 0.5f, 0}));

    line->PointB = {1, 1};
    world.harness.StepFrames(2);
    EXPECT_EQ(m.GetVector("_PointB"), (LineVector4{1, 0, 0, 0}));  // not flagged: not sent
    line->ApplyPointPositionChanges();
    world.harness.StepFrames(1);
    EXPECT_EQ(m.GetVector("_PointB"), (LineVector4{1, 1, 0, 0}));
    line->m_AutoApplyPositionChanges = true;
    line->PointB = {1, 0.5f};
    world.harness.StepFrames(1);
    EXPECT_EQ(m.GetVector("_PointB"), (LineVector4{1, 0.5f, 0, 0}));
}

TEST(LineRenderer2DTest, WithoutACameraNothingIsSentAndTheFlagWaits) {
    LineTestWorld world;
    auto* line = world.AddLine<LineRenderer2D>(LineShader::Segment);
    line->m_camera = nullptr;
    line->PointA = {0, 0};
    line->PointB = {1, 0};
    world.harness.StepFrames(3);
    // Three frames pass and the flag is still up; an update that could not send must not clear it,
    // or the points would stay unsent once a camera arrives.
    EXPECT_TRUE(line->m_isPositionsDirty);
    EXPECT_FALSE(line->m_Renderer->material().HasProperty("_PointB"));
    line->SetCurrentCamera(world.camera);
    world.harness.StepFrames(1);
    EXPECT_FALSE(line->m_isPositionsDirty);
    EXPECT_EQ(line->m_Renderer->material().GetVector("_PointB"), (LineVector4{1, 0, 0, 0}));
}

TEST(LineRenderer2DTest, VectorialMaterialTakesScreenPixelsAndTheRoundedOrigin) {
    LineTestWorld world(400, 256);  // 128 pixels a unit
    // Moving the camera left by 2.5 pixels and down by 0.5 shifts the world origin from the
    // frame's centre (200, 128) to (202.5, 128.5). The fractions are sums of powers of two, exact
    // in float, which suits the exact comparisons below.
    world.camera->transform()->SetPosition({-2.5f / 128, -0.5f / 128, -10});  // origin at (202.5, 128.5)
    auto* line = world.AddLine<LineRenderer2D>(LineShader::VectorialSegment);
    line->m_UsesVectorialLineMaterial = true;
    line->PointA = {-1, 0.5f};
    line->PointB = {1, -0.5f};
    world.harness.StepFrames(1);
    const LineMaterial& m = line->m_Renderer->material();
    // Point A is -1 * 128 + 202.5 = 74.5 across and 0.5 * 128 + 128.5 = 192.5 up. The points keep
    // their fractions; the origin alone is rounded.
    EXPECT_EQ(m.GetVector("_PointA"), (LineVector4{74.5f, 192.5f, 0, 0}));
    EXPECT_EQ(m.GetVector("_PointB"), (LineVector4{330.5f, 64.5f, 0, 0}));
    const LineVector4 o = m.GetVector("_Origin");
    EXPECT_EQ(o, (LineVector4{202, 128, 0, 0}));  // halves to the even neighbour
}

TEST(LineRenderer2DTest, HalvesRoundToEven) {
    // Exact halves go to the even neighbour, with either sign: 2.5 becomes 2 and 3.5 becomes 4.
    // Other values go to the nearest whole number, so 1.7 gives 2.
    const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                                             {1.2f, 1}, {1.7f, 2}, {-1.7f, -2}, {7, 7}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundHalfToEven(in), out) << in;
}

}  // namespace
