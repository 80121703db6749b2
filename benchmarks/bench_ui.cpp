// A canvas of 500 elements (rows of a vertical list, each a 9-slice panel, a filled bar and a
// label): one layout pass, and layout plus drawing into a 1280x720 offscreen target.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// The scene both benchmarks share. The members are initialised in the order they are declared, and
// the render system needs the engine and the target, so it must stay last.
struct UiScene {
    TestHarness harness;
    std::unique_ptr<OffscreenGraphics> graphics = OffscreenGraphics::Create(1280, 720);
    RenderSystem render{harness.engine(), graphics.get()};

    UiScene() {
        // Keeps the stepped frame below from drawing through the render system; the drawing
        // benchmark calls the canvases' drawing itself.
        render.SetDrawing(false);
        auto tex = Texture::Create(12, 12, Color(0.2f, 0.5f, 0.6f, 1));
        // A border of 3 on each side of the 12 by 12 texture leaves a 6 by 6 centre for the
        // 9-slice to stretch.
        auto panel = Sprite::Create(tex, {}, {0.5f, 0.5f}, 16, {3, 3, 3, 3});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* list = GameObject::Create("List", canvas->transform());
        auto* rt = list->AddComponent<RectTransform>();
        rt->Stretch();
        auto* v = list->AddComponent<VerticalLayoutGroup>();
        v->spacing = 1;
        // The list sets the width of its rows, which is why each row gives 0 for its width and
        // only a height of 1.4.
        v->childControlWidth = v->childForceExpandWidth = true;
        // 125 rows x (row panel + bar + label + bar fill) = 500 elements.
        for (int i = 0; i < 125; ++i) {
            GameObject* row = GameObject::Create("Row", list->transform());
            row->AddComponent<RectTransform>()->SetSizeDelta({0, 1.4f});
            auto* img = row->AddComponent<Image>();
            img->SetSprite(panel);
            img->SetType(Image::Type::Sliced);
            GameObject* bar = GameObject::Create("Bar", row->transform());
            bar->AddComponent<RectTransform>()->SetSizeDelta({60, 1});
            auto* fill = bar->AddComponent<Image>();
            fill->SetType(Image::Type::Filled);
            // Fill runs from 0 to 0.9 and repeats every ten rows: row 7 is filled to 0.7, row 10
            // is empty again.
            fill->SetFillAmount(float(i % 10) / 10);
            GameObject* label = GameObject::Create("Label", row->transform());
            label->AddComponent<RectTransform>()->SetSizeDelta({100, 1.4f});
            label->AddComponent<Text>()->SetText("Row " + std::to_string(i) + " <color=red>tagged</color>");
            GameObject* icon = GameObject::Create("Icon", row->transform());
            icon->AddComponent<RectTransform>()->SetSizeDelta({1, 1});
            icon->AddComponent<Image>()->SetColor(Color::Yellow());
        }
        // One frame runs before any timing, so first-time work stays out of the loops.
        harness.StepFrames(1);
    }
};

// Nothing changes between iterations, so this is the cost of a pass over a tree that is already
// laid out.
void BM_UiLayout500(benchmark::State& state) {
    Log::SetQuiet(true);
    UiScene scene;
    for (auto _ : state) {
        UiSystem::UpdateLayout();
        benchmark::ClobberMemory();
    }
    // 125 rows of four objects (row, bar, label, icon); the canvas and the list are not counted.
    state.SetItemsProcessed(state.iterations() * 500);
}

void BM_UiLayoutAndDraw500(benchmark::State& state) {
    Log::SetQuiet(true);
    UiScene scene;
    for (auto _ : state) {
        // The clear lies inside the timed loop, so its cost is part of the result.
        scene.graphics->Clear(Color::Black());
        UiSystem::DrawCanvases(*scene.graphics);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

}  // namespace

BENCHMARK(BM_UiLayout500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiLayoutAndDraw500)->Unit(benchmark::kMicrosecond);
