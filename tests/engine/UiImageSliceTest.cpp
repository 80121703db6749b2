// 9-sliced images read back pixel by pixel: the slices of one panel meet on shared pixel edges,
// so a one-texel rim is one straight line all round, at any window size.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/TestHarness.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// A 24x24 panel sprite: a one-texel red rim around blue, rim kept by an 8-texel border.
std::shared_ptr<Sprite> RimmedPanel() {
    auto tex = Texture::Create(24, 24, Color::Blue());
    for (int i = 0; i < 24; ++i) {
        tex->SetPixel(i, 0, Color::Red());
        tex->SetPixel(i, 23, Color::Red());
        tex->SetPixel(0, i, Color::Red());
        tex->SetPixel(23, i, Color::Red());
    }
    tex->Apply();
    // The 8-texel border is wider than the rim, so each side of the rim runs through two corner
    // slices and the edge slice between them. A slice placed a pixel off would put a step in that
    // line.
    return Sprite::Create(tex, {}, {0.5f, 0.5f}, 16, {8, 8, 8, 8});
}

// Rim and centre both count as drawn, while the black background does not.
bool Drawn(Color c) { return c.r > 0.5f || c.b > 0.5f; }

// Window size in pixels; position from the centre and size of the panel in canvas units.
struct Case {
    int width, height;
    Vector2 pos, size;
};
// GoogleTest finds this by argument-dependent lookup to describe a failing case, so it must stay
// in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.size.x << "x" << c.size.y << " at (" << c.pos.x << ", " << c.pos.y << ") in " << c.width << "x" << c.height;
}

class UiImageSliceTest : public ::testing::TestWithParam<Case> {};

TEST_P(UiImageSliceTest, SlicesMeetOnStraightEdges) {
    const Case c = GetParam();
    TestHarness harness;
    auto graphics = OffscreenGraphics::Create(c.width, c.height);
    ASSERT_TRUE(graphics);
    // Declared after the harness and graphics it is built on, so it is destroyed before them.
    RenderSystem render(harness.engine(), graphics.get());
    render.SetDrawing(false);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* go = GameObject::Create("Panel", canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.pos);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(RimmedPanel());
    image->SetType(Image::Type::Sliced);
    harness.StepFrames(1);

    // Clearing to black first means that whatever Drawn() accepts comes from the panel.
    graphics->Clear(Color::Black());
    render.DrawFrame();
    auto frame = graphics->ReadPixels();
    ASSERT_TRUE(frame);

    // The outermost drawn pixel of every row and column: one value per side when the rim is straight.
    std::set<int> left, right, top, bottom;
    int rows = 0;
    for (int y = 0; y < c.height; ++y) {
        int lo = -1, hi = -1;
        for (int x = 0; x < c.width; ++x)
            if (Drawn(frame->GetPixel(x, y))) {
                if (lo < 0) lo = x;
                hi = x;
            }
        // Rows the panel does not touch are skipped, so -1 never enters the sets.
        if (lo < 0) continue;
        ++rows;
        left.insert(lo);
        right.insert(hi);
    }
    // The same scan by columns gives the top and bottom edges.
    for (int x = 0; x < c.width; ++x) {
        int lo = -1, hi = -1;
        for (int y = 0; y < c.height; ++y)
            if (Drawn(frame->GetPixel(x, y))) {
                if (lo < 0) lo = y;
                hi = y;
            }
        if (lo < 0) continue;
        top.insert(lo);
        bottom.insert(hi);
    }
    // Stops here if nothing was drawn; the empty sets would otherwise fail below with misleading
    // messages about steps.
    ASSERT_GT(rows, 0);
    // At 1920x1080 a unit is 6 px, so the centred 150-unit panel spans x 510 to 1409 and left
    // holds just 510. A slice starting one pixel late would add 511 and make the size 2.
    EXPECT_EQ(left.size(), 1u) << "left edge steps between slices";
    EXPECT_EQ(right.size(), 1u) << "right edge steps between slices";
    EXPECT_EQ(top.size(), 1u) << "top edge steps between slices";
    EXPECT_EQ(bottom.size(), 1u) << "bottom edge steps between slices";
}

// The cases mix panels that land on whole pixels with ones that do not, such as 41.7 units * 6 =
// 250.2 px.
INSTANTIATE_TEST_SUITE_P(Windows, UiImageSliceTest,
                         ::testing::Values(Case{1920, 1080, {0, 0}, {150, 124}},   // the settings window
                                           Case{1920, 1080, {0, -30}, {90, 16}},   // a button on it
                                           Case{1920, 1080, {13.3f, 7.1f}, {41.7f, 29.9f}},
                                           Case{1280, 720, {0, 0}, {150, 124}},
                                           Case{1366, 768, {-20.5f, 3.25f}, {77, 51}}),
                         [](const auto& info) {
                             // Test names must be unique, and three cases share 1920x1080, so the
                             // index is added, as in "1920x1080_0".
                             const Case& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
                                    std::to_string(info.index);
                         });

}  // namespace
