// Text rasterising and measuring with the default face.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

// Measures and rasterises text through shared Font objects and checks that the two agree, along
// with the results for empty text and a missing face.
TEST(RenderFontTest, MeasuresLinesAndLineBreaks) {
    auto font = Font::Default(20);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Font::Default(20), font);  // shared per size
    Vector2 one = font->MeasureLine("Coins");
    Vector2 longer = font->MeasureLine("Coins and pearls");
    EXPECT_GT(one.x, 0);
    EXPECT_GT(longer.x, one.x);
    Vector2 two = font->Measure("Coins and pearls\nCoins");
    EXPECT_EQ(two.x, longer.x);
    // Breaking the text adds one lineHeight, and the width is that of the widest line, here the
    // first.
    EXPECT_EQ(two.y, one.y + float(font->lineHeight()));
    EXPECT_EQ(font->Measure("").x, 0);
    // Doubling the size need not double the width exactly once rounded, so 1.5 times is enough.
    EXPECT_GT(Font::Default(40)->MeasureLine("Coins").x, one.x * 1.5f);
}

TEST(RenderFontTest, RendersWhiteGlyphsOnClear) {
    auto font = Font::Default(24);
    auto t = font->RenderLine("Hi \xC3\xA9");  // with a non-ASCII letter
    ASSERT_NE(t, nullptr);
    Vector2 size = font->MeasureLine("Hi \xC3\xA9");
    EXPECT_EQ(t->width(), int(size.x));
    EXPECT_EQ(t->height(), int(size.y));
    int opaque = 0, clear = 0;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            uint32_t p = t->GetPixelRGBA(x, y);
            // The low byte is alpha; partly covered edge pixels fall in neither count.
            if ((p & 0xFF) == 0xFF) {
                ++opaque;
                EXPECT_EQ(p, 0xFFFFFFFFu);
            } else if ((p & 0xFF) == 0) {
                ++clear;
            }
        }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(clear, opaque);
    // Empty text yields no texture, so a caller must test for null.
    EXPECT_EQ(font->RenderLine(""), nullptr);
}

TEST(RenderFontTest, MissingFileIsAnError) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/face.ttf", 12), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "face.ttf"));
}

}  // namespace
