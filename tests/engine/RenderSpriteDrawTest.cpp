// World sprites drawn through a camera: placement, mirroring, rotation, sorting and culling.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawList.h"

using namespace engine;

namespace {

// Draws sprites straight onto a 200x100 target, with a hand-filled Projection instead of a scene
// or an engine. Single sprites go through DrawSprite; SpriteDrawList gathers several, orders them
// and draws them. A SpriteDraw holds a bare sprite pointer, so each test keeps its shared pointers
// alive until the drawing or comparing is done. Results are read back as packed RGBA pixels,
// except for the sort test, which compares sprite pointers.
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kGreen = 0x00FF00FF, kBlack = 0x000000FF;

// 16x16 sprite: left half red, right half blue; pivot at the centre; 16 px per unit => 1x1 unit.
std::shared_ptr<Sprite> HalfAndHalf() {
    auto t = Texture::Create(16, 16, Color::Red());
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) t->SetPixel(x, y, Color::Blue());
    return Sprite::Create(t);
}

class RenderSpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = OffscreenGraphics::Create(200, 100);
        cam.pixelWidth = 200;
        cam.pixelHeight = 100;
        cam.size = 5;  // 10 pixels per unit; the view spans x -10..10, y -5..5
        cam.position = {0, 0, -10};
        g->Clear(Color::Black());
    }
    uint32_t At(int x, int y) { return g->ReadPixels()->GetPixelRGBA(x, y); }
    std::unique_ptr<OffscreenGraphics> g;
    Projection cam;
};

TEST_F(RenderSpriteDrawTest, PlacementMirroringAndRotation) {
    auto s = HalfAndHalf();
    struct Case {
        const char* name;
        Affine2D world;
        bool flipX;
        // device pixels sampled left and right of the sprite's centre, and one outside it
        Vector2 left, right, outside;
        uint32_t leftColor, rightColor;
    };
    // World (2, 1) is device (120, 40), so the sprite spans x 115 to 125: 117 and 123 fall in its
    // two halves and 131 outside. At 3x it spans 85 to 115, which puts 116 just outside. For the
    // quarter turn, "left" and "right" sample below and above the centre.
    const Case cases[] = {
        {"at (2, 1)", Affine2D::Translation({2, 1}), false, {117, 39}, {123, 39}, {131, 39}, kRed, kBlue},
        {"flipX", Affine2D::Translation({2, 1}), true, {117, 39}, {123, 39}, {131, 39}, kBlue, kRed},
        {"negative x scale", Affine2D::TRS({2, 1}, 0, {-1, 1}), false, {117, 39}, {123, 39}, {131, 39}, kBlue, kRed},
        {"scaled 3x", Affine2D::TRS({0, 0}, 0, {3, 3}), false, {88, 50}, {112, 50}, {116, 50}, kRed, kBlue},
        // A quarter turn counter-clockwise puts the red (left) half at the bottom.
        {"rotated 90", Affine2D::TRS({0, 0}, 90, {3, 3}), false, {100, 60}, {100, 40}, {116, 50}, kRed, kBlue},
        {"rotated 180", Affine2D::TRS({0, 0}, 180, {3, 3}), false, {88, 50}, {112, 50}, {116, 50}, kBlue, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one target, so pixels of the previous sprite have to go before the
        // outside sample can be black.
        g->Clear(Color::Black());
        SpriteDraw d;
        d.sprite = s.get();
        d.world = c.world;
        d.flipX = c.flipX;
        DrawSprite(*g, cam, d);
        auto f = g->ReadPixels();
        EXPECT_EQ(f->GetPixelRGBA(int(c.left.x), int(c.left.y)), c.leftColor);
        EXPECT_EQ(f->GetPixelRGBA(int(c.right.x), int(c.right.y)), c.rightColor);
        EXPECT_EQ(f->GetPixelRGBA(int(c.outside.x), int(c.outside.y)), kBlack);
    }
}

TEST_F(RenderSpriteDrawTest, PivotDecidesWhereThePositionSits) {
    auto t = Texture::Create(16, 16, Color::Green());
    auto bottomLeft = Sprite::Create(t, {}, {0, 0});
    SpriteDraw d;
    d.sprite = bottomLeft.get();
    d.world = Affine2D::Translation({0, 0});
    DrawSprite(*g, cam, d);
    // With its lower left corner at the origin the sprite covers device x 100 to 110 and y 40 to
    // 50; the other two samples lie left of it and below it.
    EXPECT_EQ(At(105, 45), kGreen);  // up and right of the centre
    EXPECT_EQ(At(95, 45), kBlack);
    EXPECT_EQ(At(105, 55), kBlack);
}

TEST_F(RenderSpriteDrawTest, SortsByLayerThenOrderThenDepth) {
    SortingLayers::SetOrder({"Background", "Decorations", "Fish"});
    auto tex = Texture::Create(16, 16);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 6; ++i) sprites.push_back(Sprite::Create(tex));
    struct Item {
        const char* layer;
        int order;
        float depth;
    };
    // Added in this order; expected back-to-front order below.
    const Item items[] = {{"Fish", 0, 0.5f}, {"Fish", 0, 1.0f}, {"Decorations", 2, 0},
                          {"Fish", -1, 0},   {"Background", 5, 0}, {"Fish", 0, 0.5f}};
    // Indexes into items. Background comes first despite its order of 5, then Decorations, then
    // Fish by order (-1 before 0) and by depth, farthest first. Items 0 and 5 tie on every key and
    // keep the order they were added in.
    const int expected[] = {4, 2, 3, 1, 0, 5};
    SpriteDrawList list;
    for (size_t i = 0; i < 6; ++i) {
        SpriteDraw d;
        d.sprite = sprites[i].get();
        // The index reflects the order set above, so SetOrder has to come before this lookup.
        d.layer = SortingLayers::IndexOf(items[i].layer);
        d.order = items[i].order;
        d.depth = items[i].depth;
        list.Add(d);
    }
    list.Sort();
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(list.items()[i].sprite, sprites[size_t(expected[i])].get()) << i;

    LogCapture log;
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), SortingLayers::IndexOf("Default"));
    SortingLayers::IndexOf("Nope");
    // Two lookups of the same unknown name, one message: the warning is given once per name.
    EXPECT_EQ(log.Count("unknown layer \"Nope\""), 1u);
    // The layer order is static and this fixture has no teardown, so the test clears it itself.
    SortingLayers::SetOrder({});
}

TEST_F(RenderSpriteDrawTest, FrontSpriteCoversBackAndOffscreenOnesAreSkipped) {
    auto red = Sprite::Create(Texture::Create(16, 16, Color::Red()));
    auto blue = Sprite::Create(Texture::Create(16, 16, Color::Blue()));
    SpriteDrawList list;
    SpriteDraw near, far, behind, away;
    near.sprite = red.get();
    near.depth = 0.5f;
    far.sprite = blue.get();
    far.depth = 1.0f;
    behind.sprite = blue.get();
    behind.depth = -20;  // behind the camera at z -10
    // The highest order would draw this one last, over the red sprite, if it were not skipped for
    // being behind the camera.
    behind.order = 10;
    away.sprite = blue.get();
    away.world = Affine2D::Translation({30, 0});
    list.Add(near);
    list.Add(far);
    list.Add(behind);
    list.Add(away);
    // Sort is not called first, so Draw has to order the list itself: far was added after near and
    // would otherwise cover it.
    list.Draw(*g, cam);
    EXPECT_EQ(At(100, 50), kRed);
}

}  // namespace
