// The fluent UI builder: placement, taps, styles, bindings and the composites, through the real
// layout and pointer routing at 1280x720 (4 px a canvas unit).
#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Gives each test a canvas to build under. At 4 px a unit the canvas is 320 by 180 units, with (0,
// 0) of Screen at its centre.
class UiBuilderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = UiNode::Canvas("Canvas", 0);
    }
    // Read it after a Step, as the tests do, so that layout has run.
    static Rect Box(const UiNode& n) { return n.rect()->worldRect(); }
    UiNode canvas;
};

TEST_F(UiBuilderTest, AnchorPivotPositionAndSizeAreSetIndependently) {
    struct Case {
        const char* name;
        Vector2 anchor, pivot, pos, size;
        Rect screen;  // x, y from the bottom-left, width, height in pixels
    };
    // The second case: 4 units right and 4 down of the top-left corner are 16 px each, and the box
    // is 13 * 4 = 52 px high, so its bottom is at 720 - 16 - 52. In the third the pivot lies 10
    // units or 40 px from the left edge, half the width, which puts the box at x 0.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {600, 340, 80, 40}},
        {"top-left corner", {0, 1}, {0, 1}, {4, -4}, {55, 13}, {16, 720 - 16 - 52, 220, 52}},
        {"anchor left, pivot centre", {0, 0.5f}, {0.5f, 0.5f}, {10, 0}, {20, 10}, {0, 340, 80, 40}},
        {"anchor right, pivot left", {1, 0}, {0, 0}, {-30, 5}, {20, 10}, {1280 - 120, 20, 80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiNode n = canvas.Child(c.name).Anchor(c.anchor).Pivot(c.pivot).Pos(c.pos.x, c.pos.y).Size(c.size.x, c.size.y);
        Step();
        const Rect r = Box(n);
        EXPECT_NEAR(r.x, c.screen.x, 0.01f);
        EXPECT_NEAR(r.y, c.screen.y, 0.01f);
        EXPECT_NEAR(r.width, c.screen.width, 0.01f);
        EXPECT_NEAR(r.height, c.screen.height, 0.01f);
        // Each call wrote its own value only.
        EXPECT_EQ(n.rect()->anchorMin(), c.anchor);
        EXPECT_EQ(n.rect()->pivot(), c.pivot);
        EXPECT_EQ(n.rect()->anchoredPosition(), c.pos);
    }
    UiNode fill = canvas.Child("fill").Fill();
    Step();
    EXPECT_NEAR(Box(fill).width, 1280, 0.01f);
    EXPECT_NEAR(Box(fill).height, 720, 0.01f);
}

TEST_F(UiBuilderTest, ImagesTakeNoTapsUnlessAskedAndButtonsRunTheirAction) {
    int clicks = 0;
    // A button under a plain image and under an image that takes taps.
    canvas.Child("Btn").Size(40, 20).Image().Button([&] { ++clicks; });
    // A later sibling lies on top, so this cover is in the way of the button as soon as it takes
    // taps.
    UiNode cover = canvas.Child("Cover").Size(40, 20).Image();
    EXPECT_FALSE(cover.Get<Image>()->raycastTarget);
    Step();
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    cover.Taps();
    Tap(Screen({0, 0}));
    // The cover has no action of its own, yet it swallows the tap instead of passing it down.
    EXPECT_EQ(clicks, 1);
    // A button without an image gets one, so it can be hit.
    int other = 0;
    canvas.Child("Bare").Pos(60, 0).Size(20, 20).Button([&] { ++other; });
    Step();
    Tap(Screen({60, 0}));
    EXPECT_EQ(other, 1);
}

TEST_F(UiBuilderTest, TextsTakeTheirNamedStyleAndAnUnknownStyleFallsBackWithAWarning) {
    UiStyles::Define("BuilderTestTitle", {9, FontStyle::Bold, Color(1, 0.5f, 0, 1), TextAnchor::UpperLeft,
                                          HorizontalWrapMode::Overflow});
    Text* title = canvas.Child("Title").Size(50, 10).Text("HELLO", "BuilderTestTitle").Get<Text>();
    EXPECT_EQ(title->text(), "HELLO");
    EXPECT_EQ(title->fontSize(), 9);
    EXPECT_EQ(title->fontStyle(), FontStyle::Bold);
    EXPECT_EQ(title->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(title->alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(title->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_FALSE(title->raycastTarget);

    LogCapture log;
    Text* plain = canvas.Child("Plain").Text("x", "NoSuchStyle").Get<Text>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchStyle"));
    EXPECT_EQ(plain->fontSize(), TextStyle{}.fontSize);
}

TEST_F(UiBuilderTest, BindStoresWhatWasBuiltInRefsAndPointers) {
    Ref<GameObject> object;
    Ref<Button> button;
    Text* label = nullptr;
    RectTransform* rect = nullptr;
    // Image, Button and Label all return the node itself, so each Bind looks on the button's
    // object, not on the label child. The type of the argument picks what is stored.
    UiNode n = canvas.Child("Btn").Size(40, 14).Image().Button().Label("OK", "x").Bind(object).Bind(button).Bind(rect);
    // Child returns the new node, so this Bind gets the text of Extra.
    n.Child("Extra").Text("more", "x").Bind(label);
    EXPECT_EQ(object.Get(), n.go());
    EXPECT_EQ(button.Get(), n.go()->GetComponent<Button>());
    EXPECT_EQ(rect, n.rect());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "more");
    EXPECT_EQ(n.go()->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "OK");
}

TEST_F(UiBuilderTest, WindowDimTakesTapsAroundItsCentredPanel) {
    int below = 0;
    // At -100 it lies outside the panel, which spans -50 to 50, but under the dim.
    canvas.Child("Below").Pos(-100, 0).Size(30, 30).Button([&] { ++below; });
    UiWindow w = UiNode::Window(canvas, "Window", {100, 60}, "", Color(0.2f, 0.4f, 0.6f, 1));
    int ok = 0;
    w.panel.Child("BtnOk").Size(20, 10).Button([&] { ++ok; });
    Step();
    EXPECT_NEAR(Box(w.root).width, 1280, 0.01f);
    EXPECT_NEAR(Box(w.panel).x, 640 - 200, 0.01f);
    EXPECT_NEAR(Box(w.panel).width, 400, 0.01f);
    Tap(Screen({-100, 0}));
    EXPECT_EQ(below, 0);
    Tap(Screen({0, 0}));
    EXPECT_EQ(ok, 1);
    // Drawn: the dim covers the whole screen, the plain panel is white.
    auto pixels = Draw();
    EXPECT_NEAR(pixels->GetPixel(10, 10).b, 0.6f, 0.01f);
    EXPECT_NEAR(pixels->GetPixel(1270, 710).g, 0.4f, 0.01f);
    // 100 px off centre is within the panel's 120 but beyond the button's 20, so the bare panel
    // shows.
    EXPECT_EQ(pixels->GetPixel(640, 360 - 100), Color::White());
}

TEST_F(UiBuilderTest, ScrollListGrowsWithItsRowsClipsThemAndScrollsByDrag) {
    UiList list = UiNode::ScrollList(canvas, "List", UiAxis::Vertical, 2);
    list.view.Size(60, 40);
    int clicked = -1;
    // Each action copies its own i; by reference all would refer to the loop variable, which is
    // gone when they run.
    for (int i = 0; i < 6; ++i)
        list.content.Child("Row" + std::to_string(i)).Size(60, 10).Button([&clicked, i] { clicked = i; });
    Step(2);
    // Six rows of 10 with 2 between: 70 units, top row at the view's top.
    EXPECT_NEAR(list.content.rect()->size().y, 70, 0.01f);
    const Rect top = list.content.go()->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(top.y + top.height, Box(list.view).y + Box(list.view).height, 0.01f);
    // Row 4 lies below the view: a tap there hits nothing of the list.
    Tap(Screen({0, -27}));
    EXPECT_EQ(clicked, -1);
    Tap(Screen({0, 15}));
    EXPECT_EQ(clicked, 0);
    // Drag up by 30 units: the content follows, clamped at its 30 hidden units.
    Input::InjectDown(Screen({0, -10}));
    // Down, move and up each get a frame of their own, so the list sees a drag.
    Step();
    // 50 units from the press and beyond the view's top at 20: the list keeps following, but 70 of
    // content less 40 of view leaves 30 to scroll.
    Input::InjectMove(Screen({0, 40}));
    Step();
    Input::InjectUp(Screen({0, 40}));
    Step();
    EXPECT_NEAR(list.content.rect()->anchoredPosition().y, 30, 0.01f);
    // 0 is the bottom of the content, fully scrolled.
    EXPECT_NEAR(list.view.Get<ScrollRect>()->verticalNormalizedPosition(), 0, 0.001f);
}

TEST_F(UiBuilderTest, ScrollGridPlacesCellsRowByRow) {
    // Three columns, so seven cells fill two rows and begin a third.
    UiList grid = UiNode::ScrollGrid(canvas, "Grid", {20, 10}, {2, 2}, 3);
    grid.view.Size(70, 30);
    // No size is set on the cells: the grid gives them its 20 by 10 units.
    for (int i = 0; i < 7; ++i) grid.content.Child("Cell" + std::to_string(i)).Image();
    Step(2);
    // Three rows of 10 with 2 between.
    EXPECT_NEAR(grid.content.rect()->size().y, 34, 0.01f);
    auto cell = [&](int i) { return Box(UiNode(grid.content.go()->transform()->GetChild(i)->gameObject())); };
    EXPECT_NEAR(cell(1).x - cell(0).x, 22 * 4, 0.01f);
    // Rows go downwards while y goes up, so the first row has the larger y.
    EXPECT_NEAR(cell(0).y - cell(3).y, 12 * 4, 0.01f);
    EXPECT_NEAR(cell(6).x, cell(0).x, 0.01f);
    EXPECT_NEAR(cell(0).width, 80, 0.01f);
}

TEST_F(UiBuilderTest, TogglesSlidersAndInputFieldsWorkAsBuilt) {
    Ref<Toggle> toggle;
    canvas.Child("Toggle").Pos(-60, 0).Size(10, 10).Image().Toggle("", false).Bind(toggle);
    Ref<Slider> slider;
    canvas.Child("Slider").Pos(0, 30).Size(100, 6).Slider("", "", "", {8, 4}).Bind(slider);
    Ref<InputField> field;
    canvas.Child("Field").Pos(0, -30).Size(80, 12).Image().InputField("Your name", "x", 5).Bind(field);
    Step();
    // Stops here if one was not bound, since all three are read through below.
    ASSERT_TRUE(toggle && slider && field);

    EXPECT_FALSE(toggle->isOn());
    Tap(Screen({-60, 0}));
    EXPECT_TRUE(toggle->isOn());

    // Pressing three quarters along the track sets the value.
    Input::InjectDown(Screen({25, 30}));
    Step();
    Input::InjectUp(Screen({25, 30}));
    Step();
    // The track spans -50 to 50, so x 25 is 75 of its 100 units.
    EXPECT_NEAR(slider->value(), 0.75f, 0.02f);

    EXPECT_EQ(field->placeholder->gameObject()->name(), "Placeholder");
    Tap(Screen({0, -30}));
    EXPECT_TRUE(field->isFocused());
    // Typed text goes to the focused field, so the tap comes first. The limit of 5 keeps Nemo and
    // the space and drops the rest.
    Input::InjectText("Nemo the fish");
    Step();
    EXPECT_EQ(field->text(), "Nemo ");
    EXPECT_EQ(field->textComponent->text(), "Nemo ");
}

TEST_F(UiBuilderTest, FilledImagesIconsAndNamedPanelsAreBuiltInOneCallEach) {
    UiNode bar = canvas.Child("Bar").Size(40, 10).Image().Filled(Image::FillMethod::Horizontal, 0.5f);
    UiNode button = canvas.Child("Btn").Pos(60, 0).Size(20, 20).Image().Button().Icon("", 12);
    UiWindow w = UiNode::Window(canvas, "Window", {30, 20}, "", Color(0, 0, 0, 0), "MainPanel");
    // The window would lie over the bar in the middle of the screen, so it is hidden for the
    // drawing.
    w.root.Active(false);
    auto frame = Draw();
    // Only the left half of the bar (screen x 560..720, y 340..380) is drawn.
    const int row = 720 - 360;
    // The shift drops the alpha byte and leaves red, green and blue. 600 is in the left half, 560
    // to 640; 700 is in the right one, where the black behind shows.
    EXPECT_EQ(frame->GetPixelRGBA(600, row) >> 8, 0xFFFFFFu);
    EXPECT_EQ(frame->GetPixelRGBA(700, row) >> 8, 0x000000u);
    ASSERT_EQ(button.go()->transform()->childCount(), 1u);
    const Rect icon = UiNode(button.go()->transform()->GetChild(0)->gameObject()).rect()->worldRect();
    EXPECT_NEAR(icon.width, 48, 0.01f);
    EXPECT_NEAR(icon.center().x, Screen({60, 0}).x, 0.01f);
    EXPECT_EQ(w.panel.go()->name(), "MainPanel");
    EXPECT_EQ(w.panel.go()->transform()->parent(), w.root.go()->transform());
    (void)bar;
}

// What players type shows as they typed it: markup in a name is not applied.
TEST_F(UiBuilderTest, TypedTextAndPlainTextsShowMarkupAsTyped) {
    const std::string markup = "<b>Al</b>";
    Text* rich = canvas.Child("Rich").Size(80, 10).Text(markup, "x").Get<Text>();
    // The same style and text as Rich, so the widths differ by the markup alone.
    Text* plain = canvas.Child("Plain").Pos(0, 20).Size(80, 10).Text(markup, "x").Plain().Get<Text>();
    Ref<InputField> field;
    canvas.Child("Field").Pos(0, -30).Size(80, 12).Image().InputField("", "x", 20).Bind(field);
    Step();
    Tap(Screen({0, -30}));
    Input::InjectText(markup);
    Step();
    ASSERT_EQ(field->textComponent->text(), markup);
    // Read as markup, only the two letters take room; shown as typed, all nine characters do.
    EXPECT_GT(plain->preferredWidth(), 3 * rich->preferredWidth());
    EXPECT_NEAR(field->textComponent->preferredWidth(), plain->preferredWidth(), 0.01f);
}

}  // namespace
