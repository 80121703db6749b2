// Canvas drawing read back from an offscreen target: images (simple, 9-slice, filled), rich
// text colours, canvas order, canvas-group alpha and masks.
#include <functional>

#include "UiTestSupport.h"

using namespace engine;
using uitest::UiFixture;

namespace {

uint32_t Rgb(const Texture& t, int x, int y) { return t.GetPixelRGBA(x, y) >> 8; }  // 0xRRGGBB

// Pixels in a device rectangle that satisfy `pred`.
int Count(const Texture& t, RectInt r, const std::function<bool(Color)>& pred) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += pred(t.GetPixel(x, y)) ? 1 : 0;
    return n;
}
bool IsRed(Color c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
bool IsWhite(Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }

using UiDrawTest = UiFixture;

TEST_F(UiDrawTest, ColourTagDrawsItsSpanInThatColour) {
    GameObject* canvas = MakeCanvas();
    // 20 units = 80 px glyphs; the box starts at screen x 40 (canvas x -150).
    Text* text = Make<Text>("Label", canvas, {0, 0}, {300, 40});
    text->SetFontSize(20);
    text->SetText("<color=#FF0000>MMMM</color>MMMM");
    auto frame = Draw();
    // The red span comes first, the plain (white) one after it.
    const float redWidth = text->LayoutAt(80, -1).lines[0].segments[0].width;
    const int split = 40 + int(redWidth);
    const RectInt left{40, 280, split - 40, 160}, right{split, 280, int(redWidth), 160};
    EXPECT_GT(Count(*frame, left, IsRed), 500);
    EXPECT_EQ(Count(*frame, left, IsWhite), 0);
    EXPECT_GT(Count(*frame, right, IsWhite), 500);
    EXPECT_EQ(Count(*frame, right, IsRed), 0);
}

TEST_F(UiDrawTest, ImagesSimpleSlicedAndFilled) {
    GameObject* canvas = MakeCanvas();
    // 8x8 sprite: a 2-pixel red border around a blue centre, border (2,2,2,2).
    auto tex = Texture::Create(8, 8, Color::Red());
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) tex->SetPixel(x, y, Color::Blue());
    auto sliced = Sprite::Create(tex, {}, {0.5f, 0.5f}, 16, {2, 2, 2, 2});

    // 40x20 units at the centre: screen x 560..720, device y 320..400.
    Image* panel = Make<Image>("Panel", canvas, {0, 0}, {40, 20});
    panel->SetSprite(sliced);
    panel->SetType(Image::Type::Sliced);
    auto f = Draw();
    EXPECT_EQ(Rgb(*f, 563, 360), 0xFF0000u);  // left border keeps 2 units = 8 px
    EXPECT_EQ(Rgb(*f, 570, 360), 0x0000FFu);  // stretched centre
    EXPECT_EQ(Rgb(*f, 640, 323), 0xFF0000u);  // top border
    EXPECT_EQ(Rgb(*f, 640, 330), 0x0000FFu);

    panel->SetType(Image::Type::Simple);  // stretched: the border is 2/8 of the width = 40 px
    f = Draw();
    EXPECT_EQ(Rgb(*f, 590, 360), 0xFF0000u);
    EXPECT_EQ(Rgb(*f, 610, 360), 0x0000FFu);

    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        Vector2 inside, outside;  // device pixels
    };
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, {600, 360}, {620, 360}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, {700, 360}, {660, 360}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, {640, 395}, {640, 370}},
        {"radial from the top, clockwise", Image::FillMethod::Radial360, 2, {660, 330}, {620, 330}},
    };
    panel->SetSprite(nullptr);
    panel->SetType(Image::Type::Filled);
    panel->SetFillAmount(0.3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->SetFillMethod(c.method);
        panel->SetFillOrigin(c.origin);
        f = Draw();
        EXPECT_EQ(Rgb(*f, int(c.inside.x), int(c.inside.y)), 0xFFFFFFu);
        EXPECT_EQ(Rgb(*f, int(c.outside.x), int(c.outside.y)), 0x000000u);
    }
}

TEST_F(UiDrawTest, SortOrderSiblingsGroupsAndMasks) {
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", 0);
    Make<Image>("Green", top, {0, 0}, {20, 20})->SetColor(Color::Green());
    Make<Image>("Red", bottom, {0, 0}, {40, 40})->SetColor(Color::Red());
    auto f = Draw();
    EXPECT_EQ(Rgb(*f, 640, 360), 0x00FF00u);  // the higher sort order draws over
    EXPECT_EQ(Rgb(*f, 640 + 60, 360), 0xFF0000u);

    // Half alpha from a group over black.
    top->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    f = Draw();
    const Color c = f->GetPixel(640, 360);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);

    // A mask clips its children to its rect, for drawing and for hits.
    GameObject* mask = MakeRect("Mask", bottom, {-50, 0}, {10, 10});
    mask->AddComponent<RectMask2D>();
    Make<Image>("Wide", mask, {0, 0}, {30, 5})->SetColor(Color::Blue());
    f = Draw();
    EXPECT_EQ(Rgb(*f, 440, 360), 0x0000FFu);       // inside the mask (x 420..460)
    EXPECT_EQ(Rgb(*f, 470, 360), 0x000000u);       // the child reaches here, the mask does not
    EXPECT_EQ(UiSystem::Raycast({470, 360}), nullptr);
    EXPECT_NE(UiSystem::Raycast({440, 360}), nullptr);
}

TEST_F(UiDrawTest, RawImageRepeatsItsTexture) {
    GameObject* canvas = MakeCanvas();
    auto tex = Texture::Create(2, 1, Color::Red());
    tex->SetPixel(1, 0, Color::Blue());
    RawImage* raw = Make<RawImage>("Back", canvas, {0, 0}, {40, 10});  // x 560..720
    raw->SetTexture(tex);
    raw->SetUvRect({0.5f, 0, 2, 1});  // blue half, red, blue, red half
    auto f = Draw();
    EXPECT_EQ(Rgb(*f, 570, 360), 0x0000FFu);
    EXPECT_EQ(Rgb(*f, 610, 360), 0xFF0000u);
    EXPECT_EQ(Rgb(*f, 650, 360), 0x0000FFu);
    EXPECT_EQ(Rgb(*f, 710, 360), 0xFF0000u);
}

}  // namespace
