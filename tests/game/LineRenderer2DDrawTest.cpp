/*
 * Draws lines into an offscreen frame and compares single pixels with the colours the geometry
 * predicts. A test builds a LineTestWorld, adds lines through Segment or AddLine, and calls Frame,
 * which runs the starts and late updates before drawing; At then picks the pixel under a world
 * point. Fields set before the first frame are read by the start, while setter calls come after
 * one stepped frame. At 100 pixels a unit a thickness of 10 reaches 0.05 units to either side of
 * the line, and the probe distances follow from such sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "tests/game/LineRenderer2DTestWorld.h"

using namespace engine;

namespace {

const Color kBackground = Color::Black();

// Fills in the fields before any frame has run, so the first step sends them to the material
// without a setter or a flag. Thickness is in pixels, points are in world units; the returned
// pointer lets a test call setters later.
LineRenderer2D* Segment(LineTestWorld& world, Vector2 a, Vector2 b, float thickness, Color colorA, Color colorB) {
    auto* line = world.AddLine<LineRenderer2D>(LineShader::Segment);
    line->PointA = a;
    line->PointB = b;
    line->m_LineThickness = thickness;
    line->m_LineColorA = colorA;
    line->m_LineColorB = colorB;
    return line;
}

TEST(LineRenderer2DDrawTest, SegmentRunsFromColourAToColourB) {
    LineTestWorld world;  // 100 pixels a unit, black background
    Segment(world, {-1.5f, 0}, {1.5f, 0}, 10, Color::Red(), Color::Blue());
    const auto frame = world.Frame();
    struct Probe {
        Vector2 at;
        Color expected;
    };
    // The colour mixes by the distance along the segment: 0.05 units into a length of 3 gives
    // 0.017 of blue and 0.983 of red. Past the ends it stays at the pure end colour, and the cap
    // reaches 0.05 units, so 1.53 is painted and 1.58 is not.
    const Probe probes[] = {
        {{-1.45f, 0}, {0.98f, 0, 0.02f}},  {{0, 0}, {0.5f, 0, 0.5f}},     {{1.45f, 0}, {0.02f, 0, 0.98f}},
        {{0, 0.03f}, {0.5f, 0, 0.5f}},     {{0, -0.03f}, {0.5f, 0, 0.5f}},  // inside the 10-pixel width
        {{0, 0.08f}, kBackground},         {{0, -0.08f}, kBackground},      // beyond it
        {{-1.58f, 0}, kBackground},        {{1.58f, 0}, kBackground},
        {{-1.53f, 0}, {1, 0, 0}},          {{1.53f, 0}, {0, 0, 1}},  // the round ends
    };
    for (const Probe& p : probes) {
        const Color c = world.At(*frame, p.at);
        EXPECT_TRUE(Near(c, p.expected)) << p.at.x << "," << p.at.y << ": " << c.r << " " << c.g << " " << c.b;
    }
}

TEST(LineRenderer2DDrawTest, DashesFollowLengthAndOffset) {
    struct Case {
        float offset;
        bool firstDashOn;  // is along = 0.1 on a dash?
    };
    // One dash plus one gap is 0.4 units long, so an offset of 0.2 in either direction swaps
    // dashes and gaps, and 0.4 brings the first pattern back.
    for (const Case& c : {Case{0, true}, Case{0.2f, false}, Case{0.4f, true}, Case{-0.2f, false}}) {
        LineTestWorld world;
        auto* line = Segment(world, {-1.5f, 0}, {1.5f, 0}, 6, Color::White(), Color::White());
        world.harness.StepFrames(1);
        line->SetDottedLineLength(0.2f);  // world units: 20-pixel dashes and gaps
        line->SetDottedLineOffset(c.offset);
        const auto frame = world.Frame();
        for (int k = 0; k < 7; ++k) {
            const float along = 0.1f + 0.2f * float(k);  // dash or gap centres, alternately
            // Even k has the state of the first dash and odd k the opposite: with offset 0.2, k =
            // 0 is a gap and k = 1, at 0.3 along, is a dash.
            const bool on = (k % 2 == 0) == c.firstDashOn;
            const Color px = world.At(*frame, {-1.5f + along, 0});
            EXPECT_TRUE(Near(px, on ? Color::White() : kBackground)) << "offset " << c.offset << " along " << along;
        }
    }
}

TEST(LineRenderer2DDrawTest, TextureTilesAlongTheLine) {
    // Left half white, right half green: with tiling 2 the line shows white, green, white, green.
    auto texture = Texture::Create(16, 16, Color::White());
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) texture->SetPixel(x, y, Color::Green());
    LineTestWorld world;
    auto* line = Segment(world, {-1.6f, 0}, {1.6f, 0}, 8, Color::White(), Color::White());
    line->m_Renderer->SetSprite(LineTestWorld::UnitQuad(texture));
    world.harness.StepFrames(1);
    // Two repeats over 3.2 units make each half of the texture 0.8 units long, so the probes at
    // -1.2, -0.4, 0.4 and 1.2 sit in the middle of a colour.
    line->SetTextureTilingAndOffset({2, 1}, {0, 0});
    const auto frame = world.Frame();
    const float quarter = 3.2f / 4;
    for (int k = 0; k < 4; ++k) {
        const Color expected = k % 2 == 0 ? Color::White() : Color::Green();
        EXPECT_TRUE(Near(world.At(*frame, {-1.6f + quarter * (float(k) + 0.5f), 0}), expected)) << k;
    }
}

TEST(LineRenderer2DDrawTest, VectorialSegmentStaysOnTheWorldWhenTheCameraMoves) {
    LineTestWorld world;
    auto* world_line = Segment(world, {-1, -0.5f}, {1, 0.5f}, 8, Color::Green(), Color::Green());
    world_line->transform()->SetPosition({0, 0, 0});
    auto* screen_line = world.AddLine<LineRenderer2D>(LineShader::VectorialSegment);
    screen_line->m_UsesVectorialLineMaterial = true;
    screen_line->PointA = {-1, 0.5f};
    screen_line->PointB = {1, -0.5f};
    screen_line->m_LineThickness = 8;
    screen_line->m_LineColorA = screen_line->m_LineColorB = Color::Blue();
    // All lie on y = -x / 2 and away from the origin, where the blue line crosses the green one
    // and the result would depend on which is drawn last.
    const Vector2 probes[] = {{-0.9f, 0.45f}, {0.5f, -0.25f}, {0.9f, -0.45f}};
    auto frame = world.Frame();
    for (Vector2 p : probes) EXPECT_TRUE(Near(world.At(*frame, p), Color::Blue())) << p.x;
    EXPECT_TRUE(Near(world.At(*frame, {-0.5f, -0.25f}), Color::Green()));

    // Moved by a whole number of pixels and not sent again: the line keeps its world place.
    world.camera->transform()->SetPosition({0.3f, 0.2f, -10});
    // Drawing without StepFrames skips the late update, so the material keeps the pixel values
    // worked out for the old camera. At uses the moved camera, so the same world points are now
    // looked up 30 by 20 pixels away from where they were.
    world.render->DrawFrame();
    frame = world.graphics->ReadPixels();
    for (Vector2 p : probes) EXPECT_TRUE(Near(world.At(*frame, p), Color::Blue())) << p.x;
}

TEST(LineRenderer2DDrawTest, SharpBendIsClosedAndRoundAtTheJoint) {
    LineTestWorld world;
    auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    const Vector2 tip{1.2f, 0};
    line->Points = {{-1.5f, 0.8f}, tip, {-1.5f, -0.8f}};  // about 33 degrees at the tip
    // Half transparency makes overlaps visible: painted once over black, yellow reads 0.5, painted
    // twice 0.75, far outside Near's tolerance of 0.06.
    const Color half = Color{1, 1, 0, 0.5f};
    line->m_LineColor = half;
    // The polyline's start replaces its thickness with one chosen from the screen shape, so
    // SetThickness has to follow the first step or its 16 would be lost.
    world.harness.StepFrames(1);
    line->SetThickness(16);
    line->ApplyPointPositionChanges();  // the quad grows with the thickness at the next send
    const auto frame = world.Frame();
    const Color mid = world.At(*frame, Vector2::Lerp(line->Points[0], tip, 0.5f));
    EXPECT_TRUE(Near(mid, {0.5f, 0.5f, 0}));
    // Every direction around the tip, just inside half the thickness, is painted once: no notch on
    // the outside of the bend and no darker overlap inside it.
    for (int k = 0; k < 24; ++k) {
        const float angle = float(k) * 2 * std::numbers::pi_v<float> / 24;
        const Vector2 p = tip + Vector2{std::cos(angle), std::sin(angle)} * 0.06f;
        EXPECT_TRUE(Near(world.At(*frame, p), mid)) << "angle step " << k;
    }
    EXPECT_TRUE(Near(world.At(*frame, tip), mid));
    EXPECT_TRUE(Near(world.At(*frame, tip + Vector2{0.11f, 0}), kBackground));  // past the round end
    EXPECT_TRUE(Near(world.At(*frame, {0, 0}), kBackground));                   // inside the V
}

TEST(LineRenderer2DDrawTest, OnlyTheFirstEightyPointsAreDrawn) {
    LineTestWorld world;
    auto* line = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    // The last drawn point has index 79, at x = 1.044. Point 78 is at 1.008 and must be red, the
    // colour of a polyline that was given none; point 85, at 1.26, lies well beyond the round end,
    // which reaches 0.04 past 1.044.
    for (int i = 0; i < 100; ++i) line->Points.push_back({-1.8f + i * 0.036f, 0});
    world.harness.StepFrames(1);
    line->SetThickness(8);
    line->ApplyPointPositionChanges();
    const auto frame = world.Frame();
    EXPECT_TRUE(Near(world.At(*frame, {line->Points[40].x, 0}), Color::Red()));
    EXPECT_TRUE(Near(world.At(*frame, {line->Points[78].x, 0}), Color::Red()));
    EXPECT_TRUE(Near(world.At(*frame, {line->Points[85].x, 0}), kBackground));
    EXPECT_TRUE(Near(world.At(*frame, {line->Points[99].x, 0}), kBackground));
}

TEST(LineRenderer2DDrawTest, DegenerateLinesDrawADotOrNothing) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;  // for the polyline; the segment uses the first point twice
        bool dot;
    };
    const Case cases[] = {
        {"one point", {{0.5f, 0.5f}}, true},
        {"repeated point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, true},
        {"no points", {}, false},
    };
    for (const Case& c : cases) {
        LineTestWorld world;
        auto* poly = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
        poly->Points = c.points;
        world.harness.StepFrames(1);
        poly->SetThickness(10);
        poly->ApplyPointPositionChanges();
        auto frame = world.Frame();
        EXPECT_EQ(Near(world.At(*frame, {0.5f, 0.5f}), Color::Red()), c.dot) << c.name;
        EXPECT_TRUE(Near(world.At(*frame, {0.58f, 0.5f}), kBackground)) << c.name;
    }
    LineTestWorld world;
    // With both ends in one place there is no direction to mix along, and the dot takes colour A.
    // Its radius is 0.05, so 0.03 above the centre is painted and 0.08 above is not.
    Segment(world, {-0.5f, 0.5f}, {-0.5f, 0.5f}, 10, Color::Green(), Color::Blue());
    auto frame = world.Frame();
    EXPECT_TRUE(Near(world.At(*frame, {-0.5f, 0.5f}), Color::Green()));
    EXPECT_TRUE(Near(world.At(*frame, {-0.5f, 0.53f}), Color::Green()));
    EXPECT_TRUE(Near(world.At(*frame, {-0.5f, 0.58f}), kBackground));
}

TEST(LineRenderer2DDrawTest, PictureOfAFewLines) {
    LineTestWorld world(640, 360, 1.8f);
    world.camera->SetBackgroundColor(Color::FromBytes(20, 50, 90));
    Segment(world, {-3, 1.3f}, {3, 1.3f}, 12, Color::FromBytes(255, 120, 40), Color::FromBytes(60, 200, 255));
    auto* dotted = Segment(world, {-3, 0.6f}, {2.5f, 0.2f}, 8, Color::White(), Color::White());
    auto* bent = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    bent->Points = {{-3, -1.4f}, {-1.6f, -0.1f}, {-0.8f, -1.5f}, {0.4f, -0.3f}, {0.6f, -1.5f}, {2.8f, -0.6f}};
    bent->m_LineColor = Color::FromBytes(250, 230, 80);
    auto* sag = world.AddLine<MultiLineRenderer2D>(LineShader::Polyline);
    for (int i = 0; i < 30; ++i) {
        const float t = float(i) / 29;
        sag->Points.push_back({-2.5f + 5 * t, -0.2f - 0.9f * std::sin(t * std::numbers::pi_v<float>)});
    }
    sag->m_LineColor = Color{1, 1, 1, 0.6f};
    world.harness.StepFrames(1);
    dotted->SetDottedLineLength(0.15f);
    bent->SetThickness(10);
    sag->SetThickness(3);
    bent->ApplyPointPositionChanges();
    sag->ApplyPointPositionChanges();
    const auto frame = world.Frame();
    const auto shot = std::filesystem::path(AQUARIUM_BINARY_DIR) / "screenshots" / "lines.png";
    // An already existing folder is no error here. The ASSERT below ends the test if the picture
    // cannot be written, before the two colour checks.
    std::filesystem::create_directories(shot.parent_path());
    ASSERT_TRUE(frame->SavePng(shot));
    EXPECT_TRUE(Near(world.At(*frame, {0, 1.3f}), Color::Lerp(Color::FromBytes(255, 120, 40), Color::FromBytes(60, 200, 255), 0.5f)));
    EXPECT_TRUE(Near(world.At(*frame, {-1.6f, -0.1f}), Color::FromBytes(250, 230, 80)));
}

}  // namespace
