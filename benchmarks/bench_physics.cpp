// Costs of the 2D queries the game leans on hardest: the cavern fish (a polygon of about 30
// points) against two wall chains of 20 points, every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/Shape.h"

using namespace engine;

namespace {

Shape FishOutline(Vector2 at) {
    std::vector<Vector2> loop;
    for (int i = 0; i < 30; ++i) {
        float a = static_cast<float>(i) / 30 * 2 * Mathf::PI;
        float r = 0.5f + 0.15f * std::sin(a * 3);
        loop.push_back(at + Vector2{std::cos(a) * r * 1.4f, std::sin(a) * r});
    }
    return Shape::Polygon({loop});
}

Shape Wall(float height) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 20; ++i) pts.push_back({-12 + i * 1.3f, height + std::sin(i * 0.7f) * 0.6f});
    return Shape::Polyline(pts);
}

void BM_FishAgainstCavernWalls(benchmark::State& state) {
    Shape top = Wall(1.5f), bottom = Wall(-1.5f);
    float y = 0;
    for (auto _ : state) {
        Shape fish = FishOutline({-1.5f, y});
        benchmark::DoNotOptimize(fish.Overlaps(top) || fish.Overlaps(bottom));
        y = y > 1 ? -1 : y + 0.01f;
    }
}
BENCHMARK(BM_FishAgainstCavernWalls);

void BM_RayAgainstConcaveOutline(benchmark::State& state) {
    Shape fish = FishOutline({0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(fish.Raycast({-5, 0.1f}, {1, 0}, 100));
}
BENCHMARK(BM_RayAgainstConcaveOutline);

}  // namespace
