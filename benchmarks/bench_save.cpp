// Encoding and decoding the large save record (1,000 fish, 500 decorations) in both stored forms.

#include <benchmark/benchmark.h>

#include "game/Core/Save/PlayerData.h"
#include "tests/game/SaveTestSupport.h"

namespace {

const PlayerData& Large() {
    static const PlayerData record(savetest::LargePlayer(), false);
    return record;
}

void BM_BinaryEncode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Large().ToBinary());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Large().ToBinary().size()));
}
void BM_BinaryDecode(benchmark::State& state) {
    auto bytes = Large().ToBinary();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::FromBinary(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
void BM_JsonEncode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Large().ToJson());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Large().ToJson().size()));
}
void BM_JsonDecode(benchmark::State& state) {
    auto text = Large().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::FromJson(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
void BM_SnapshotFromState(benchmark::State& state) {
    Player player = savetest::LargePlayer();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData(player, false));
}

}  // namespace

BENCHMARK(BM_BinaryEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotFromState)->Unit(benchmark::kMillisecond);
