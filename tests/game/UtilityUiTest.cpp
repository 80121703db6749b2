// UI helpers through the real UI kit, headless: a 1280x720 target with a 320x180 reference
// canvas, so one canvas unit is 4 screen pixels and the centre is (640, 360).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

using namespace engine;

class UtilityUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        harness = std::make_unique<TestHarness>();
        graphics = OffscreenGraphics::Create(1280, 720);
        render = std::make_unique<RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override {
        render.reset();
        harness.reset();
        Input::Reset();
    }
    // A centred element at `pos` with `size`, in canvas units.
    GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        go->AddComponent<Image>();
        return go;
    }
    void MoveMouseTo(Vector2 canvasPos) {
        Input::InjectMove({640 + 4 * canvasPos.x, 360 + 4 * canvasPos.y});
        harness->StepFrames(1);
    }

    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<OffscreenGraphics> graphics;
    std::unique_ptr<RenderSystem> render;
    GameObject* canvas = nullptr;
};

TEST_F(UtilityUiTest, SetRectTransformPinsAnchorsAndPivotToOnePoint) {
    GameObject* go = MakeImage("Panel", canvas, {0, 0}, {40, 20});
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-20, -10});  // stretched: 300 x 170
    go->transform()->SetLocalPosition({33, 44, 5});

    Utility::SetRectTransform(*rt, {1, 0}, {-12, 8});
    EXPECT_EQ(rt->anchorMin(), Vector2(1, 0));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 0));
    EXPECT_EQ(rt->pivot(), Vector2(1, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-12, 8));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().z, 0);  // the local position was cleared first
    // Bottom-right corner of the canvas (160, -90 from its centre), then the offset.
    harness->StepFrames(1);  // the scaler sizes the canvas
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 160 - 12);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -90 + 8);
}

TEST_F(UtilityUiTest, PointerOverOnlyTheEditorControls) {
    struct Case {
        const char* name;
        bool counts;
    };
    const Case cases[] = {{"ColorButton", true},        {"CrossIcon", true},         {"TickIcon", true},
                          {"SortOrderUpButton", true},  {"SortOrderDownButton", true}, {"PlayButton", false},
                          {"crossicon", false},         {"CrossIcon (1)", false}};
    float x = -140;
    for (const Case& c : cases) {
        MakeImage(c.name, canvas, {x, 0}, {20, 20});
        MoveMouseTo({x, 0});
        EXPECT_EQ(Utility::IsPointerOverUIObject(), c.counts) << c.name;
        x += 35;
    }
    MoveMouseTo({0, 80});  // empty canvas
    EXPECT_FALSE(Utility::IsPointerOverUIObject());
}

TEST_F(UtilityUiTest, PointerOverAControlUnderOtherUiOrWithoutRaycasts) {
    GameObject* cross = MakeImage("CrossIcon", canvas, {0, 0}, {20, 20});
    // A child drawn over it: every hit counts, not just the topmost.
    MakeImage("Label", cross, {0, 0}, {20, 20});
    MoveMouseTo({0, 0});
    EXPECT_TRUE(Utility::IsPointerOverUIObject());

    // A control whose graphic takes no pointer hits is not under the pointer.
    cross->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(Utility::IsPointerOverUIObject());
    cross->GetComponent<Image>()->raycastTarget = true;
    EXPECT_TRUE(Utility::IsPointerOverUIObject());

    // Nor is one on a canvas that takes no taps.
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_FALSE(Utility::IsPointerOverUIObject());
}

}  // namespace
