// Rich-text markup: parsing, colours, malformed tags and escaping player text.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

TEST(UiRichTextTest, ParsesColourAndBoldSpans) {
    const Color red = Color::FromBytes(255, 0, 0), green = Color::FromBytes(0, 255, 0);
    struct Case {
        const char* markup;
        std::vector<RichSpan> spans;
    };
    // A nullopt colour means that the markup set none. Tags that are accepted but have no effect,
    // such as i and size, don't split the text: "it" and "big" come back as one span. The alpha
    // byte 80 is hexadecimal, hence 128.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt, false}}},
        {"a<color=#FF0000>b</color>c", {{"a", std::nullopt, false}, {"b", red, false}, {"c", std::nullopt, false}}},
        {"<color=red>x<b>y</b></color>", {{"x", red, false}, {"y", red, true}}},
        {"<color=\"lime\">g</color>", {{"g", green, false}}},
        {"<color=#00FF0080>h</color>", {{"h", Color::FromBytes(0, 255, 0, 128), false}}},
        {"<i>it</i><size=8>big</size>", {{"itbig", std::nullopt, false}}},
        // Unknown or malformed tags show as typed.
        {"<blink>x</blink>", {{"<blink>x</blink>", std::nullopt, false}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", std::nullopt, false}}},
        {"a < b > c", {{"a < b > c", std::nullopt, false}}},
        {"x</b>y", {{"x</b>y", std::nullopt, false}}},
        {"<color=red>open", {{"open", red, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(ParseRichText(c.markup), c.spans);
    }
}

TEST(UiRichTextTest, EscapedPlayerTextShowsLiterallyAndCannotLeak) {
    const char* typed[] = {"<color=red>evil</color>", "</noparse><b>x", "<b>", "a<noparse>b", "<<>>"};
    for (const char* t : typed) {
        SCOPED_TRACE(t);
        // The escaped text sits inside a colour with plain text after it. If a typed tag took
        // effect, the span count, the literal text or the colour of " after" would change.
        const std::string markup = "<color=#00FF00>" + EscapeRichText(t) + "</color> after";
        const auto spans = ParseRichText(markup);
        // An assert, since both spans are indexed below.
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_EQ(spans[0].text, t);
        EXPECT_FALSE(spans[0].bold);
        EXPECT_EQ(spans[1].text, " after");
        EXPECT_FALSE(spans[1].color.has_value());
    }
}

TEST(UiRichTextTest, HtmlColours) {
    // The short form doubles each digit, so F stands for FF.
    EXPECT_EQ(ParseHtmlColor("#FFF"), Color::White());
    EXPECT_EQ(ParseHtmlColor("orange"), Color::FromBytes(255, 165, 0));
    EXPECT_EQ(ParseHtmlColor("RED"), Color::Red());
    // Empty text, 2 and 7 digits, non-hex letters and an unknown name each give no colour.
    for (const char* bad : {"", "#12", "#GGGGGG", "#1234567", "notacolour"}) EXPECT_FALSE(ParseHtmlColor(bad)) << bad;
}

}  // namespace
