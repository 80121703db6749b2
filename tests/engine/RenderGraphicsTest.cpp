// Drawing through the offscreen backend, checked by reading the pixels back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Draws small scenes into an offscreen device and compares single pixels of the frame read back.
// Tests on the fixture each get a new 40x30 device cleared to black, draw, then take one copy of
// the frame through Frame(), so the drawing has to come first. Pixels are packed with red in the
// top byte and alpha in the lowest. The tests without the fixture make their own devices, because
// they deal with textures that outlive a device, or with files.
uint32_t Rgba(const Texture& t, int x, int y) { return t.GetPixelRGBA(x, y); }

// An n x n texture in four quadrants: red top-left, blue top-right, green bottom-left, white
// bottom-right.
std::shared_ptr<Texture> Quadrants(int n = 2) {
    auto t = Texture::Create(n, n, Color::Black());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            t->SetPixel(x, y, y < n / 2 ? (x < n / 2 ? Color::Red() : Color::Blue())
                                        : (x < n / 2 ? Color::Green() : Color::White()));
    // No Apply is needed here: the first draw uploads the pixels as they stand.
    return t;
}

class RenderGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = OffscreenGraphics::Create(40, 30);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use g
        // without checking it.
        ASSERT_NE(g, nullptr);
        g->Clear(Color::Black());
    }
    std::shared_ptr<Texture> Frame() {
        auto f = g->ReadPixels();
        EXPECT_NE(f, nullptr);
        return f;
    }
    std::unique_ptr<OffscreenGraphics> g;
};

TEST_F(RenderGraphicsTest, ClearAndSize) {
    EXPECT_EQ(g->width(), 40);
    EXPECT_EQ(g->height(), 30);
    EXPECT_TRUE(g->offscreen());
    g->Clear(Color::FromBytes(10, 20, 30));
    auto f = Frame();
    EXPECT_EQ(f->width(), 40);
    // 10, 20, 30 are 0x0A, 0x14, 0x1E, and the alpha left out counts as 255.
    EXPECT_EQ(Rgba(*f, 0, 0), 0x0A141EFFu);
    EXPECT_EQ(Rgba(*f, 39, 29), 0x0A141EFFu);
}

TEST_F(RenderGraphicsTest, DrawTexturePlacesAndMirrors) {
    // A negative width runs left from x: {30, 10, -20, 10} covers the same pixels 10 to 30 as the
    // plain case but mirrored, so it expects the same colours as flipX.
    struct Case {
        const char* name;
        Rect dest;
        bool flipX, flipY;
        uint32_t topLeft, topRight, bottomLeft;
    };
    const uint32_t red = 0xFF0000FF, blue = 0x0000FFFF, green = 0x00FF00FF, white = 0xFFFFFFFF;
    const Case cases[] = {
        {"plain", {10, 10, 20, 10}, false, false, red, blue, green},
        {"flipX", {10, 10, 20, 10}, true, false, blue, red, white},
        {"flipY", {10, 10, 20, 10}, false, true, green, white, red},
        {"negative width mirrors", {30, 10, -20, 10}, false, false, blue, red, white},
    };
    auto tex = Quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->Clear(Color::Black());
        // An empty source rectangle means the whole texture.
        g->DrawTexture(*tex, {}, c.dest, Color::White(), c.flipX, c.flipY);
        auto f = Frame();
        // Each texel covers 10x5 pixels of the 20x10 destination at (10, 10).
        EXPECT_EQ(Rgba(*f, 12, 11), c.topLeft);
        EXPECT_EQ(Rgba(*f, 27, 11), c.topRight);
        EXPECT_EQ(Rgba(*f, 12, 18), c.bottomLeft);
        EXPECT_EQ(Rgba(*f, 9, 11), 0x000000FFu);   // left of the destination
        // The far edges are exclusive: 10 + 20 = 30 is the first column outside.
        EXPECT_EQ(Rgba(*f, 30, 19), 0x000000FFu);  // past its corner
    }
}

TEST_F(RenderGraphicsTest, SourceRectangleAndTintBlendOverWhatIsThere) {
    auto tex = Quadrants();
    g->Clear(Color::FromBytes(0, 0, 200));
    // Only the white texel, tinted half-transparent red, over blue.
    g->DrawTexture(*tex, {1, 1, 1, 1}, {0, 0, 10, 10}, Color(1, 0, 0, 0.5f));
    auto f = Frame();
    uint32_t p = Rgba(*f, 5, 5);
    // Red is 255 * 0.5 over a background with none, about 128; the tolerance allows for rounding.
    EXPECT_NEAR(int(p >> 24), 128, 2);          // half of the tinted white
    EXPECT_EQ(int((p >> 16) & 0xFF), 0);        // the tint took the green out
    // The tint removes the white texel's blue, which leaves 200 * 0.5 = 100 from the background.
    EXPECT_NEAR(int((p >> 8) & 0xFF), 100, 2);  // half of the blue underneath
    EXPECT_EQ(Rgba(*f, 11, 5), 0x0000C8FFu);    // outside the destination
}

TEST_F(RenderGraphicsTest, TrianglesAndLines) {
    // A diamond around the centre: its centre is filled, its bounding box corners are not.
    const Vector2 corners[4] = {{20, 5}, {35, 15}, {20, 25}, {5, 15}};
    g->DrawQuad(nullptr, {}, corners, Color::Green());
    g->DrawLine({0, 28}, {40, 28}, 2, Color::Red());
    auto f = Frame();
    EXPECT_EQ(Rgba(*f, 20, 15), 0x00FF00FFu);
    // The diamond holds points where |x - 20| / 15 + |y - 15| / 10 is at most 1; here 13/15 + 8/10
    // is about 1.67.
    EXPECT_EQ(Rgba(*f, 7, 7), 0x000000FFu);
    EXPECT_EQ(Rgba(*f, 33, 23), 0x000000FFu);
    EXPECT_EQ(Rgba(*f, 20, 28), 0xFF0000FFu);
    // The line covers y 27 to 29. The mask keeps red and green, so neither the line nor the
    // diamond's bottom tip may reach this pixel.
    EXPECT_EQ(Rgba(*f, 20, 25) & 0xFFFF0000u, 0u);  // well outside the 2-pixel line

    LogCapture log;
    const Vertex v[3] = {};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    const int bad[3] = {0, 1, 3};
    g->DrawTriangles(nullptr, v, bad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index out of range"));
}

TEST_F(RenderGraphicsTest, TexturedQuadCanBeRotated) {
    auto tex = Quadrants(2);
    // Rotated a quarter turn clockwise: the texture's top-left (red) lands at the top-right.
    const Vector2 corners[4] = {{30, 5}, {30, 25}, {10, 25}, {10, 5}};
    // Corners go in the texture's order top-left, top-right, bottom-right, bottom-left, so
    // corners[0] at (30, 5) takes the red texel and corners[3] at (10, 5) the green one.
    g->DrawQuad(tex.get(), {}, corners, Color::White());
    auto f = Frame();
    EXPECT_EQ(Rgba(*f, 25, 8), 0xFF0000FFu);
    EXPECT_EQ(Rgba(*f, 25, 22), 0x0000FFFFu);
    EXPECT_EQ(Rgba(*f, 13, 8), 0x00FF00FFu);
}

TEST_F(RenderGraphicsTest, TexturedTrianglesShowEveryTexelEvenly) {
    // An 8-texel strip, texel k with red 30k + 10, stretched over 32 pixels by a slightly
    // slanted quad (so it goes through the triangle filler, not a plain copy).
    auto strip = Texture::Create(8, 1);
    for (int x = 0; x < 8; ++x) strip->SetPixel(x, 0, Color::FromBytes(uint8_t(30 * x + 10), 0, 0));
    struct Case {
        float u0, u1;
        int firstTexel, texels;
    };
    // The texel columns follow from u times 8: 0.25 to 0.75 starts at texel 2 and shows 4 texels,
    // while 1 to 0 walks back from texel 7.
    const Case cases[] = {{0, 1, 0, 8}, {0.25f, 0.75f, 2, 4}, {1, 0, 7, 8}, {0.5f, 0.625f, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u0 << ".." << c.u1);
        g->Clear(Color::Black());
        // A default Color32 is opaque white, so the texels show untinted.
        const Color32 w{};
        const Vertex v[4] = {{{0, 0}, w, {c.u0, 0}}, {{32, 0.5f}, w, {c.u1, 0}}, {{32, 8}, w, {c.u1, 1}},
                             {{0, 8}, w, {c.u0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        g->DrawTriangles(strip.get(), v, idx);
        auto f = Frame();
        const int step = c.u1 > c.u0 ? 1 : -1, span = 32 / c.texels;
        for (int i = 0; i < c.texels; ++i) {
            const int texel = c.firstTexel + i * step;
            // Samples the middle of each texel's band, away from its borders. With 4 texels the
            // span is 8, so i = 1 reads x = 12 and expects texel 3, red 100.
            const int mid = i * span + span / 2;
            EXPECT_EQ(int(Rgba(*f, mid, 5) >> 24), 30 * texel + 10) << "texel " << texel;
        }
    }
}

TEST_F(RenderGraphicsTest, ClipRectanglesNestAndRestore) {
    g->PushClip({0, 0, 20, 30});
    g->PushClip({10, 0, 30, 10});  // narrows to x 10..20, y 0..10
    EXPECT_EQ(*g->currentClip(), (RectInt{10, 0, 10, 10}));
    g->FillRect({0, 0, 40, 30}, Color::Red());
    g->PopClip();
    g->FillRect({0, 20, 40, 10}, Color::Blue());  // only x 0..20 after the pop
    g->PopClip();
    EXPECT_FALSE(g->currentClip().has_value());
    // An empty clip is not the same as no clip. Clear obeys it too: if it did not, the black
    // pixels checked below would be white.
    g->PushClip({0, 0, 0, 0});  // an empty clip shows nothing at all
    g->FillRect({0, 0, 40, 30}, Color::Green());
    g->Clear(Color::White());
    g->PopClip();
    auto f = Frame();
    EXPECT_EQ(Rgba(*f, 15, 5), 0xFF0000FFu);
    EXPECT_EQ(Rgba(*f, 5, 5), 0x000000FFu);
    EXPECT_EQ(Rgba(*f, 25, 5), 0x000000FFu);
    EXPECT_EQ(Rgba(*f, 5, 25), 0x0000FFFFu);
    EXPECT_EQ(Rgba(*f, 25, 25), 0x000000FFu);
}

TEST_F(RenderGraphicsTest, ChangedPixelsAreUploadedAgainAfterApply) {
    auto tex = Texture::Create(1, 1, Color::Red());
    g->DrawTexture(*tex, {}, {0, 0, 4, 4}, Color::White());
    // SetPixel alone changes the texture's own pixels, not what a device has already uploaded.
    tex->SetPixel(0, 0, Color::Blue());
    g->DrawTexture(*tex, {}, {4, 0, 4, 4}, Color::White());  // not applied yet: still red
    tex->Apply();
    g->DrawTexture(*tex, {}, {8, 0, 4, 4}, Color::White());
    // The single read comes after Apply, so the first two squares must keep the pixels their own
    // draws used.
    auto f = Frame();
    EXPECT_EQ(Rgba(*f, 1, 1), 0xFF0000FFu);
    EXPECT_EQ(Rgba(*f, 5, 1), 0xFF0000FFu);
    EXPECT_EQ(Rgba(*f, 9, 1), 0x0000FFFFu);
}

TEST(RenderTextureTest, OutlivesDevicesAndMovesBetweenThem) {
    auto tex = Texture::Create(1, 1, Color::Green());
    // Each pass destroys its device while the texture lives on, so the second device cannot rely
    // on anything the first one uploaded.
    for (int i = 0; i < 2; ++i) {
        auto g = OffscreenGraphics::Create(4, 4);
        g->Clear(Color::Black());
        g->DrawTexture(*tex, {}, {0, 0, 4, 4}, Color::White());
        EXPECT_EQ(g->ReadPixels()->GetPixelRGBA(2, 2), 0x00FF00FFu);
    }
    // Two devices at once, the texture drawn on both in turn.
    auto a = OffscreenGraphics::Create(2, 2), b = OffscreenGraphics::Create(2, 2);
    a->DrawTexture(*tex, {}, {0, 0, 2, 2}, Color::White());
    b->DrawTexture(*tex, {}, {0, 0, 2, 2}, Color::White());
    // Going back to the first device checks that drawing on b did not spoil the texture for a.
    a->DrawTexture(*tex, {}, {0, 0, 2, 2}, Color::White());
    EXPECT_EQ(a->ReadPixels()->GetPixelRGBA(0, 0), 0x00FF00FFu);
    EXPECT_EQ(b->ReadPixels()->GetPixelRGBA(0, 0), 0x00FF00FFu);
}

TEST(RenderTextureTest, PixelAccessAndPngRoundTrip) {
    auto tex = Texture::Create(3, 2, Color::Clear());
    // Colours this small beside an alpha of 4 would round away if they were multiplied by alpha on
    // the way to the file or back.
    tex->SetPixel(2, 1, Color::FromBytes(1, 2, 3, 4));
    tex->SetPixel(5, 5, Color::White());  // ignored
    EXPECT_EQ(tex->GetPixelRGBA(2, 1), 0x01020304u);
    // Reading outside the texture gives 0, the same value as a clear pixel.
    EXPECT_EQ(tex->GetPixelRGBA(-1, 0), 0u);
    auto file = std::filesystem::temp_directory_path() / "render_texture_roundtrip.png";
    ASSERT_TRUE(tex->SavePng(file));
    auto back = Texture::Load(file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->GetPixelRGBA(2, 1), 0x01020304u);
    // The name is the file name without its folder or extension.
    EXPECT_EQ(back->name(), "render_texture_roundtrip");
    std::filesystem::remove(file);

    LogCapture log;
    EXPECT_EQ(Texture::Load("/nonexistent/none.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none.png"));
}

TEST(RenderTextureTest, ScreenshotWritesTheFrame) {
    auto g = OffscreenGraphics::Create(8, 6);
    g->Clear(Color::Blue());
    g->FillRect({0, 0, 4, 3}, Color::Red());
    auto file = std::filesystem::temp_directory_path() / "render_screenshot_test.png";
    ASSERT_TRUE(g->SaveScreenshot(file));
    auto back = Texture::Load(file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPixelRGBA(1, 1), 0xFF0000FFu);
    // Red fills only the top-left quarter, so a picture saved upside down or mirrored would fail
    // at (1, 1).
    EXPECT_EQ(back->GetPixelRGBA(6, 5), 0x0000FFFFu);
    std::filesystem::remove(file);
}

}  // namespace
