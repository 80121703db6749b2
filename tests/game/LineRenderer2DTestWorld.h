#pragma once
// A headless engine drawing into a 400 x 200 offscreen frame through a camera at the origin with
// orthographic size 1: 100 pixels a world unit both ways, so the line quads' margins are
// thickness / 100 and world points map to pixels simply.

#include <cmath>
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "game/LineRenderer2D/LineRenderer2D.h"
#include "game/LineRenderer2D/LineSpriteRenderer.h"
#include "game/LineRenderer2D/MultiLineRenderer2D.h"

struct LineTestWorld {
    engine::TestHarness harness;
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;

    explicit LineTestWorld(int width = 400, int height = 200, float orthographicSize = 1) {
        graphics = engine::OffscreenGraphics::Create(width, height);
        render = std::make_unique<engine::RenderSystem>(harness.engine(), graphics.get());
        render->SetDrawing(false);
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(orthographicSize);
        camera->SetBackgroundColor(engine::Color::Black());
    }

    // The white one-unit square pivoted at its top-left corner that line quads use.
    static std::shared_ptr<engine::Sprite> UnitQuad(std::shared_ptr<engine::Texture> texture = nullptr) {
        if (!texture) texture = engine::Texture::Create(16, 16, engine::Color::White());
        return engine::Sprite::Create(texture, {}, {0, 1}, 16);
    }

    // A quad object with a line renderer of `shader` and the line component T wired to it.
    template <class T>
    T* AddLine(LineShader shader, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create("Line", parent);
        auto* renderer = go->AddComponent<LineSpriteRenderer>();
        renderer->SetSprite(UnitQuad());
        renderer->SetSharedMaterial(LineMaterial::Create(shader));
        T* line = go->AddComponent<T>();
        line->m_Renderer = renderer;
        line->m_camera = camera;
        return line;
    }

    // Steps one frame (starts, late updates) and draws it.
    std::shared_ptr<engine::Texture> Frame() {
        harness.StepFrames(1);
        render->DrawFrame();
        return graphics->ReadPixels();
    }

    // The pixel under a world point.
    engine::Color At(const engine::Texture& frame, engine::Vector2 world) const {
        const engine::Vector2 d = camera->projection().WorldToDevice({world.x, world.y, 0});
        return frame.GetPixel(int(std::floor(d.x)), int(std::floor(d.y)));
    }
};

inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Restores the screen size a test changes by hand.
struct ScreenSizeGuard {
    int width = engine::Screen::width(), height = engine::Screen::height();
    ~ScreenSizeGuard() { engine::Screen::SetSize(width, height); }
};
