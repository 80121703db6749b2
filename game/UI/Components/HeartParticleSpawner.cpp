/*
 * Spawns hearts below an area at a fixed interval and moves each one up with a coroutine of its
 * own until it has passed the top. Stopping the spawn loop therefore leaves the hearts in flight
 * alone, while DeleteAllHearts destroys them and their coroutines end on finding the reference
 * empty.
 */
#include "game/UI/Components/HeartParticleSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

void HeartParticleSpawner::StartSpawning() {
    // A second call while the loop runs does nothing, so streams never double up.
    if (!spawnCoroutine_.IsRunning()) spawnCoroutine_ = StartCoroutine(SpawnHearts());
}

void HeartParticleSpawner::StopSpawning() {
    if (spawnCoroutine_.IsRunning()) StopCoroutine(spawnCoroutine_);
    spawnCoroutine_ = {};
}

void HeartParticleSpawner::DeleteAllHearts() {
    for (auto& heart : spawnedHearts)
        if (heart) Destroy(heart.Get());
    spawnedHearts.clear();
}

Coroutine HeartParticleSpawner::SpawnHearts() {
    while (true) {
        // Spawns before waiting, so the first heart comes without delay; an interval of 0.1 gives
        // about ten a second.
        SpawnHeart();
        co_await WaitForSeconds{spawnInterval};
    }
}

void HeartParticleSpawner::SpawnHeart() {
    if (!spawnArea) return;
    GameObject* heart = Instantiate(heartPrefab, spawnArea->transform());
    if (!heart) return;
    spawnedHearts.emplace_back(heart);
    const Rect r = spawnArea->rect();
    if (auto* rt = heart->GetComponent<RectTransform>())
        rt->SetAnchoredPosition({Random::Range(r.x, r.x + r.width), -r.height * 0.5f - 50});
    StartCoroutine(MoveHeartUpwards(heart));
}

Coroutine HeartParticleSpawner::MoveHeartUpwards(Ref<GameObject> heart) {
    // Start and end lie 50 units outside the area: a height of 800 means rising from -450 to 450,
    // nine seconds at speed 100.
    const float top = spawnArea ? spawnArea->rect().height * 0.5f + 50 : 50;
    while (heart) {
        auto* rt = heart->GetComponent<RectTransform>();
        if (!rt || rt->anchoredPosition().y >= top) break;
        Vector2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.x, p.y + moveSpeed * Time::deltaTime()});
        co_await NextFrame{};
    }
    if (heart) {
        GameObject* h = heart.Get();
        // Takes this heart off the list before destroying it, along with entries already dead.
        std::erase_if(spawnedHearts, [h](const Ref<GameObject>& r) { return r.Get() == h || !r; });
        Destroy(h);
    }
}
