// Cost of stepping the tween manager with many tweens running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void BM_StepTenThousandTweens(benchmark::State& state) {
    // Both benchmarks share the default manager, so tweens left from an earlier run would add to
    // the measured load.
    TweenManager::Default().Clear();
    const int count = static_cast<int>(state.range(0));
    // Sized once and never resized, because the callbacks keep pointers to its elements.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Endless yoyo loops keep the number of running tweens constant however many iterations
        // are timed. Alternating the two eases mixes their costs.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f, TweenTarget{v})
            .SetEase(i % 2 ? Ease::OutBack : Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager::Default().Step(0, 0);  // start them all
    for (auto _ : state) {
        TweenManager::Default().Step(1 / 60.0f, 1 / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The tweens must go before the vector they point into is destroyed at the end of the
    // function.
    TweenManager::Default().Clear();
}
BENCHMARK(BM_StepTenThousandTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StepSequences(benchmark::State& state) {
    TweenManager::Default().Clear();
    const int count = static_cast<int>(state.range(0));
    std::vector<Vector3> scales(static_cast<size_t>(count), Vector3::One());
    for (int i = 0; i < count; ++i) {
        Vector3* s = &scales[static_cast<size_t>(i)];
        auto get = [s] { return *s; };
        auto set = [s](Vector3 v) { *s = v; };
        // One pass lasts 0.25 + 0.25 = 0.5 seconds, or about 30 steps of 1/60, so the timed steps
        // also cover the change of tween, the callback and the restart.
        Tweens::NewSequence()
            .Append(Tweens::To(get, set, Vector3{1.2f, 1.2f, 1}, 0.25f))
            .Append(Tweens::To(get, set, Vector3::One(), 0.25f))
            .AppendCallback([] {})
            .SetLoops(-1);
    }
    TweenManager::Default().Step(0, 0);
    for (auto _ : state) {
        TweenManager::Default().Step(1 / 60.0f, 1 / 60.0f);
        benchmark::DoNotOptimize(scales.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::Default().Clear();
}
BENCHMARK(BM_StepSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
