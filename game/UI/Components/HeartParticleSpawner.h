#pragma once
// HeartParticleSpawner: a stream of interface hearts rising through an area of the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"

class HeartParticleSpawner : public engine::Component {
public:
    engine::Prefab heartPrefab;
    engine::Ref<engine::RectTransform> spawnArea;
    float spawnInterval = 0.1f;
    float moveSpeed = 100;  // area units per second
    std::vector<engine::Ref<engine::GameObject>> spawnedHearts;

    bool IsSpawningActive() const { return spawnCoroutine_.IsRunning(); }
    void StartSpawning();
    // New hearts stop; those in flight rise on.
    void StopSpawning();
    void DeleteAllHearts();
    void SpawnHeart();

private:
    engine::Coroutine SpawnHearts();
    engine::Coroutine MoveHeartUpwards(engine::Ref<engine::GameObject> heart);
    engine::CoroutineHandle spawnCoroutine_;
};
