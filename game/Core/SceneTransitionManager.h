#pragma once
// Scene switching (with a save of the player first unless told otherwise), the tank scene's game
// manager, and the persistent host for timed sequences.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

class SceneTransitionManager : public engine::Component {
public:
    static SceneTransitionManager* Instance() { return instance_.Get(); }
    void Awake() override;
    // An empty name logs an error and does nothing.
    void SwitchScene(const std::string& sceneName, bool skipSave = false);
    // The bubble transition that closes the loading screen.
    engine::Prefab bubbleTransitionPrefab;

private:
    static engine::Ref<SceneTransitionManager> instance_;
};

// The empty persistent host object for timed sequences, made on first use.
class SequenceHost : public engine::Component {
public:
    static SequenceHost* Instance();
    void Awake() override;

private:
    static engine::Ref<SequenceHost> instance_;
};
