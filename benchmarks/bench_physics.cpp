// Costs of the 2D queries the game leans on hardest: the cavern fish (a polygon of about 30
// points) against two wall chains of 20 points, and a full tank's contact pass, every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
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

// A full tank: 30 fish boxes, 10 trigger pellets, 20 decorations and the camera's big box,
// with the contact pass of one frame.
void BM_TankContactPass(benchmark::State& state) {
    Log::SetQuiet(true);
    TestHarness h;
    Random::Seed(7);
    auto place = [](GameObject* go) {
        go->transform()->SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(-4.0f, 4.0f), Random::Range(0.5f, 1.0f)});
    };
    GameObject::Create("camera")->AddComponent<BoxCollider2D>()->size = {20, 10};
    for (int i = 0; i < 30; ++i) {
        auto* fish = GameObject::Create("Fish");
        place(fish);
        fish->AddComponent<BoxCollider2D>()->size = {1.2f, 0.7f};
    }
    for (int i = 0; i < 10; ++i) {
        auto* pellet = GameObject::Create("FishFood");
        place(pellet);
        auto* c = pellet->AddComponent<CircleCollider2D>();
        c->radius = 0.1f;
        c->isTrigger = true;
    }
    for (int i = 0; i < 20; ++i) {
        auto* deco = GameObject::Create("Decoration");
        place(deco);
        deco->AddComponent<BoxCollider2D>()->size = {1.5f, 1.5f};
    }
    for (auto _ : state) Physics2D::Simulate(1.0f / 60.0f);
    Log::SetQuiet(false);
}
BENCHMARK(BM_TankContactPass);

}  // namespace
