// The software device's kept copies of textures drawn scaled or mirrored, and drawing opaque
// art without blending: the pictures must be the same as drawing each time from the texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Texture.h"
#include "engine/support/PixelDifferences.h"

using namespace engine;

namespace {

constexpr int kWidth = 96, kHeight = 64;

enum class Art { Opaque, Cutout, Soft };  // every pixel opaque; opaque or clear; any alpha

// A 13 x 9 picture of distinct colours inside a transparent one-texel margin, as sprite sheets
// lay frames out.
std::shared_ptr<Texture> Sheet(Art art) {
    auto t = Texture::Create(15, 11, Color::Clear());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const int a = art == Art::Opaque   ? 255
                          : art == Art::Cutout ? ((x + y) % 3 ? 255 : 0)
                                               : (x * 40 + y * 7) % 256;
            t->SetPixel(x + 1, y + 1,
                        Color::FromBytes(uint8_t(x * 19), uint8_t(y * 27), uint8_t(x * y * 3), uint8_t(a)));
        }
    return t;
}
constexpr Rect kFrame{1, 1, 13, 9};

struct Devices {
    Devices()
        : kept(OffscreenGraphics::Create(kWidth, kHeight)),
          direct(OffscreenGraphics::Create(kWidth, kHeight)) {
        direct->SetScaledCopyBudget(0);  // keeps nothing: every draw scales from the texture
    }
    template <typename Draw>
    void Both(Draw draw) {
        draw(*kept);
        draw(*direct);
    }
    std::string Compare(int tolerance = 0) {
        return enginetest::PixelDifferences(*kept->ReadPixels(), *direct->ReadPixels(), tolerance);
    }
    std::unique_ptr<OffscreenGraphics> kept, direct;
};

TEST(RenderScaledCopyTest, KeptCopiesDrawTheSamePixelsAsScalingEachTime) {
    struct Case {
        const char* name;
        Rect dest;
        bool flipX, flipY;
        Color tint;
    };
    const Case cases[] = {
        {"enlarged at a fractional place", {10.6f, 7.3f, 41.7f, 30.2f}, false, false, Color::White()},
        {"shrunk", {3, 4, 7, 5}, false, false, Color::White()},
        {"reaching past the top-left", {-9.5f, -6.25f, 39, 27}, false, false, Color::White()},
        {"reaching past the bottom-right", {70.2f, 50.9f, 52, 36}, false, false, Color::White()},
        {"mirrored", {20.4f, 11.8f, 45, 31}, true, false, Color::White()},
        {"upside down, past the edge", {80.7f, -3.1f, 26, 40}, false, true, Color::White()},
        {"both ways by negative sizes", {60.3f, 40.6f, -33.5f, -21}, false, false, Color::White()},
        {"tinted and faded", {5.5f, 30.5f, 39, 27}, true, false, Color(1, 0.5f, 0.25f, 0.6f)},
        {"one to one mirrored", {30.9f, 20.1f, 13, 9}, true, false, Color::White()},
        // Many times the target's size: only the part over the target is kept.
        {"zoomed in past every edge", {-70.3f, -45.6f, 250.4f, 170.7f}, false, false, Color::White()},
        {"zoomed in, mirrored, past the top-right", {20.2f, -90.8f, 260, 180}, true, false, Color::White()},
    };
    for (Art art : {Art::Opaque, Art::Cutout, Art::Soft}) {
        auto sheet = Sheet(art);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (art == Art::Opaque   ? ", opaque"
                                                : art == Art::Cutout ? ", cut out"
                                                                     : ", soft"));
            Devices d;
            // Drawn twice: once to be seen, then from the kept copy.
            for (int pass = 0; pass < 2; ++pass)
                d.Both([&](OffscreenGraphics& g) {
                    g.Clear(Color::FromBytes(30, 60, 90));
                    g.DrawTexture(*sheet, kFrame, c.dest, c.tint, c.flipX, c.flipY);
                });
            EXPECT_EQ(d.kept->scaledCopyCount(), 1u);
            EXPECT_EQ(d.direct->scaledCopyCount(), 0u);
            // Partly transparent pixels blend as a one-to-one draw does, which rounds a little
            // differently from a scaled draw that stays inside the target.
            EXPECT_EQ(d.Compare(art == Art::Soft ? 2 : 0), "");

            // The kept copy inside a clip: the same pixels there, the clear around it.
            auto whole = d.kept->ReadPixels();
            const RectInt clip{17, 9, 41, 30};
            d.kept->Clear(Color::FromBytes(30, 60, 90));
            d.kept->PushClip(clip);
            d.kept->DrawTexture(*sheet, kFrame, c.dest, c.tint, c.flipX, c.flipY);
            d.kept->PopClip();
            auto clipped = d.kept->ReadPixels();
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const bool in = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
                    wrong += clipped->GetPixelRGBA(x, y) != (in ? whole->GetPixelRGBA(x, y) : 0x1E3C5AFFu);
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(RenderScaledCopyTest, ManyOverlappingDrawsMatchScalingEachTime) {
    // A frame's worth of overlapping sprites at random places and sizes, two of each drawn
    // again at the same size (kept) and the rest passing through once.
    auto opaque = Sheet(Art::Opaque), translucent = Sheet(Art::Cutout);
    Devices d;
    Random::Seed(5);
    struct Draw {
        const Texture* texture;
        Rect dest;
        bool flipX;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 40; ++i)
        draws.push_back({i % 2 ? opaque.get() : translucent.get(),
                         {Random::Range(-20.0f, 90.0f), Random::Range(-15.0f, 60.0f),
                          Random::Range(5.0f, 60.0f), Random::Range(4.0f, 40.0f)},
                         i % 3 == 0});
    for (int frame = 0; frame < 3; ++frame)
        d.Both([&](OffscreenGraphics& g) {
            g.Clear(Color::Black());
            for (const Draw& draw : draws)
                g.DrawTexture(*draw.texture, kFrame, draw.dest, Color::White(), draw.flipX);
        });
    EXPECT_GT(d.kept->scaledCopyCount(), 30u);
    EXPECT_EQ(d.Compare(), "");
}

TEST(RenderScaledCopyTest, CopiesFollowNewSizesAndAppliedPixels) {
    auto t = Texture::Create(2, 2, Color::Red());
    t->SetPixel(1, 1, Color::Blue());
    Devices d;
    auto drawAt = [&](Rect dest) {
        for (int pass = 0; pass < 2; ++pass)
            d.Both([&](OffscreenGraphics& g) {
                g.Clear(Color::Black());
                g.DrawTexture(*t, {}, dest, Color::White());
            });
    };
    drawAt({0, 0, 20, 20});
    // The view got bigger (a larger window): the same texture at the new size.
    drawAt({0, 0, 30, 30});
    EXPECT_EQ(d.kept->ReadPixels()->GetPixelRGBA(25, 25), 0x0000FFFFu);
    EXPECT_EQ(d.Compare(), "");
    EXPECT_EQ(d.kept->scaledCopyCount(), 2u);

    // Changed pixels show only once applied, and then at once, from the first draw on.
    t->SetPixel(1, 1, Color::Green());
    drawAt({0, 0, 30, 30});
    EXPECT_EQ(d.kept->ReadPixels()->GetPixelRGBA(25, 25), 0x0000FFFFu);
    t->Apply();
    d.kept->Clear(Color::Black());
    d.kept->DrawTexture(*t, {}, {0, 0, 30, 30}, Color::White());
    EXPECT_EQ(d.kept->ReadPixels()->GetPixelRGBA(25, 25), 0x00FF00FFu);
    drawAt({0, 0, 30, 30});
    EXPECT_EQ(d.kept->ReadPixels()->GetPixelRGBA(25, 25), 0x00FF00FFu);
    EXPECT_EQ(d.Compare(), "");
}

TEST(RenderScaledCopyTest, OpaqueArtCoversAndTranslucentArtBlends) {
    // One texture: an opaque 2x2 frame and a half-transparent 2x2 frame side by side.
    auto t = Texture::Create(4, 2, Color::FromBytes(255, 0, 0, 255));
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) t->SetPixel(x, y, Color::FromBytes(255, 0, 0, 128));
    auto g = OffscreenGraphics::Create(40, 10);
    struct Case {
        const char* name;
        Rect source;
        float width;  // 2 draws one to one, 10 scaled
        Color tint;
        uint32_t expected;
    };
    const uint32_t red = 0xFF0000FF, half = 0x7F007FFF;  // half red over blue
    const Case cases[] = {
        {"opaque, one to one", {0, 0, 2, 2}, 2, Color::White(), red},
        {"opaque, scaled", {0, 0, 2, 2}, 10, Color::White(), red},
        {"translucent, one to one", {2, 0, 2, 2}, 2, Color::White(), half},
        {"translucent, scaled", {2, 0, 2, 2}, 10, Color::White(), half},
        {"opaque faded by its tint", {0, 0, 2, 2}, 10, Color(1, 1, 1, 0.5f), half},
        {"opaque tinted", {0, 0, 2, 2}, 10, Color(0.5f, 1, 1, 1), 0x800000FF},
        {"the whole texture is not opaque", {}, 10, Color::White(), red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int pass = 0; pass < 2; ++pass) {
            g->Clear(Color::Blue());
            g->DrawTexture(*t, c.source, {1, 1, c.width, c.width > 2 ? 8.0f : 2.0f}, c.tint);
        }
        auto f = g->ReadPixels();
        const uint32_t p = f->GetPixelRGBA(1, 1);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int((p >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 2);
        EXPECT_EQ(f->GetPixelRGBA(0, 0), 0x0000FFFFu);
    }
    // Where the whole texture is drawn, its translucent half blends.
    const uint32_t right = g->ReadPixels()->GetPixelRGBA(9, 5);
    EXPECT_NEAR(int(right >> 24), 0x7F, 1);
    EXPECT_NEAR(int((right >> 8) & 0xFF), 0x7F, 1);
}

TEST(RenderScaledCopyTest, BudgetKeepsTheRecentlyDrawnAndTexturesTakeTheirCopiesAlong) {
    auto g = OffscreenGraphics::Create(64, 64);
    auto a = Texture::Create(2, 2, Color::Red()), b = Texture::Create(2, 2, Color::Green());
    const size_t oneCopy = 32 * 32 * 4;
    g->SetScaledCopyBudget(oneCopy * 5 / 2);  // room for two 32x32 copies
    auto draw = [&](const Texture& t) {
        for (int pass = 0; pass < 2; ++pass) g->DrawTexture(t, {}, {0, 0, 32, 32}, Color::White());
    };
    draw(*a);
    draw(*b);
    EXPECT_EQ(g->scaledCopyCount(), 2u);
    auto c = Texture::Create(2, 2, Color::Blue());
    draw(*c);  // a, drawn longest ago, makes room
    EXPECT_EQ(g->scaledCopyCount(), 2u);
    EXPECT_LE(g->scaledCopyBytes(), oneCopy * 5 / 2);
    draw(*a);  // back again, in place of b
    EXPECT_EQ(g->ReadPixels()->GetPixelRGBA(5, 5), 0xFF0000FFu);
    EXPECT_EQ(g->scaledCopyCount(), 2u);

    // A copy larger than half the budget is never kept; the draw still shows.
    g->Clear(Color::Black());
    for (int pass = 0; pass < 2; ++pass) g->DrawTexture(*b, {}, {0, 0, 64, 64}, Color::White());
    EXPECT_EQ(g->ReadPixels()->GetPixelRGBA(60, 60), 0x00FF00FFu);
    EXPECT_EQ(g->scaledCopyCount(), 2u);

    // Zoomed in far past the target, a piece keeps only what lies over it: the frames of an
    // animation, each too large to keep whole, are kept side by side.
    {
        auto sheet = Texture::Create(8, 2, Color::Clear());
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 2; ++y) sheet->SetPixel(x, y, Color::FromBytes(uint8_t(x * 30), uint8_t(y * 90), 200));
        auto zoomed = OffscreenGraphics::Create(64, 64);
        zoomed->SetScaledCopyBudget(64 * 64 * 4 * 7 / 2);  // three target-sized copies, not one whole
        for (int lap = 0; lap < 3; ++lap)
            for (int frame = 0; frame < 3; ++frame)
                for (int pass = 0; pass < 2; ++pass)
                    zoomed->DrawTexture(*sheet, {float(frame * 2), 0, 2, 2}, {-100, -30, 256, 256}, Color::White());
        EXPECT_EQ(zoomed->scaledCopyCount(), 3u);
        EXPECT_LE(zoomed->scaledCopyBytes(), size_t(64 * 64 * 4 * 7 / 2));
        // The last frame's first texel, (4, 0) of the sheet, at (20, 40): 128 pixels a texel from (-100, -30).
        EXPECT_EQ(zoomed->ReadPixels()->GetPixelRGBA(20, 40), 0x7800C8FFu);
    }

    // Gone textures' copies go at the next clear.
    c.reset();
    g->Clear(Color::Black());
    EXPECT_EQ(g->scaledCopyCount(), 1u);

    // Sizes drawn once each (a long tween) are remembered only up to a bound, however large
    // the budget.
    g->SetScaledCopyBudget(size_t(64) << 20);
    for (int i = 0; i < 20000; ++i)
        g->DrawTexture(*b, {}, {0, 0, float(1 + i % 200), float(1 + i / 200)}, Color::White());
    EXPECT_LT(g->scaledCopyBytes(), size_t(1) << 20);

    a.reset();
    b.reset();
    g->Clear(Color::Black());
    EXPECT_EQ(g->scaledCopyCount(), 0u);
    EXPECT_EQ(g->scaledCopyBytes(), 0u);
}

TEST(RenderScaledCopyTest, UprightTexturedQuadsAreTheTextureDrawnScaled) {
    // Triangles that make upright rectangles (a panel's nine slices, in one call) show the same
    // pixels as drawing each slice of the texture scaled.
    const float xs[4] = {4, 10, 50, 70}, ys[4] = {3, 9, 40, 56};  // device pixels, whole
    const float tx[4] = {1, 4, 11, 14}, ty[4] = {1, 3, 8, 10};    // texel edges of the frame
    Vertex grid[16];
    const Color32 tint{255, 200, 150, 255};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) grid[j * 4 + i] = {{xs[i], ys[j]}, tint, {tx[i] / 15.0f, ty[j] / 11.0f}};
    std::vector<int> idx;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i;
            for (int k : {a, a + 4, a + 5, a, a + 5, a + 1}) idx.push_back(k);
        }
    for (Art art : {Art::Opaque, Art::Cutout}) {
        auto sheet = Sheet(art);
        Devices d;
        for (int pass = 0; pass < 2; ++pass) {
            d.kept->Clear(Color::FromBytes(30, 60, 90));
            d.kept->DrawTriangles(sheet.get(), grid, idx);
            d.direct->Clear(Color::FromBytes(30, 60, 90));
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    d.direct->DrawTexture(*sheet, {tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]},
                                          {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                                          Color::FromBytes(255, 200, 150));
        }
        EXPECT_EQ(d.kept->scaledCopyCount(), 9u);
        EXPECT_EQ(d.Compare(), "");
    }

    // Every texel evenly, mirrored too, and fractional corners cover the pixels whose centres
    // they hold.
    auto strip = Texture::Create(13, 1);
    for (int x = 0; x < 13; ++x) strip->SetPixel(x, 0, Color::FromBytes(uint8_t(x * 19), 0, 0));
    auto g = OffscreenGraphics::Create(80, 4);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "upright");
        const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1 - u0;
        const Color32 w{};
        const Vertex v[4] = {{{7.6f, 0}, w, {u0, 0}},
                             {{60.4f, 0}, w, {u1, 0}},
                             {{60.4f, 4}, w, {u1, 1}},
                             {{7.6f, 4}, w, {u0, 1}}};
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        g->Clear(Color::Blue());
        g->DrawTriangles(strip.get(), v, quad);
        auto f = g->ReadPixels();
        EXPECT_EQ(f->GetPixelRGBA(7, 2), 0x0000FFFFu);
        EXPECT_EQ(f->GetPixelRGBA(60, 2), 0x0000FFFFu);
        for (int x = 8; x < 60; ++x) {
            const int texel = (x - 8) / 4;
            EXPECT_EQ(int(f->GetPixelRGBA(x, 2) >> 24), 19 * (mirrored ? 12 - texel : texel))
                << "pixel " << x;
        }
    }
}

TEST(RenderScaledCopyTest, AClearStillShowsWhereverAnOpaquePictureLeavesItUncovered) {
    // The clear before an opaque picture over the whole target is not needed; every other
    // case must show it.
    auto opaque = Texture::Create(2, 2, Color::Red()),
         translucent = Texture::Create(2, 2, Color(1, 0, 0, 0.5f));
    const uint32_t red = 0xFF0000FF, blue = 0x0000FFFF;
    struct Case {
        const char* name;
        const Texture* texture;
        Rect dest;
        Color tint;
        bool clipped;
        uint32_t inside, corner;  // at (40, 30) and at (0, 0)
    };
    const Case cases[] = {
        {"opaque over everything", opaque.get(), {-0.5f, -0.5f, 97, 65}, Color::White(), false, red, red},
        {"opaque, one column short", opaque.get(), {1, 0, 95, 64}, Color::White(), false, red, blue},
        {"translucent over everything",
         translucent.get(),
         {0, 0, 96, 64},
         Color::White(),
         false,
         0x7F0080FF,
         0x7F0080FF},
        {"opaque faded by its tint",
         opaque.get(),
         {0, 0, 96, 64},
         Color(1, 1, 1, 0.5f),
         false,
         0x7F0080FF,
         0x7F0080FF},
        {"opaque inside a clip", opaque.get(), {0, 0, 96, 64}, Color::White(), true, red, blue},
        {"opaque one to one", opaque.get(), {0, 0, 2, 2}, Color::White(), false, blue, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = OffscreenGraphics::Create(kWidth, kHeight);
        for (int pass = 0; pass < 2; ++pass) {
            g->Clear(Color::Green());
            g->Clear(Color::Blue());  // the later clear wins
            if (c.clipped) g->PushClip({20, 20, 40, 30});
            g->DrawTexture(*c.texture, {}, c.dest, c.tint);
            if (c.clipped) g->PopClip();
            auto f = g->ReadPixels();
            for (auto [x, y, expected] : {std::tuple{40, 30, c.inside}, std::tuple{0, 0, c.corner}}) {
                const uint32_t p = f->GetPixelRGBA(x, y);
                for (int shift : {24, 16, 8})  // colour only: blending leaves the target's alpha near 255
                    EXPECT_NEAR(int((p >> shift) & 0xFF), int((expected >> shift) & 0xFF), 2)
                        << "pass " << pass << " at " << x << ", " << y;
            }
        }
    }
    // Other drawing shows the clear around it.
    auto g = OffscreenGraphics::Create(kWidth, kHeight);
    g->Clear(Color::Blue());
    g->FillRect({0, 0, 10, 10}, Color::Red());
    const Vertex tri[3] = {{{50, 50}, {}, {}}, {{60, 50}, {}, {}}, {{50, 60}, {}, {}}};
    g->DrawTriangles(nullptr, tri, {});
    auto f = g->ReadPixels();
    EXPECT_EQ(f->GetPixelRGBA(5, 5), red);
    EXPECT_EQ(f->GetPixelRGBA(52, 52), 0xFFFFFFFFu);
    EXPECT_EQ(f->GetPixelRGBA(40, 30), blue);
}

}  // namespace
