/*
 * Draws textured and plain triangles into an offscreen target and checks single pixels read back
 * from it. A View couples the target with a projection of the same pixel size, so a probe given in
 * world units lands on the pixel drawn for that point. Probes stay away from edges, where rounding
 * could pick either side.
 */
#include <gtest/gtest.h>

#include "engine/mesh/LineGeometry.h"
#include "engine/mesh/WorldTriangles.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Projection.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// Four 16 x 16 quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
// (Big enough that the software rasteriser's texel rounding cannot move a quadrant edge far.)
std::shared_ptr<Sprite> Quadrants() {
    auto t = Texture::Create(32, 32);
    // Row 0 is the top of the texture, so y < 16 is the upper half.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            t->SetPixel(x, y, y < 16 ? (x < 16 ? Color::Red() : Color::Green()) : (x < 16 ? Color::Blue() : Color::White()));
    return Sprite::Create(t);
}

struct View {
    std::unique_ptr<OffscreenGraphics> g = OffscreenGraphics::Create(80, 40);
    Projection p;
    View() {
        p.position = {0, 0, -10};
        p.size = 2;  // 4 units high, 8 wide: 10 pixels per unit
        p.pixelWidth = 80;
        p.pixelHeight = 40;
    }
    Color At(float wx, float wy) {
        // Reads the whole target back for each probe, so it sees what has been drawn up to that
        // call.
        auto pixels = g->ReadPixels();
        Vector2 d = p.WorldToDevice({wx, wy, 0});
        return pixels->GetPixel(static_cast<int>(d.x), static_cast<int>(d.y));
    }
};

// Alpha is not compared.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

}  // namespace

TEST(MeshDraw, RepeatingTextureTilesAcrossAQuadTheRightWayUp) {
    View v;
    ASSERT_TRUE(v.g);
    v.g->Clear(Color::Black());
    // A quad over the whole view whose uv run 0..2 across and 0..1 up: two repeats side by side.
    std::vector<TexVertex> quad{{{-4, -2}, Color::White(), {0, 0}}, {{4, -2}, Color::White(), {2, 0}},
                                {{4, 2}, Color::White(), {2, 1}},   {{-4, 2}, Color::White(), {0, 1}}};
    // The two triangles share the diagonal from corner 0 to corner 2.
    DrawWorldTriangles(*v.g, v.p, Quadrants().get(), Color::White(), quad, {0, 1, 2, 0, 2, 3});
    struct Probe {
        float x, y;
        Color expected;
    };
    // Each repeat is 4 units wide and each quadrant 2, so red starts again at x = 0. Red at the
    // top shows that v = 1 meets the texture's first row.
    const Probe probes[] = {
        {-3.5f, 1.5f, Color::Red()},  {-1.5f, 1.5f, Color::Green()}, {-3.5f, -1.5f, Color::Blue()},
        {-0.5f, -1.5f, Color::White()}, {0.5f, 1.5f, Color::Red()},   {3.5f, 1.5f, Color::Green()},
        {0.5f, -1.5f, Color::Blue()},  {3.5f, -1.5f, Color::White()},
    };
    for (const auto& pr : probes) {
        Color c = v.At(pr.x, pr.y);
        EXPECT_TRUE(Near(c, pr.expected)) << pr.x << "," << pr.y << " got " << c.r << " " << c.g << " " << c.b;
    }
}

TEST(MeshDraw, UntexturedLineUsesVertexColoursAndTint) {
    View v;
    ASSERT_TRUE(v.g);
    v.g->Clear(Color::Black());
    LineStyle style;
    // A width of 1 covers y from -0.5 to 0.5, so the probe at y = 1 misses the line, and x = 3.5
    // lies beyond its end.
    style.startWidth = style.endWidth = 1;
    std::vector<TexVertex> verts;
    std::vector<int> idx;
    BuildLine({{-3, 0}, {3, 0}}, style, verts, idx);
    DrawWorldTriangles(*v.g, v.p, nullptr, Color::Green(), verts, idx);
    EXPECT_TRUE(Near(v.At(0, 0), Color::Green()));
    EXPECT_TRUE(Near(v.At(0, 1), Color::Black()));
    EXPECT_TRUE(Near(v.At(3.5f, 0), Color::Black()));
}
