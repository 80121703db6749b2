// Scroll views: normalized position, dragging and the wheel, clamped to the content.
#include "UiTestSupport.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class UiScrollTest : public UiFixture {
protected:
    // A 100x50 view over 100x250 content anchored to the view's top.
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        view = MakeRect("Scroll View", canvas, {0, 0}, {100, 50});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = MakeRect("Content", view, {0, 0}, {100, 250});
        content = c->GetComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 250});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        Step();
    }
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScrollTest, NormalizedPositionMapsToTheContentOffset) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
    struct Case {
        float normalized;
        float anchoredY;  // 200 units hidden
    };
    for (Case c : {Case{0, 200}, Case{0.25f, 150}, Case{1, 0}, Case{-1, 200}, Case{2, 0}}) {
        SCOPED_TRACE(c.normalized);
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition().y, c.anchoredY, 0.01f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), Mathf::Clamp01(c.normalized), 0.001f);
    }
}

TEST_F(UiScrollTest, DragAndWheelMoveTheContentWithinItsLimits) {
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); });
    // Drag up by 20 units (80 px): the content follows the finger.
    Input::InjectDown(Screen({0, 0}));
    Step();
    Input::InjectMove(Screen({5, 20}));
    Step();
    Input::InjectUp(Screen({5, 20}));
    Step();
    EXPECT_NEAR(content->anchoredPosition().y, 20, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);  // horizontal is off
    EXPECT_FALSE(seen.empty());

    // Wheel down one step moves on by the sensitivity; a big drag stops at the end.
    Input::InjectMove(Screen({0, 0}));
    Input::InjectScroll({0, -1});
    Step();
    EXPECT_NEAR(content->anchoredPosition().y, 28, 0.01f);
    Input::InjectDown(Screen({0, -20}));
    Step();
    Input::InjectMove(Screen({0, 500}));
    Step();
    Input::InjectUp(Screen({0, 500}));
    Step();
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.01f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(UiScrollTest, ButtonInTheContentClicksOnATapButNotOnADrag) {
    GameObject* row = MakeRect("Row", content->gameObject(), {0, 0}, {80, 20});
    auto* rt = row->GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({0, -25});  // canvas y 0 while the content is at the top
    row->AddComponent<Image>();
    int clicks = 0;
    row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    Input::InjectDown(Screen({0, 0}));
    Step();
    Input::InjectMove(Screen({0, 10}));
    Step();
    Input::InjectUp(Screen({0, 10}));
    Step();
    EXPECT_EQ(clicks, 1);  // the scroll view took the drag
    EXPECT_NEAR(content->anchoredPosition().y, 10, 0.01f);
}

}  // namespace
