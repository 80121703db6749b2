// Drawing 1,000 sprites into a 1280x720 offscreen target, sorted and culled as a frame does.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawList.h"

using namespace engine;

namespace {

// Measures drawing many small sprites by two routes: straight from a SpriteDrawList, upright or
// rotated, and through the render system from scene objects. Sprites are set up once before the
// loop, so the timing covers drawing alone. Both routes take the sprite count from the benchmark's
// argument and use the same four frames, flips and sorting orders, with a fixed seed that repeats
// the layout on every run.
void DrawSprites(benchmark::State& state, bool rotated) {
    auto g = OffscreenGraphics::Create(1280, 720);
    Projection cam;
    cam.size = 3.6875f;
    auto tex = Texture::Create(64, 16, Color(1, 0.5f, 0.2f, 1));
    std::vector<std::shared_ptr<Sprite>> frames;
    // Four 16-pixel cells side by side on one 64-pixel texture; the last starts at 48 and ends
    // exactly at the edge.
    for (int i = 0; i < 4; ++i) frames.push_back(Sprite::Create(tex, {float(i * 16), 0, 16, 16}));
    Random::Seed(7);
    SpriteDrawList list;
    const Rect view = cam.worldView();
    for (int i = 0; i < state.range(0); ++i) {
        SpriteDraw d;
        // The draw holds a bare pointer, so frames must keep the sprites alive for as long as the
        // list is drawn.
        d.sprite = frames[size_t(i % 4)].get();
        Vector2 at{Random::Range(view.x, view.xMax()), Random::Range(view.y, view.yMax())};
        // An upright sprite takes no random number for its angle, so from the second sprite on the
        // two variants have different positions despite the equal seed.
        d.world = Affine2D::TRS(at, rotated ? Random::Range(0.0f, 360.0f) : 0, {1, 1});
        d.depth = Random::Range(0.5f, 1.0f);
        d.flipX = i % 2 == 0;
        // Frame, flip and order together repeat every 12 sprites; sprite 4, for example, has frame
        // 0, is flipped and has order 1.
        d.order = i % 3;
        list.Add(d);
    }
    for (auto _ : state) {
        // The clear is part of the measured time, once per iteration.
        g->Clear(Color(0.1f, 0.3f, 0.5f, 1));
        list.Draw(*g, cam);
        benchmark::ClobberMemory();
    }
    // Reports sprites per second: 50 iterations of 1,000 sprites count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawSpritesOffscreen(benchmark::State& state) { DrawSprites(state, false); }
void BM_DrawRotatedSpritesOffscreen(benchmark::State& state) { DrawSprites(state, true); }

// The same through the scene: 1,000 objects with sprite renderers, collected, sorted and drawn
// by the render system as a frame does.
void BM_DrawSceneOffscreen(benchmark::State& state) {
    Log::SetQuiet(true);
    TestHarness harness;
    auto g = OffscreenGraphics::Create(1280, 720);
    // Takes a bare pointer to the target, which is declared earlier and so outlives it.
    RenderSystem render(harness.engine(), g.get());
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    camObject->AddComponent<Camera>()->SetOrthographicSize(3.6875f);
    auto tex = Texture::Create(64, 16, Color(1, 0.5f, 0.2f, 1));
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(Sprite::Create(tex, {float(i * 16), 0, 16, 16}));
    Random::Seed(7);
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Fish");
        go->transform()->SetPosition({Random::Range(-6.5f, 6.5f), Random::Range(-3.6f, 3.6f), Random::Range(0.5f, 1.0f)});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(frames[size_t(i % 4)]);
        r->SetFlipX(i % 2 == 0);
        r->SetSortingOrder(i % 3);
    }
    for (auto _ : state) {
        // No frame is stepped here, so the objects stay where they were placed and only the
        // drawing is timed.
        render.DrawFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The argument arrives as state.range(0), the number of sprites.
BENCHMARK(BM_DrawSceneOffscreen)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSpritesOffscreen)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRotatedSpritesOffscreen)->Arg(1000)->Unit(benchmark::kMillisecond);
