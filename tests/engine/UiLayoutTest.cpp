// Rect transforms, layout groups, size fitters and the dimensions-changed callback.
#include "UiTestSupport.h"

using namespace engine;
using uitest::UiFixture;

namespace {

using UiLayoutTest = UiFixture;

class SizeWatcher : public Component, public IRectDimensionsHandler {
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(UiLayoutTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeRect("Parent", canvas, {0, 0}, {200, 100});
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect world;  // screen pixels: parent spans x 240..1040, y 160..560
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {600, 340, 80, 40}},
        {"lower-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 10}, {260, 180, 80, 40}},
        {"stretched with a 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {280, 200, 720, 320}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -2}, {0, 20}, {240, 472, 800, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = MakeRect(c.name, parent, {0, 0}, {0, 0})->GetComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        const Rect w = rt->worldRect();
        EXPECT_NEAR(w.x, c.world.x, 0.01f);
        EXPECT_NEAR(w.y, c.world.y, 0.01f);
        EXPECT_NEAR(w.width, c.world.width, 0.01f);
        EXPECT_NEAR(w.height, c.world.height, 0.01f);
    }

    // Offsets, and moving the Transform by hand moves the anchored position.
    auto* rt = MakeRect("Window", parent, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    rt->Stretch();
    EXPECT_EQ(rt->size(), (Vector2{200, 100}));
    rt->SetOffsetMin({10, 5});
    rt->SetOffsetMax({-10, 0});
    EXPECT_EQ(rt->size(), (Vector2{180, 95}));
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 5}));
    Vector3 p = rt->transform()->localPosition();
    rt->transform()->SetLocalPosition({p.x + 3, p.y, p.z});
    EXPECT_NEAR(rt->anchoredPosition().x, 3, 0.001f);
    EXPECT_EQ(rt->offsetMin(), (Vector2{13, 5}));
}

TEST_F(UiLayoutTest, DimensionsChangedWhenTheParentResizes) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeRect("Parent", canvas, {0, 0}, {100, 100});
    GameObject* child = MakeRect("Child", parent, {0, 0}, {0, 0});
    child->GetComponent<RectTransform>()->Stretch();
    auto* watcher = child->AddComponent<SizeWatcher>();
    Step(2);
    EXPECT_EQ(watcher->changes, 0);
    parent->GetComponent<RectTransform>()->SetSizeDelta({120, 100});
    Step();
    EXPECT_EQ(watcher->changes, 1);
    Step();
    EXPECT_EQ(watcher->changes, 1);
    // A new screen size resizes the root canvas and what stretches with it.
    parent->GetComponent<RectTransform>()->Stretch();
    Step();
    graphics = OffscreenGraphics::Create(640, 720);
    render->SetGraphics(graphics.get());
    const int before = watcher->changes;
    Step();
    EXPECT_EQ(watcher->changes, before + 1);
    // The canvas keeps the whole reference width and grows in height: 320 x 360 units.
    EXPECT_NEAR(child->GetComponent<RectTransform>()->size().x, 320, 0.01f);
    EXPECT_NEAR(child->GetComponent<RectTransform>()->size().y, 360, 0.01f);
}

TEST_F(UiLayoutTest, VerticalAndHorizontalGroupsPlaceChildren) {
    GameObject* canvas = MakeCanvas();
    GameObject* list = MakeRect("List", canvas, {0, 0}, {100, 100});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {2, 2, 4, 4};
    v->spacing = 3;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    std::vector<RectTransform*> rows;
    for (float h : {10.0f, 20.0f, 5.0f}) rows.push_back(MakeRect("Row", list, {0, 0}, {30, h})->GetComponent<RectTransform>());
    rows[1]->gameObject()->SetActive(false);  // inactive children take no room
    Step();
    // Rows from the top: y measured down from the list's top edge (list top = canvas y 50).
    auto top = [](RectTransform* rt) { return 50 - (rt->rect().yMax() + rt->transform()->localPosition().y); };
    EXPECT_NEAR(top(rows[0]), 4, 0.01f);
    EXPECT_NEAR(top(rows[2]), 4 + 10 + 3, 0.01f);
    EXPECT_NEAR(rows[0]->size().x, 96, 0.01f);  // width controlled and expanded: 100 - padding
    EXPECT_NEAR(rows[2]->size().y, 5, 0.01f);   // height left alone

    // Horizontal, centred, sizes not controlled: the row of children sits in the middle.
    GameObject* bar = MakeRect("Bar", canvas, {0, 0}, {100, 20});
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* a = MakeRect("A", bar, {0, 0}, {20, 10})->GetComponent<RectTransform>();
    auto* b = MakeRect("B", bar, {0, 0}, {30, 10})->GetComponent<RectTransform>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar->GetComponent<RectTransform>());
    EXPECT_NEAR(a->transform()->localPosition().x, -30 + 10, 0.01f);  // spans -30..-10
    EXPECT_NEAR(b->transform()->localPosition().x, 0 + 15, 0.01f);    // spans 0..30
    EXPECT_NEAR(a->transform()->localPosition().y, 0, 0.01f);
}

TEST_F(UiLayoutTest, GridWithFixedColumnsAndAFitterAroundIt) {
    GameObject* canvas = MakeCanvas();
    GameObject* grid = MakeRect("Grid", canvas, {0, 0}, {100, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {20, 10};
    g->spacing = {2, 4};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", grid, {0, 0}, {1, 1})->GetComponent<RectTransform>());
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->GetComponent<RectTransform>());
    const auto* rt = grid->GetComponent<RectTransform>();
    EXPECT_EQ(rt->size(), (Vector2{3 * 20 + 2 * 2, 2 * 10 + 4}));
    // Cell 4 is the second of row two: x 22..42 from the left, y 14..24 from the top.
    const Rect r = rt->rect();
    const Vector3 p = cells[4]->transform()->localPosition();
    EXPECT_NEAR(p.x - r.x, 22 + 10, 0.01f);
    EXPECT_NEAR(r.yMax() - p.y, 14 + 5, 0.01f);
    EXPECT_EQ(cells[4]->size(), (Vector2{20, 10}));
}

TEST_F(UiLayoutTest, TextPreferredSizeAndFitter) {
    GameObject* canvas = MakeCanvas();
    Text* text = Make<Text>("Price", canvas, {0, 0}, {40, 10});
    text->SetText("short");
    const float oneLine = text->preferredHeight();
    EXPECT_GT(oneLine, 0);
    text->SetText("one two three four five six");
    EXPECT_GT(text->preferredWidth(), 40);  // unwrapped
    auto* fit = text->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(text->rectTransform());
    // Wrapped at 40 units the text needs several lines; the fitter grows the rect to them.
    EXPECT_GE(text->preferredHeight(), oneLine * 2 - 0.01f);
    EXPECT_NEAR(text->rectTransform()->size().y, text->preferredHeight(), 0.01f);
    text->SetText("short");
    EXPECT_NEAR(text->preferredHeight(), oneLine, 0.01f);  // current at once after SetText
}

}  // namespace
