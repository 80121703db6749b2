#include "game/UI/Components/PersistentUIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

engine::Ref<PersistentUIManager> PersistentUIManager::instance;

void PersistentUIManager::Awake() {
    if (!engine::ClaimSingleton(instance, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}
