// Cost of mixing: one second of stereo output with many voices at assorted pitches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

void BM_MixOneSecond(benchmark::State& state) {
    constexpr int kRate = 48000;
    const int voices = static_cast<int>(state.range(0));
    std::vector<float> tone(kRate / 2);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    // 24,000 samples at 44,100 Hz last about 0.54 s, so without looping the voices would end
    // partway through the second.
    auto clip = AudioClip::FromSamples("tone", tone, 1, 44100);
    AudioMixer mixer(kRate);
    // With 32 voices the pitches climb from 0.8 to 1.1875.
    for (int i = 0; i < voices; ++i)
        mixer.Play(clip, {.volume = 0.5f, .pitch = 0.8f + 0.4f * static_cast<float>(i) / voices, .loop = true});
    std::vector<float> buffer(2 * 1024);
    for (auto _ : state) {
        // Whole blocks only: 47 calls mix 48,128 frames.
        for (int done = 0; done < kRate; done += 1024) mixer.Mix(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    // An item is one voice for one frame, 1,536,000 per iteration at 32 voices.
    state.SetItemsProcessed(state.iterations() * voices * kRate);
}
BENCHMARK(BM_MixOneSecond)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
