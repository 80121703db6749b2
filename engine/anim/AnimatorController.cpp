/*
 * Keeps a short list of states searched by name in order. Adding under a name already present
 * swaps the clip and leaves the state's place and the default alone.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

void AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip) {
    for (auto& s : states)
        if (s.name == stateName) {
            s.clip = std::move(clip);
            return;
        }
    // Has to copy the name before the next line moves it away.
    if (defaultState.empty()) defaultState = stateName;
    states.push_back({std::move(stateName), std::move(clip)});
}

const AnimatorController::State* AnimatorController::FindState(const std::string& stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorController::State* AnimatorController::DefaultState() const {
    // A default that names no state falls back to the first one.
    if (const State* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine
