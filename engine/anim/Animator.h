#pragma once
// Plays an animation controller's states on the object's SpriteRenderer: the current state's
// clip advances by scaled frame time times `speed` (0 freezes the current frame), and the
// renderer shows the frame due. While the Animator is disabled it leaves the renderer alone, so
// code may set sprites itself; once enabled again it shows its own frame at once.

#include <limits>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class SpriteRenderer;

class Animator final : public Component {
public:
    float speed = 1;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts the controller's default state from its beginning (none: nothing plays).
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Switches to `state` (empty: the current state). `normalizedTime` in cycles of the clip
    // (0.5 = half way) restarts at that point; NaN keeps the time when the state does not change
    // and starts from 0 when it does. Layers are accepted for familiarity; there is only one.
    // Unknown states log a warning and change nothing.
    void Play(const std::string& state, int layer = -1,
              float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    const std::string& currentState() const { return state_; }
    // Seconds into the current state's clip.
    float stateTime() const { return time_; }
    float normalizedTime() const;

    void OnEnable() override;
    void Update() override;

private:
    const AnimationClip* CurrentClip() const;
    void Apply();

    std::shared_ptr<AnimatorController> controller_;
    std::string state_;
    float time_ = 0;
};

// A simple clip player: one current clip, played once or looping as the clip says.
class Animation final : public Component {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    float speed = 1;

    // Makes `c` playable by name (its own name when `name` is empty).
    void AddClip(std::shared_ptr<AnimationClip> c, std::string name = {});
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    // Plays the default clip, or the named one, from its start; false when there is none.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    // True while a clip plays (a non-looping clip stops after its last frame).
    bool isPlaying() const { return playing_ != nullptr; }
    int clipCount() const { return static_cast<int>(clips_.size()); }

    void Start() override;
    void Update() override;

private:
    void Apply();

    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips_;
    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0;
};

}  // namespace engine
