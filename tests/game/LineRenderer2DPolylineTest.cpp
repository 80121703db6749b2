/*
 * Checks how a polyline's points become material data: how many are kept, how they are packed two
 * to a texel, when the texture is uploaded and how the quad is fitted around them. Changing Points
 * sends nothing by itself unless m_AutoApplyPositionChanges is set; ApplyLayoutChanges and
 * ApplyPointPositionChanges request it, and the next late update with a camera does the work. The
 * tests therefore change the points, request the update, step a frame and then read the line's
 * fields and its material.
 */
#include <gtest/gtest.h>

#include "tests/game/LineRenderer2DTestWorld.h"

using namespace engine;

namespace {

// Makes a straight row that starts at the origin and falls half a step for each step to the right;
// a count of 0 gives an empty list.
std::vector<Vector2> Row(int count, float step = 0.01f) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) points.push_back({i * step, i * -step * 0.5f});
    return points;
}

TEST(LineRenderer2DPolylineTest, LayoutCountsAndTextureWidth) {
    struct Case {
        int points, maxPoints;
        int pointsCount, packedCount, textureWidth;
    };
    // The count is the smaller of points and limit, the packed count half of it rounded up: 7
    // points with a limit of 5 keep 5 and need 3 texels.
    const Case cases[] = {
        {3, 80, 3, 2, 2}, {100, 80, 80, 40, 40}, {81, 80, 80, 40, 40}, {80, 80, 80, 40, 40},
        {1, 80, 1, 1, 1},  {7, 5, 5, 3, 3},       {0, 80, 0, 0, 1},  // an empty layout keeps one texel
    };
    for (const Case& c : cases) {
        LineTestWorld world;
        auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
        line->m_MaxPoints = c.maxPoints;
        line->Points = Row(c.points);
        world.harness.StepFrames(1);
        EXPECT_EQ(line->m_pointsCount, c.pointsCount) << c.points;
        EXPECT_EQ(line->m_packedPointsCount, c.packedCount) << c.points;
        ASSERT_TRUE(line->m_packedPointsTexture) << c.points;
        EXPECT_EQ(line->m_packedPointsTexture->width(), c.textureWidth) << c.points;
        EXPECT_EQ(line->m_packedPointsTexture->height(), 1);
        EXPECT_GE(line->m_packedPoints.size(), size_t(c.packedCount));
        const LineMaterial& m = line->m_Renderer->material();
        EXPECT_EQ(m.GetFloat("_PointsCount"), float(c.pointsCount)) << c.points;
        EXPECT_EQ(m.GetFloat("_PackedPointsCount"), float(c.packedCount)) << c.points;
        EXPECT_EQ(m.GetTexture("_PackedPoints"), line->m_packedPointsTexture);
    }
}

TEST(LineRenderer2DPolylineTest, PointsPackTwoATexelWithTheParentOffset) {
    LineTestWorld world;
    auto* parent = GameObject::Create("Rod");
    parent->transform()->SetPosition({10, 5, 0});
    auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline, parent->transform());
    line->m_PositionsAreLocalSpace = true;
    line->Points = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    world.harness.StepFrames(1);
    const LineFloatTexture& t = *line->m_packedPointsTexture;
    // Packed as x, y, x, y with the parent's (10, 5) added: (1, 2) and (3, 4) become (11, 7, 13,
    // 9).
    EXPECT_EQ(t.UploadedPixel(0, 0), (Color{11, 7, 13, 9}));
    EXPECT_EQ(t.UploadedPixel(1, 0), (Color{15, 11, 17, 13}));

    // Three points: texel 1 holds point 2 in r, g; its b, a keep point 3 and are not drawn.
    line->Points.pop_back();
    line->ApplyLayoutChanges();
    line->ApplyPointPositionChanges();
    world.harness.StepFrames(1);
    EXPECT_EQ(line->m_pointsCount, 3);
    EXPECT_EQ(line->m_packedPointsCount, 2);
    EXPECT_EQ(line->m_packedPointsTexture->UploadedPixel(1, 0), (Color{15, 11, 17, 13}));
    // The quad's box is the points' own box (no offset) placed at the offset.
    EXPECT_NEAR(line->transform()->position().x, 10 + 1 - 0.04f, 1e-4f);
    // The top is the highest remaining point, 6, plus the offset 5 and a margin of 0.04; the
    // removed point (7, 8) no longer counts, though its numbers are still in the texel.
    EXPECT_NEAR(line->transform()->position().y, 5 + 6 + 0.04f, 1e-4f);
}

TEST(LineRenderer2DPolylineTest, StorageOnlyGrowsAndUploadsOnlyWhenFlagged) {
    LineTestWorld world;
    auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    line->Points = Row(10);
    world.harness.StepFrames(1);
    const auto first = line->m_packedPointsTexture;
    EXPECT_EQ(first->uploadCount(), 1);
    world.harness.StepFrames(3);
    EXPECT_EQ(first->uploadCount(), 1);

    line->Points = Row(4);
    line->ApplyLayoutChanges();
    line->ApplyPointPositionChanges();
    world.harness.StepFrames(1);
    EXPECT_EQ(line->m_packedPointsTexture, first);  // wider one stays
    // Four points need 2 texels, yet the list keeps the 5 made for ten points; code that reads it
    // must go by the packed count, not by its size.
    EXPECT_EQ(line->m_packedPoints.size(), 5u);
    EXPECT_EQ(line->m_Renderer->material().GetFloat("_PackedPointsCount"), 2);
    EXPECT_EQ(first->uploadCount(), 2);

    line->Points = Row(20);
    line->ApplyLayoutChanges();
    line->ApplyPointPositionChanges();
    world.harness.StepFrames(1);
    EXPECT_NE(line->m_packedPointsTexture, first);
    EXPECT_EQ(line->m_packedPointsTexture->width(), 10);
    EXPECT_EQ(line->m_packedPoints.size(), 10u);

    line->m_AutoApplyPositionChanges = true;
    const int before = line->m_packedPointsTexture->uploadCount();
    world.harness.StepFrames(3);
    EXPECT_EQ(line->m_packedPointsTexture->uploadCount(), before + 3);
}

TEST(LineRenderer2DPolylineTest, NothingIsSentBeforeTheLateUpdateOrWithoutACamera) {
    LineTestWorld world;
    auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    // AddLine has assigned the camera, so it is taken away before the first frame; both flags then
    // have to stay raised through the updates.
    line->m_camera = nullptr;
    line->Points = Row(5);
    world.harness.StepFrames(2);
    EXPECT_TRUE(line->m_isLayoutDirty);
    EXPECT_TRUE(line->m_isPositionsDirty);
    EXPECT_FALSE(line->m_packedPointsTexture);
    EXPECT_FALSE(line->m_Renderer->material().HasProperty("_PointsCount"));

    line->SetCurrentCamera(world.camera);
    EXPECT_FALSE(line->m_packedPointsTexture);  // waits for the late update
    world.harness.StepFrames(1);
    EXPECT_FALSE(line->m_isLayoutDirty);
    EXPECT_FALSE(line->m_isPositionsDirty);
    EXPECT_EQ(line->m_pointsCount, 5);
}

TEST(LineRenderer2DPolylineTest, ThicknessFollowsTheScreenShapeAtStart) {
    struct Case {
        int width, height;
        float thickness;
    };
    // A width of 1.5 to 2 times the height, both limits included, gives 4; the wider and narrower
    // shapes give 8. The last two cases miss a limit by one pixel: 2001 / 1000 and 1499 / 1000.
    const Case cases[] = {{2400, 1080, 8}, {1920, 1080, 4}, {1440, 1080, 8}, {1500, 1000, 4},
                          {2000, 1000, 4}, {2001, 1000, 8}, {1499, 1000, 8}};
    ScreenSizeGuard keep;
    for (const Case& c : cases) {
        TestHarness harness;  // no drawing target: the screen keeps the size set here
        Screen::SetSize(c.width, c.height);
        auto* go = GameObject::Create("Line");
        auto* renderer = go->AddComponent<LineSpriteRenderer>();
        auto* line = go->AddComponent<MultiLineRenderer2D>();
        line->m_Renderer = renderer;
        line->m_LineThickness = 1;
        harness.StepFrames(1);
        EXPECT_EQ(line->m_LineThickness, c.thickness) << c.width << "x" << c.height;
        EXPECT_EQ(renderer->material().GetFloat("_Thickness"), c.thickness);
    }
}

TEST(LineRenderer2DPolylineTest, QuadCoversEveryPointEvenPastTheLimit) {
    LineTestWorld world;
    auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    line->Points = Row(100, 0.02f);  // x from 0 to 1.98, y from 0 to -0.99
    world.harness.StepFrames(1);
    // Read after the step, because the start replaces the thickness: 4 on this 2 to 1 screen, a
    // margin of 0.04. The box must reach point 99 at x = 1.98, although drawing stops after 80
    // points.
    const float t = line->m_LineThickness / 100;
    EXPECT_NEAR(line->transform()->localScale().x, 1.98f + 2 * t, 1e-4f);
    EXPECT_NEAR(line->transform()->localScale().y, 0.99f + 2 * t, 1e-4f);
    EXPECT_NEAR(line->transform()->position().x, -t, 1e-4f);
    EXPECT_NEAR(line->transform()->position().y, t, 1e-4f);
}

TEST(LineRenderer2DPolylineTest, ShrinkingThePointsWithoutANewLayoutReadsOnlyWhatIsThere) {
    LineTestWorld world;
    auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    line->Points = Row(9);
    world.harness.StepFrames(1);
    // The layout still stands at nine points. Sending has to cut the count to the two that are
    // left, or it would read past the end of the list.
    line->Points.resize(2);
    line->ApplyPointPositionChanges();
    world.harness.StepFrames(1);
    EXPECT_EQ(line->m_pointsCount, 2);
    EXPECT_EQ(line->m_Renderer->material().GetFloat("_PointsCount"), 2);

    line->Points.clear();  // nothing to send: the last drawing stays
    line->ApplyPointPositionChanges();
    world.harness.StepFrames(1);
    // Called directly, without waiting for a late update, to check that an empty list leaves the
    // last count alone on this path too.
    line->SendPointPositionsToGPU();
    line->RefreshSpriteTransform();
    EXPECT_EQ(line->m_pointsCount, 2);
}

}  // namespace
