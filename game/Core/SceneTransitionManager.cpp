/*
 * Both components claim a static instance in Awake and outlive scene changes; a component that
 * loses the claim is not made persistent.
 */
#include "game/Core/SceneTransitionManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/Core/Save/Player.h"

engine::Ref<SceneTransitionManager> SceneTransitionManager::instance_;
engine::Ref<SequenceHost> SequenceHost::instance_;

void SceneTransitionManager::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void SceneTransitionManager::SwitchScene(const std::string& sceneName, bool skipSave) {
    if (sceneName.empty()) {
        engine::Log::Error("Scene name cannot be null or empty!");
        return;
    }
    // The save is only started, not waited for, and comes before LoadScene so that it is requested
    // while the old scene is still up.
    if (!skipSave)
        if (Player* player = Player::Instance()) player->SavePlayerAsync();
    engine::SceneManager::LoadScene(sceneName);
}

SequenceHost* SequenceHost::Instance() {
    // Creates the host only while no instance is held, so callers need not place one in a scene.
    if (!instance_) {
        engine::GameObject* go = engine::GameObject::Create("SequenceHost");
        go->AddComponent<SequenceHost>();  // claims the instance in Awake
    }
    return instance_.Get();
}

void SequenceHost::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}
