#pragma once
// A headless engine with an offscreen 1280x720 target and helpers that build UI trees.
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
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        return go;
    }
    // An element centred on its parent at `pos` with `size` (canvas units).
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    template <class T>
    T* Make(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size)->AddComponent<T>();
    }
    static Vector2 Screen(Vector2 canvasPos) { return {640 + 4 * canvasPos.x, 360 + 4 * canvasPos.y}; }

    void Step(int frames = 1) { harness->StepFrames(frames); }
    // Press at a point, optionally move, then release; one frame each.
    void Tap(Vector2 screen) {
        Input::InjectDown(screen);
        Step();
        Input::InjectUp(screen);
        Step();
    }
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
