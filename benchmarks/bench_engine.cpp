// Frame cost of the engine core: component updates and running timed sequences.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"

using namespace engine;

namespace {

// Times one engine step under two loads: a level full of small components, and a crowd of endless
// coroutines. Each benchmark silences the log, builds its scene in a fresh harness, runs two
// untimed frames to get start-up work out of the way, then times steps of 1/60 s.
class Mover : public Component {
public:
    float speed = 1;
    void Update() override { transform()->SetLocalPosition(transform()->localPosition() + Vector3{speed * Time::deltaTime(), 0, 0}); }
};
class Counter : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};
class Idle : public Component {};  // no Update: costs nothing after its first frame

void BM_FrameWith1000ObjectsOf3Components(benchmark::State& state) {
    Log::SetQuiet(true);
    TestHarness h;
    auto* level = GameObject::Create("Level");
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("Fish", level->transform());
        // Speeds run from 0 to 0.06; an object at speed 0 still writes its position every frame.
        go->AddComponent<Mover>()->speed = 0.01f * static_cast<float>(i % 7);
        go->AddComponent<Counter>();
        go->AddComponent<Idle>();
    }
    h.StepFrames(2);
    for (auto _ : state) h.engine().Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 3000);
    Log::SetQuiet(false);
}
BENCHMARK(BM_FrameWith1000ObjectsOf3Components);

// Never finishes, so the number of running sequences stays constant while timing.
Coroutine Loop(float wait) {
    for (;;) {
        co_await WaitForSeconds(wait);
        co_await NextFrame();
    }
}

void BM_FrameWith10000RunningSequences(benchmark::State& state) {
    Log::SetQuiet(true);
    TestHarness h;
    struct Host : Component {};
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    Random::Seed(1);
    // Waits last about 3 to 60 steps, so wake-ups spread over many frames.
    for (int i = 0; i < 10000; ++i) host->StartCoroutine(Loop(Random::Range(0.05f, 1.0f)));
    h.StepFrames(2);
    for (auto _ : state) h.engine().Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
    Log::SetQuiet(false);
}
BENCHMARK(BM_FrameWith10000RunningSequences);

}  // namespace
