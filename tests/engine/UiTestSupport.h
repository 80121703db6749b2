#pragma once
// A headless engine with an offscreen 1280x720 target; trees are built with the UI builder.
// The canvas scaler's reference is 320x180, so one canvas unit is 4 screen pixels and a
// centred element at anchored position (x, y) sits at screen (640 + 4x, 360 + 4y).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"
#include "tests/support/Tap.h"

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        harness = std::make_unique<TestHarness>();
        graphics = OffscreenGraphics::Create(1280, 720);
        render = std::make_unique<RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
    }
    void TearDown() override {
        render.reset();
        harness.reset();
        Input::Reset();
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        return UiNode::Canvas(name, order).go();
    }
    // An element centred on its parent at `pos` with `size` (canvas units).
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        return UiNode(parent).Child(name).Pos(pos.x, pos.y).Size(size.x, size.y).go();
    }
    template <class T>
    T* Make(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size)->AddComponent<T>();
    }
    static Vector2 Screen(Vector2 canvasPos) { return {640 + 4 * canvasPos.x, 360 + 4 * canvasPos.y}; }

    void Step(int frames = 1) { harness->StepFrames(frames); }
    // Press and release at a point, one frame each.
    void Tap(Vector2 screen) { testsupport::TapAt(*harness, screen); }
    std::shared_ptr<Texture> Draw() {
        graphics->Clear(Color::Black());
        render->DrawFrame();
        return graphics->ReadPixels();
    }

    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<OffscreenGraphics> graphics;
    std::unique_ptr<RenderSystem> render;
};

}  // namespace uitest
