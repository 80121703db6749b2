#pragma once
// An animation controller asset: named states, each showing one clip, and the state that
// plays first. Several objects may share one controller; playback state lives in the Animator.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };

    std::string name;
    std::vector<State> states;
    std::string defaultState;  // empty: the first state

    // Adds or replaces a state; the first state added becomes the default when none is set.
    void AddState(std::string stateName, std::shared_ptr<AnimationClip> clip);
    const State* FindState(const std::string& stateName) const;
    const State* DefaultState() const;
};

}  // namespace engine
