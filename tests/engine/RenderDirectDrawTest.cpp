// What the software device writes straight into its pixels: copies one to one and its kept
// scaled copies blend exactly as SDL's own software copy does; rotated, sheared and mirrored
// pieces show, at each pixel whose centre the quad covers, the texel under that centre, blended
// the same way, in the order drawn and inside the clip; plain opaque triangles fill the pixels
// whose centres they cover.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawList.h"
#include "engine/render/Texture.h"
#include "engine/support/PixelDifferences.h"

using namespace engine;

namespace {

constexpr int kWidth = 96, kHeight = 64;
const Color kBackground = Color::FromBytes(30, 60, 90);

enum class Art { Opaque, Cutout, Soft };

// A 7 x 5 picture of distinct colours inside a transparent one-texel margin (a frame of a sheet).
std::shared_ptr<Texture> Sheet(Art art) {
    auto t = Texture::Create(9, 7, Color::Clear());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const int a = art == Art::Opaque   ? 255
                          : art == Art::Cutout ? ((x + y) % 3 ? 255 : 0)
                                               : (x * 40 + y * 23) % 256;
            t->SetPixel(x + 1, y + 1,
                        Color::FromBytes(uint8_t(40 + x * 30), uint8_t(20 + y * 45), uint8_t(x * y * 9), uint8_t(a)));
        }
    return t;
}
constexpr Rect kFrame{1, 1, 7, 5};

// The frame turned by quarter turns (clockwise on screen) and mirrored, as a texture of its own.
std::shared_ptr<Texture> Turned(const Texture& sheet, int quarters, bool mirrored) {
    const int w = int(kFrame.width), h = int(kFrame.height);
    const bool sideways = quarters % 2 != 0;
    auto out = Texture::Create(sideways ? h : w, sideways ? w : h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = mirrored ? w - 1 - x : x;
            int ox = x, oy = y;
            switch (quarters % 4) {
                case 1: ox = h - 1 - y, oy = x; break;
                case 2: ox = w - 1 - x, oy = h - 1 - y; break;
                case 3: ox = y, oy = w - 1 - x; break;
                default: break;
            }
            out->SetPixel(ox, oy, sheet.GetPixel(int(kFrame.x) + sx, int(kFrame.y) + y));
        }
    return out;
}

// The corners DrawQuad takes (clockwise from the piece's top-left) for the frame turned and
// mirrored like Turned, scaled by `k`, its box's top-left at `at`.
void TurnedCorners(int quarters, bool mirrored, float k, Vector2 at, Vector2 (&out)[4]) {
    const float w = kFrame.width * k, h = kFrame.height * k;
    // The piece's own corners on the screen before turning: top-left, top-right, bottom-right, bottom-left.
    Vector2 c[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    if (mirrored) std::swap(c[0], c[1]), std::swap(c[2], c[3]);
    for (int i = 0; i < 4; ++i) {
        Vector2 p = c[i];
        for (int q = 0; q < quarters % 4; ++q) p = {-p.y, p.x};  // a quarter turn clockwise (y down)
        out[i] = p;
    }
    float minX = out[0].x, minY = out[0].y;
    for (const Vector2& p : out) minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    for (Vector2& p : out) p = {p.x - minX + at.x, p.y - minY + at.y};
}

// Every alpha over a background of many colours, with each kind of tint: what the device draws
// one to one, from a kept copy and turned a half turn must be what SDL's software renderer
// draws when it copies the picture itself.
TEST(RenderDirectDrawTest, BlendingIsSdlsOwn) {
    constexpr int w = 256, h = 8;
    auto under = Texture::Create(w, h), over = Texture::Create(w, h), turned = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            under->SetPixel(x, y, Color::FromBytes(uint8_t(y * 37 + x), uint8_t(y * 11 + 3 * x), uint8_t(x * 17 + y)));
            const Color c = Color::FromBytes(uint8_t(x * 7 + y * 13), uint8_t(x * 3 + y * 101),
                                             uint8_t(x * 11 + y * 29 + 5), uint8_t(x));
            over->SetPixel(x, y, c);
            turned->SetPixel(w - 1 - x, h - 1 - y, c);
        }
    // SDL's own drawing of the same pictures, on its software renderer.
    auto sdlDraw = [&](const Texture& top, Color32 tint) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        for (const Texture* t : {static_cast<const Texture*>(under.get()), &top}) {
            // In the device's layout, as the engine uploads textures.
            SDL_Surface* pixels = SDL_ConvertSurfaceFormat(t->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pixels);
            SDL_FreeSurface(pixels);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            if (t == &top) {
                SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(tex, tint.a);
            }
            SDL_RenderCopy(r, tex, nullptr, nullptr);
            SDL_DestroyTexture(tex);
        }
        auto out = Texture::Create(w, h);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out->surface()->pixels, out->surface()->pitch);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
        return out;
    };
    for (Color32 tint : {Color32{255, 255, 255, 255}, Color32{255, 255, 255, 128}, Color32{200, 100, 50, 255},
                         Color32{200, 100, 50, 77}}) {
        SCOPED_TRACE(std::to_string(tint.r) + " " + std::to_string(tint.g) + " " + std::to_string(tint.b) + " " +
                     std::to_string(tint.a));
        const auto expected = sdlDraw(*over, tint);
        const Color c = Color::FromBytes(tint.r, tint.g, tint.b, tint.a);
        auto g = OffscreenGraphics::Create(w, h);
        auto draw = [&](auto&& top) {
            g->DrawTexture(*under, {}, {0, 0, float(w), float(h)}, Color::White());
            top();
            EXPECT_EQ(enginetest::PixelDifferences(*g->ReadPixels(), *expected), "");
        };
        draw([&] { g->DrawTexture(*over, {}, {0, 0, float(w), float(h)}, c); });
        // Mirrored both ways: from the kept copy once it is made (the second time).
        for (int pass = 0; pass < 2; ++pass)
            draw([&] { g->DrawTexture(*turned, {}, {0, 0, float(w), float(h)}, c, true, true); });
        EXPECT_EQ(g->scaledCopyCount(), 1u);
        const Vector2 halfTurn[4] = {{float(w), float(h)}, {0, float(h)}, {0, 0}, {float(w), 0}};
        draw([&] { g->DrawQuad(turned.get(), {}, halfTurn, c); });
    }

    // A rectangle of one colour given as two triangles (a panel, a dim) fills as SDL fills one.
    for (Color32 colour : {Color32{200, 100, 50, 255}, Color32{200, 100, 50, 77}, Color32{10, 250, 128, 1}}) {
        SCOPED_TRACE(std::to_string(colour.a));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(under->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pixels);
        SDL_FreeSurface(pixels);
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_DestroyTexture(tex);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, colour.a);
        const SDL_Rect box{3, 1, 250, 6};
        SDL_RenderFillRect(r, &box);
        auto expected = Texture::Create(w, h);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, expected->surface()->pixels,
                             expected->surface()->pitch);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);

        auto g = OffscreenGraphics::Create(w, h);
        g->DrawTexture(*under, {}, {0, 0, float(w), float(h)}, Color::White());
        // Corners a little off whole pixels cover the pixels whose centres they hold.
        const Vertex quad[4] = {{{2.6f, 0.9f}, colour, {}},
                                {{253.4f, 0.9f}, colour, {}},
                                {{253.4f, 7.2f}, colour, {}},
                                {{2.6f, 7.2f}, colour, {}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        g->DrawTriangles(nullptr, quad, idx);
        EXPECT_EQ(enginetest::PixelDifferences(*g->ReadPixels(), *expected), "");
    }
}

TEST(RenderDirectDrawTest, QuarterTurnsAndMirrorsMatchTheTurnedPictureDrawnUpright) {
    const Color tints[] = {Color::White(), Color(1, 0.5f, 0.25f, 0.6f), Color(1, 1, 1, 0.5f)};
    for (Art art : {Art::Opaque, Art::Cutout, Art::Soft}) {
        auto sheet = Sheet(art);
        for (int quarters : {1, 2, 3})
            for (bool mirrored : {false, true})
                for (float k : {1.0f, 3.0f})
                    for (const Color& tint : tints) {
                        SCOPED_TRACE("art " + std::to_string(int(art)) + ", " + std::to_string(quarters) + " quarters" +
                                     (mirrored ? ", mirrored" : "") + ", x" + std::to_string(int(k)) + ", tint alpha " +
                                     std::to_string(tint.a));
                        auto turned = Turned(*sheet, quarters, mirrored);
                        auto rotated = OffscreenGraphics::Create(kWidth, kHeight),
                             upright = OffscreenGraphics::Create(kWidth, kHeight);
                        Vector2 corners[4];
                        TurnedCorners(quarters, mirrored, k, {5, 4}, corners);
                        rotated->Clear(kBackground);
                        rotated->DrawQuad(sheet.get(), kFrame, corners, tint);
                        // Twice, so that a scaled picture is drawn from the device's kept copy, as in play.
                        for (int pass = 0; pass < 2; ++pass) {
                            upright->Clear(kBackground);
                            upright->DrawTexture(*turned, {}, {5, 4, turned->width() * k, turned->height() * k}, tint);
                        }
                        EXPECT_EQ(enginetest::PixelDifferences(*rotated->ReadPixels(), *upright->ReadPixels()), "");
                    }
    }
}

// What a pixel shows: the texel of the frame under its centre, through the quad's inverse
// map worked out here in double precision; -1 where the centre lies within a hair of a texel
// edge (either neighbour is right) and -2 outside the quad.
int ExpectedTexel(const Vector2 (&c)[4], int x, int y) {
    const double ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;
    const double det = ex * fy - fx * ey, px = x + 0.5 - c[0].x, py = y + 0.5 - c[0].y;
    const double s = (px * fy - py * fx) / det * kFrame.width, t = (py * ex - px * ey) / det * kFrame.height;
    auto nearEdge = [](double v) { return std::fabs(v - std::round(v)) < 1e-3; };
    if (nearEdge(s) || nearEdge(t)) return -1;
    if (s < 0 || t < 0 || s >= kFrame.width || t >= kFrame.height) return -2;
    return int(t) * int(kFrame.width) + int(s);
}

TEST(RenderDirectDrawTest, AnyAngleShowsTheTexelUnderEachPixelCentre) {
    struct Case {
        const char* name;
        float degrees, scaleX, scaleY, shear;
        Vector2 centre;
    };
    const Case cases[] = {
        {"a slight rocking", 2, 6, 6, 0, {40.3f, 30.6f}},
        {"the other way", -2.5f, 6, 6, 0, {50.8f, 33.1f}},
        {"30 degrees, stretched", 30, 9, 4, 0, {47.5f, 31.5f}},
        {"45 degrees, past the left and top", 45, 8, 8, 0, {4.2f, 3.7f}},
        {"137 degrees, past the right and bottom", 137, 7, 5, 0, {90.4f, 60.9f}},
        {"mirrored at -100 degrees", -100, -6, 6, 0, {30.1f, 20.2f}},
        {"sheared", 10, 6, 6, 0.6f, {48, 32}},
        {"shrunk below a texel a pixel", 20, 0.7f, 0.6f, 0, {20.5f, 40.5f}},
    };
    auto sheet = Sheet(Art::Opaque);
    const uint32_t background = 0x1E3C5AFFu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = c.degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
        // The piece's corners about its centre, scaled, sheared, turned (clockwise on screen).
        Vector2 corners[4];
        const float hx = kFrame.width / 2, hy = kFrame.height / 2;
        const Vector2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        for (int i = 0; i < 4; ++i) {
            const float x = (local[i].x + c.shear * local[i].y) * c.scaleX, y = local[i].y * c.scaleY;
            corners[i] = {c.centre.x + x * cs - y * sn, c.centre.y + x * sn + y * cs};
        }
        auto g = OffscreenGraphics::Create(kWidth, kHeight);
        g->Clear(kBackground);
        g->DrawQuad(sheet.get(), kFrame, corners, Color::White());
        auto f = g->ReadPixels();
        int drawn = 0, wrong = 0;
        std::string first;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int texel = ExpectedTexel(corners, x, y);
                if (texel == -1) continue;
                const uint32_t expected = texel == -2 ? background
                                                      : sheet->GetPixelRGBA(int(kFrame.x) + texel % int(kFrame.width),
                                                                            int(kFrame.y) + texel / int(kFrame.width));
                drawn += texel >= 0;
                if (f->GetPixelRGBA(x, y) != expected && wrong++ == 0)
                    first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_EQ(wrong, 0) << first;
        EXPECT_GT(drawn, 0);
    }
}

TEST(RenderDirectDrawTest, ClipsPendingClearsAndDrawingOrderHold) {
    auto sheet = Sheet(Art::Cutout);
    Vector2 corners[4];
    const float r = 0.3f, cs = std::cos(r), sn = std::sin(r);
    const Vector2 local[4] = {{-21, -15}, {21, -15}, {21, 15}, {-21, 15}};
    for (int i = 0; i < 4; ++i)
        corners[i] = {48 + local[i].x * cs - local[i].y * sn, 32 + local[i].x * sn + local[i].y * cs};

    // Inside a clip the same pixels as without one; outside it, nothing.
    auto whole = OffscreenGraphics::Create(kWidth, kHeight), clipped = OffscreenGraphics::Create(kWidth, kHeight);
    whole->Clear(kBackground);
    whole->DrawQuad(sheet.get(), kFrame, corners, Color::White());
    clipped->Clear(kBackground);
    clipped->PushClip({30, 20, 25, 17});
    clipped->DrawQuad(sheet.get(), kFrame, corners, Color::White());
    clipped->PopClip();
    auto a = whole->ReadPixels(), b = clipped->ReadPixels();
    int inside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool in = x >= 30 && x < 55 && y >= 20 && y < 37;
            inside += in && a->GetPixelRGBA(x, y) != 0x1E3C5AFFu;
            ASSERT_EQ(b->GetPixelRGBA(x, y), in ? a->GetPixelRGBA(x, y) : 0x1E3C5AFFu) << x << ", " << y;
        }
    EXPECT_GT(inside, 100);

    // One call of a rotated quad between two upright squares keeps their order: the second
    // square covers the quad's middle, the quad covers the first square's.
    auto g = OffscreenGraphics::Create(kWidth, kHeight);
    std::vector<Vertex> v;
    std::vector<int> idx;
    auto add = [&](const Texture* uvOf, const Vector2(&p)[4], Rect piece) {
        const int base = int(v.size());
        const float w = float(uvOf->width()), h = float(uvOf->height());
        const Vector2 uv[4] = {{piece.x / w, piece.y / h},
                               {piece.xMax() / w, piece.y / h},
                               {piece.xMax() / w, piece.yMax() / h},
                               {piece.x / w, piece.yMax() / h}};
        for (int i = 0; i < 4; ++i) v.push_back({p[i], Color32{}, uv[i]});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    };
    // The squares show single texels of the same picture: its first and its last.
    auto opaque = Sheet(Art::Opaque);
    const Vector2 under[4] = {{40, 26}, {56, 26}, {56, 38}, {40, 38}},
                  over[4] = {{46, 30}, {50, 30}, {50, 34}, {46, 34}};
    add(opaque.get(), under, {1, 1, 1, 1});
    add(opaque.get(), corners, kFrame);
    add(opaque.get(), over, {7, 5, 1, 1});
    g->Clear(kBackground);  // waits, and must still show around the drawing
    g->DrawTriangles(opaque.get(), v, idx);
    auto f = g->ReadPixels();
    EXPECT_EQ(f->GetPixelRGBA(1, 1), 0x1E3C5AFFu);
    EXPECT_EQ(f->GetPixelRGBA(48, 32), opaque->GetPixelRGBA(7, 5));
    // The same for one colour: a rectangle, a triangle over it, a rectangle over the triangle.
    {
        auto c = OffscreenGraphics::Create(kWidth, kHeight);
        const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
        const Vertex shapes[11] = {{{10, 10}, red, {}},   {{50, 10}, red, {}},   {{50, 50}, red, {}},
                                   {{10, 50}, red, {}},   {{10, 10}, green, {}}, {{50, 10}, green, {}},
                                   {{10, 50}, green, {}}, {{12, 12}, blue, {}},  {{20, 12}, blue, {}},
                                   {{20, 20}, blue, {}},  {{12, 20}, blue, {}}};
        const int order[15] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9, 7, 9, 10};
        c->Clear(Color::Black());
        c->DrawTriangles(nullptr, shapes, std::span<const int>(order));
        auto shown = c->ReadPixels();
        EXPECT_EQ(shown->GetPixelRGBA(15, 15), 0x0000FFFFu);  // the last rectangle
        EXPECT_EQ(shown->GetPixelRGBA(25, 15), 0x00FF00FFu);  // the triangle
        EXPECT_EQ(shown->GetPixelRGBA(45, 45), 0xFF0000FFu);  // the first rectangle
    }
    const int centreTexel = ExpectedTexel(corners, 43, 27);
    ASSERT_GE(centreTexel, 0);
    EXPECT_EQ(f->GetPixelRGBA(43, 27), opaque->GetPixelRGBA(1 + centreTexel % 7, 1 + centreTexel / 7));
}

// Plain opaque triangles fill the pixels whose centres they cover, inside the clip; a fan of them
// around a point leaves no gap between neighbours; translucent ones still blend.
TEST(RenderDirectDrawTest, PlainTrianglesFillThePixelsWhoseCentresTheyCover) {
    auto g = OffscreenGraphics::Create(kWidth, kHeight);
    g->Clear(kBackground);
    g->PushClip({0, 0, 80, kHeight});
    std::vector<Vertex> v;
    std::vector<int> idx;
    const Vector2 centre{41.3f, 30.7f};
    const int sides = 7;
    const Color32 colours[2] = {{200, 40, 30, 255}, {20, 180, 90, 255}};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 0.4f + 6.2831853f * float(i) / sides, a1 = 0.4f + 6.2831853f * float(i + 1) / sides;
        const Vector2 p0{centre.x + 37.1f * std::cos(a0), centre.y + 27.3f * std::sin(a0)};
        const Vector2 p1{centre.x + 37.1f * std::cos(a1), centre.y + 27.3f * std::sin(a1)};
        const int base = int(v.size());
        for (Vector2 p : {centre, p0, p1}) v.push_back({p, colours[i % 2], {}});
        for (int k = 0; k < 3; ++k) idx.push_back(base + k);
    }
    g->DrawTriangles(nullptr, v, idx);
    g->PopClip();
    auto f = g->ReadPixels();
    auto inside = [&](Vector2 q, size_t t) {
        auto side = [](Vector2 a, Vector2 b, Vector2 p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        const Vector2 &a = v[t].position, &b = v[t + 1].position, &c = v[t + 2].position;
        const float d0 = side(a, b, q), d1 = side(b, c, q), d2 = side(c, a, q);
        return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
    };
    int filled = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Vector2 q{float(x) + 0.5f, float(y) + 0.5f};
            bool in = false;
            for (size_t t = 0; t < v.size(); t += 3) in |= inside(q, t);
            in &= x < 80;
            const uint32_t px = f->GetPixelRGBA(x, y);
            ASSERT_EQ(px != 0x1E3C5AFFu, in) << x << ", " << y;
            filled += in;
        }
    EXPECT_GT(filled, 2000);

    // Half-transparent: blended with what is under it, as SDL does.
    auto h = OffscreenGraphics::Create(kWidth, kHeight);
    h->Clear(kBackground);
    const std::vector<Vertex> glass = {{{10, 10}, {255, 255, 255, 128}, {}},
                                       {{60, 10}, {255, 255, 255, 128}, {}},
                                       {{10, 60}, {255, 255, 255, 128}, {}}};
    h->DrawTriangles(nullptr, glass, {});
    const uint32_t blended = h->ReadPixels()->GetPixelRGBA(20, 20);
    EXPECT_NE(blended, 0x1E3C5AFFu);
    EXPECT_NE(blended, 0xFFFFFFFFu);
}

TEST(RenderDirectDrawTest, SpritesTurnAboutTheirPivot) {
    // A 16 x 8 sprite, red left half and blue right half, its pivot at the bottom-left corner,
    // turned a quarter counter-clockwise about a position: it stands up from there, red below.
    auto t = Texture::Create(16, 8, Color::Red());
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) t->SetPixel(x, y, Color::Blue());
    auto sprite = Sprite::Create(t, {}, {0, 0});
    auto g = OffscreenGraphics::Create(200, 100);
    Projection cam;
    cam.pixelWidth = 200;
    cam.pixelHeight = 100;
    cam.size = 5;  // 10 pixels a unit, (0, 0) at pixel (100, 50)
    cam.position = {0, 0, -10};
    for (float degrees : {90.0f, 88.0f}) {
        SCOPED_TRACE(degrees);
        g->Clear(Color::Black());
        SpriteDraw d;
        d.sprite = sprite.get();
        d.world = Affine2D::TRS({0, 0}, degrees, {1, 1});
        DrawSprite(*g, cam, d);
        auto f = g->ReadPixels();
        EXPECT_EQ(f->GetPixelRGBA(97, 47), 0xFF0000FFu);   // just above and left of the pivot
        EXPECT_EQ(f->GetPixelRGBA(97, 40), 0x0000FFFFu);   // higher up: the right half
        EXPECT_EQ(f->GetPixelRGBA(103, 47), 0x000000FFu);  // right of the pivot: nothing
        EXPECT_EQ(f->GetPixelRGBA(97, 53), 0x000000FFu);   // below it: nothing
    }
}

}  // namespace
