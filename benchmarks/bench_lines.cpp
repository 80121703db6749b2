// Cost of a line quad's frame: a fishing line of 80 points (sent and painted), and a long
// diagonal segment, drawn at 1920 x 1080 into an offscreen frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "game/LineRenderer2D/LineRenderer2D.h"
#include "game/LineRenderer2D/MultiLineRenderer2D.h"

using namespace engine;

namespace {

// Times a whole frame, update plus draw, for an animated polyline, a fixed segment and no line at
// all. Each benchmark builds its own Scene, which holds the harness, the offscreen target, the
// render system and a main camera, and Add hangs a line object on that camera. The timed loops
// then step one frame and draw it, so the empty run shows what the other two spend on anything but
// the line.
struct Scene {
    TestHarness harness;
    std::unique_ptr<OffscreenGraphics> graphics = OffscreenGraphics::Create(1920, 1080);
    // Built from the two members above, so it must stay declared after them; it is also destroyed
    // before them.
    RenderSystem render{harness.engine(), graphics.get()};
    Camera* camera = nullptr;

    Scene() {
        render.SetDrawing(false);
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(3.6875f);
    }
    // T must have m_Renderer and m_camera, and the shader must suit it: Polyline goes with
    // MultiLineRenderer2D, Segment with LineRenderer2D.
    template <class T>
    T* Add(LineShader shader) {
        auto* go = GameObject::Create("Line");
        auto* r = go->AddComponent<LineSpriteRenderer>();
        r->SetSprite(Sprite::Create(Texture::Create(16, 16, Color::White()), {}, {0, 1}, 16));
        r->SetSharedMaterial(LineMaterial::Create(shader));
        T* line = go->AddComponent<T>();
        line->m_Renderer = r;
        line->m_camera = camera;
        return line;
    }
};

void BM_FishingLineFrame(benchmark::State& state) {
    Scene scene;
    auto* line = scene.Add<MultiLineRenderer2D>(LineShader::Polyline);
    line->m_AutoApplyPositionChanges = true;
    line->Points.resize(80);
    float phase = 0;
    for (auto _ : state) {
        // The shift gives the points new places each frame, so no two successive frames carry the
        // same line.
        phase += 0.05f;
        for (int i = 0; i < 80; ++i) {
            // Dividing by 79, not 80, makes the last of the 80 points land on t = 1.
            const float t = float(i) / 79;
            // The trailing factor t pins the first point at (-5, 3) and lets the sway grow along
            // the line; at t = 1, x is 3 and y swings about -2 by up to 1.5.
            line->Points[size_t(i)] = {-5 + 8 * t, 3 - 5 * t - 1.5f * std::sin(t * 3.14159f + phase) * t};
        }
        scene.harness.StepFrames(1);
        scene.render.DrawFrame();
    }
}
BENCHMARK(BM_FishingLineFrame)->Unit(benchmark::kMillisecond);

void BM_LongSegmentFrame(benchmark::State& state) {
    Scene scene;
    auto* line = scene.Add<LineRenderer2D>(LineShader::Segment);
    // The ends are set once, so unlike the fishing line nothing moves between frames.
    line->PointA = {-6, 3.5f};
    line->PointB = {6, -3.5f};
    line->m_AutoApplyPositionChanges = true;
    for (auto _ : state) {
        scene.harness.StepFrames(1);
        scene.render.DrawFrame();
    }
}
BENCHMARK(BM_LongSegmentFrame)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.harness.StepFrames(1);
        scene.render.DrawFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
