// Sprites, their world size and pivot, and sheets sliced by their slicing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;

namespace {

// Checks sprite geometry and the cutting of textures into sprites. Sprite::Create turns a pixel
// rectangle, pivot and density into local bounds; SpriteSheet::Slice makes a list of sprites from
// JSON text, and Load does the same for a PNG with the JSON file beside it, if there is one. Bad
// rectangles are treated differently: Create clamps them to the texture, Slice refuses the whole
// file. There is no fixture, so each test builds its own texture.
TEST(RenderSpriteTest, WorldSizeAndBoundsFollowPivotAndDensity) {
    auto tex = Texture::Create(32, 16);
    struct Case {
        Vector2 pivot;
        float ppu;
        Vector3 center, size;
    };
    // The centre is measured from the pivot: 32x16 pixels at 16 per unit are 2 x 1 units, so a
    // top-left pivot puts the centre 1 right and 0.5 down. At 100 per unit the size is 0.32 x
    // 0.16.
    const Case cases[] = {
        {{0.5f, 0.5f}, kPixelsPerUnit, {0, 0, 0}, {2, 1, 0}},
        {{0, 0}, kPixelsPerUnit, {1, 0.5f, 0}, {2, 1, 0}},
        {{0, 1}, kPixelsPerUnit, {1, -0.5f, 0}, {2, 1, 0}},   // top-left pivot
        {{0.5f, 0.5f}, 100, {0, 0, 0}, {0.32f, 0.16f, 0}},
    };
    for (const Case& c : cases) {
        auto s = Sprite::Create(tex, {}, c.pivot, c.ppu);
        ASSERT_NE(s, nullptr);
        Bounds b = s->bounds();
        EXPECT_NEAR(b.center.x, c.center.x, 1e-5f);
        EXPECT_NEAR(b.center.y, c.center.y, 1e-5f);
        EXPECT_NEAR(b.size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(b.size().y, c.size.y, 1e-5f);
    }
}

TEST(RenderSpriteTest, RectanglesAreClampedToTheTexture) {
    auto tex = Texture::Create(16, 16);
    auto s = Sprite::Create(tex, {8, 8, 16, 16});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect(), (Rect{8, 8, 8, 8}));
    LogCapture log;
    // This rectangle starts beyond the 16x16 texture, so clamping leaves nothing and the result is
    // null, with one log entry.
    EXPECT_EQ(Sprite::Create(tex, {20, 20, 4, 4}), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
    EXPECT_EQ(log.Count("Sprite"), 2u);
}

TEST(RenderSpriteTest, SlicingFileForms) {
    auto tex = Texture::Create(48, 32);
    tex->set_name("Goldfish");
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> names;
        Rect secondRect;
        float ppu;
    };
    // Grid cells run left to right, then row by row: 48x32 pixels in cells of 16 give 3 x 2 = 6
    // frames, and a count of 4 stops early. Leaving out ppu gives the default density.
    const Case cases[] = {
        {"named frames",
         R"({"ppu":16,"frames":[{"name":"A","x":0,"y":0,"w":16,"h":16},{"name":"B","x":16,"y":0,"w":32,"h":16}]})",
         {"A", "B"}, {16, 0, 32, 16}, 16},
        {"unnamed frames",
         R"({"frames":[{"x":0,"y":0,"w":16,"h":16},{"x":0,"y":16,"w":16,"h":16}]})",
         {"Goldfish_0", "Goldfish_1"}, {0, 16, 16, 16}, kPixelsPerUnit},
        {"grid", R"({"ppu":8,"grid":{"w":16,"h":16}})",
         {"Goldfish_0", "Goldfish_1", "Goldfish_2", "Goldfish_3", "Goldfish_4", "Goldfish_5"}, {16, 0, 16, 16}, 8},
        {"grid with count", R"({"grid":{"w":16,"h":16,"count":4}})",
         {"Goldfish_0", "Goldfish_1", "Goldfish_2", "Goldfish_3"}, {16, 0, 16, 16}, kPixelsPerUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprites = SpriteSheet::Slice(tex, c.json, "Goldfish");
        // Must stop the test on a mismatch, because the lines below index both lists and read
        // sprites[1].
        ASSERT_EQ(sprites.size(), c.names.size());
        for (size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(sprites[i]->name(), c.names[i]);
        EXPECT_EQ(sprites[1]->rect(), c.secondRect);
        EXPECT_EQ(sprites[1]->pixelsPerUnit(), c.ppu);
        EXPECT_EQ(sprites[1]->texture(), tex);
    }
    // Settings only: one sprite, the whole image, with its pivot and border.
    auto single = SpriteSheet::Slice(
        tex, R"({"ppu":32,"px":0,"py":1,"frames":[{"x":0,"y":0,"w":48,"h":32,"border":[1,2,3,4]}]})", "Panel");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(single[0]->border(), (SpriteBorder{1, 2, 3, 4}));
    auto whole = SpriteSheet::Slice(tex, R"({"ppu":32})", "Panel");
    ASSERT_EQ(whole.size(), 1u);
    // The name passed to Slice is used, not the texture's own, which is "Goldfish".
    EXPECT_EQ(whole[0]->name(), "Panel");
    EXPECT_EQ(whole[0]->worldSize(), (Vector2{1.5f, 1}));
}

TEST(RenderSpriteTest, BadSlicingFilesAreRefusedLoudly) {
    auto tex = Texture::Create(32, 32);
    // Each entry breaks one rule on the 32x32 texture. A frame at x 20 with width 16 would end at
    // 36, past the edge, and cells of 16 make only 2 x 2 = 4 frames, so a count of 5 is too many.
    const char* bad[] = {
        "not json",
        "[1,2]",
        R"({"ppu":0})",
        R"({"frames":{"x":0}})",
        R"({"frames":[{"x":0,"y":0,"w":16}]})",
        R"({"frames":[{"x":"0","y":0,"w":16,"h":16}]})",
        R"({"frames":[{"x":20,"y":0,"w":16,"h":16}]})",
        R"({"frames":[{"x":-1,"y":0,"w":16,"h":16}]})",
        R"({"frames":[{"x":0,"y":0,"w":0,"h":16}]})",
        R"({"frames":[{"x":0,"y":0,"w":16,"h":16,"border":[1,2]}]})",
        R"({"grid":{"w":64,"h":16}})",
        R"({"grid":{"w":16,"h":16,"count":5}})",
        R"({"grid":{"w":0,"h":16}})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        LogCapture log;
        EXPECT_TRUE(SpriteSheet::Slice(tex, json, "Bad").empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SpriteSheet \"Bad\""));
    }
}

TEST(RenderSpriteTest, LoadsPngWithAndWithoutSlicingFile) {
    auto dir = std::filesystem::temp_directory_path() / "render_sprite_test";
    std::filesystem::create_directories(dir);
    auto tex = Texture::Create(32, 16, Color::Red());
    // Marks the first pixel of the second frame, so reading blue at that frame's rect x proves the
    // cut is at 16.
    tex->SetPixel(16, 0, Color::Blue());
    ASSERT_TRUE(tex->SavePng(dir / "Fish.png"));
    ASSERT_TRUE(tex->SavePng(dir / "Plain.png"));
    // Shares the picture's base name, which is how Load finds it; Plain.png has no such file and
    // loads as one sprite. The temporary stream closes at the end of the statement, so the file is
    // complete before Load reads it.
    std::ofstream(dir / "Fish.json") << R"({"grid":{"w":16,"h":16}})";

    auto fish = SpriteSheet::Load(dir / "Fish.png");
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_EQ(fish[1]->name(), "Fish_1");
    EXPECT_EQ(fish[1]->texture()->GetPixelRGBA(int(fish[1]->rect().x), 0), 0x0000FFFFu);
    auto plain = SpriteSheet::Load(dir / "Plain.png");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->name(), "Plain");
    EXPECT_EQ(plain[0]->worldSize(), (Vector2{2, 1}));
    LogCapture log;
    EXPECT_TRUE(SpriteSheet::Load(dir / "Missing.png").empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
