/*
 * Keeps the first manager alive across scene loads; one that fails the claim stops there.
 */
#include "game/UI/Components/PersistentUIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

engine::Ref<PersistentUIManager> PersistentUIManager::instance_;

void PersistentUIManager::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}
