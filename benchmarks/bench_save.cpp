// Encoding and decoding the save record in both stored forms: the large record (1,000 fish, 500
// decorations, 10 tanks) and, for the local file, records from 100 to 40,000 fish (time per fish
// shows whether the cost grows faster than the record).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "game/Core/Save/PlayerData.h"
#include "tests/game/SaveTestSupport.h"

namespace {

// Times the save record's trip to binary and JSON and back, and the building of a record from a
// live player. Records come from two caches that live as long as the process, one for the large
// player and one keyed by fish count, so repeated runs of a benchmark reuse them. Fixed-size
// benchmarks report bytes per second, and those that vary the fish count report time per fish
// through PerFish.
const PlayerData& Large() {
    static const PlayerData record(savetest::LargePlayer(), false);
    return record;
}

// The large record with `fish` fish instead of 1,000.
const PlayerData& WithFish(int fish) {
    // A std::map keeps its elements in place as others are added, so references returned earlier
    // stay valid.
    static std::map<int, PlayerData> records;
    auto it = records.find(fish);
    if (it != records.end()) return it->second;
    Player p = savetest::LargePlayer();
    // Must be a copy, taken before the clear below destroys the original; it needs the large
    // player to own at least one fish.
    const Config::OwnedFishData model = p.OwnedFish.begin()->second;
    p.OwnedFish.clear();
    char uid[64];
    for (int i = 0; i < fish; ++i) {
        // The index makes each key unique, since emplace would drop a duplicate and leave the
        // record short. For i = 10 the key is 5eed000a-1c2d-4e5f-8a9b-000000000010, 36 characters,
        // which fits the buffer.
        std::snprintf(uid, sizeof uid, "%08x-1c2d-4e5f-8a9b-%012d", 0x5eed0000 + i, i);
        Config::OwnedFishData f = model;
        f.Name = "Bubbles " + std::to_string(i);
        // Spreads the fish evenly over tanks 0 to 9, so 100 fish give 10 to a tank.
        f.TankNumber = i % 10;
        p.OwnedFish.emplace(uid, f);
    }
    return records.emplace(fish, PlayerData(p, false)).first->second;
}

void PerFish(benchmark::State& state, int fish) {
    // The rate is fish times iterations over elapsed time, and the invert flag turns it into
    // seconds per fish. With 1,000 fish and 100 iterations in 0.5 s, that is 200,000 fish per
    // second, shown as 5 microseconds each.
    state.counters["per_fish"] = benchmark::Counter(double(fish), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

void BM_BinaryEncode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Large().ToBinary());
    // Encodes once more after the loop, untimed, just to learn the size.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Large().ToBinary().size()));
}
void BM_BinaryDecode(benchmark::State& state) {
    // Encoded ahead of the loop, so only decoding is timed.
    auto bytes = Large().ToBinary();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::FromBinary(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
void BM_BinaryEncodeFish(benchmark::State& state) {
    const PlayerData& record = WithFish(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(record.ToBinary());
    PerFish(state, int(state.range(0)));
}
void BM_BinaryDecodeFish(benchmark::State& state) {
    auto bytes = WithFish(int(state.range(0))).ToBinary();
    // A failed trial decode marks the run as an error, and the loop below then makes no
    // iterations.
    if (!PlayerData::FromBinary(bytes)) state.SkipWithError("the record does not read back");
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::FromBinary(bytes));
    PerFish(state, int(state.range(0)));
}
void BM_JsonEncode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Large().ToJson());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Large().ToJson().size()));
}
void BM_JsonDecode(benchmark::State& state) {
    auto text = Large().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::FromJson(text));
    // Counts the JSON text's own length, so compare the two forms by time, not by bytes per
    // second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
void BM_SnapshotFromState(benchmark::State& state) {
    Player player = savetest::LargePlayer();
    // The player is built once outside the loop; each iteration pays for making and destroying one
    // record.
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData(player, false));
}

}  // namespace

BENCHMARK(BM_BinaryEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryDecode)->Unit(benchmark::kMillisecond);
// Each argument is a fish count; the decode benchmark below uses the same counts and so shares the
// cached records.
BENCHMARK(BM_BinaryEncodeFish)->Arg(100)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryDecodeFish)->Arg(100)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotFromState)->Unit(benchmark::kMillisecond);
