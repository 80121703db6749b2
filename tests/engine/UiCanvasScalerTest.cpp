// The canvas scaler keeps an interface laid out inside the 320 x 180 reference whole and on
// screen at every window shape, from portrait phones to ultra-wide monitors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/TestHarness.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

struct Shape {
    int width, height;
    float scale;         // screen pixels a canvas unit
    Vector2 canvasSize;  // canvas units
};

class CanvasScalerTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        harness = std::make_unique<TestHarness>();
        graphics = OffscreenGraphics::Create(GetParam().width, GetParam().height);
        render = std::make_unique<RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
        harness->StepFrames(1);  // the screen takes the target's size
    }
    void TearDown() override {
        render.reset();
        harness.reset();
    }
    // An element anchored and pivoted at `corner` of its canvas, pushed inwards by `offset`.
    RectTransform* Place(GameObject* canvas, const char* name, Vector2 corner, Vector2 offset, Vector2 size) {
        auto* rt = GameObject::Create(name, canvas->transform())->AddComponent<RectTransform>();
        rt->SetAnchors(corner, corner);
        rt->SetPivot(corner);
        rt->SetAnchoredPosition(offset);
        rt->SetSizeDelta(size);
        return rt;
    }

    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<OffscreenGraphics> graphics;
    std::unique_ptr<RenderSystem> render;
};

TEST_P(CanvasScalerTest, ReferenceLayoutStaysWholeOnScreen) {
    const Shape shape = GetParam();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();

    // A bar at the top left, a button at the top right, a window filling most of the reference
    // area in the middle and a strip along the bottom.
    RectTransform* bar = Place(canvas, "Bar", {0, 1}, {4, -4}, {80, 13});
    RectTransform* corner = Place(canvas, "Corner", {1, 1}, {-4, -4}, {20, 20});
    RectTransform* window = Place(canvas, "Window", {0.5f, 0.5f}, {0, 0}, {300, 170});
    RectTransform* strip = Place(canvas, "Strip", {0.5f, 0}, {0, 2}, {316, 16});
    harness->StepFrames(1);

    auto* root = canvas->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), shape.scale);
    EXPECT_NEAR(root->size().x, shape.canvasSize.x, 0.01f);
    EXPECT_NEAR(root->size().y, shape.canvasSize.y, 0.01f);

    const Rect screen{0, 0, float(shape.width), float(shape.height)};
    const float eps = 0.01f;
    for (RectTransform* rt : {bar, corner, window, strip}) {
        const Rect r = rt->worldRect();
        SCOPED_TRACE(rt->gameObject()->name());
        EXPECT_GE(r.xMin(), screen.xMin() - eps);
        EXPECT_GE(r.yMin(), screen.yMin() - eps);
        EXPECT_LE(r.xMax(), screen.xMax() + eps);
        EXPECT_LE(r.yMax(), screen.yMax() + eps);
        // Sizes keep their proportions: a unit is as wide as it is high.
        EXPECT_NEAR(r.width / rt->size().x, shape.scale, 1e-3f);
        EXPECT_NEAR(r.height / rt->size().y, shape.scale, 1e-3f);
    }
    // The bar and the corner button do not run into each other on the narrowest screens.
    EXPECT_LE(bar->worldRect().xMax(), corner->worldRect().xMin());
}

// 16:9 keeps 4 px a unit at 1280x720; wider screens add units at the sides, taller ones above
// and below, and the smallest window still holds the whole reference width.
INSTANTIATE_TEST_SUITE_P(WindowShapes, CanvasScalerTest,
                         ::testing::Values(Shape{1280, 720, 4, {320, 180}}, Shape{1920, 1080, 6, {320, 180}},
                                           Shape{2560, 1080, 6, {2560.0f / 6, 180}},
                                           Shape{720, 1280, 2.25f, {320, 1280 / 2.25f}},
                                           Shape{400, 1000, 1.25f, {320, 800}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(CanvasScalerModes, MatchAndShrinkFollowTheirRules) {
    CanvasScaler scaler;
    scaler.screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(720, 1280), 1280.0f / 180);
    scaler.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(2560, 1080), 6);
    scaler.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(2560, 1080), 8);
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFor(2560, 1080), std::sqrt(48.0f), 1e-4f);
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(400, 1000), 2);
    EXPECT_FLOAT_EQ(CanvasScaler{}.ScaleFor(0, 720), 1);
}

}  // namespace
