/*
 * Both players keep a time in seconds that Update moves on, and Apply passes the frame due at that
 * time through Show to the object's SpriteRenderer. Animator looks its clip up by state name at
 * each use, whereas Animation holds the clip it plays, and an empty playing_ means stopped.
 * Starting something new shows its frame at once, but only while the component is active and
 * enabled.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

void Show(const Component& owner, std::shared_ptr<Sprite> frame) {
    // An object without a SpriteRenderer is skipped quietly, so time still advances with nothing
    // shown.
    if (auto* r = owner.GetComponent<SpriteRenderer>()) r->SetSprite(std::move(frame));
}

}  // namespace

// ---- Animator ----

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    const auto* s = controller_ ? controller_->DefaultState() : nullptr;
    state_ = s ? s->name : std::string{};
    time_ = 0;
    if (isActiveAndEnabled()) Apply();
}

const AnimationClip* Animator::CurrentClip() const {
    if (!controller_) return nullptr;
    const auto* s = controller_->FindState(state_);
    return s ? s->clip.get() : nullptr;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    (void)layer;
    if (!controller_) return;
    const std::string& target = state.empty() ? state_ : state;
    if (!controller_->FindState(target)) {
        Log::Warning("Animator: no state \"" + target + "\" on " + name());
        return;
    }
    // Must be worked out before state_ is overwritten, since it decides below whether a NaN time
    // restarts the clip.
    bool changed = target != state_;
    state_ = target;
    if (!std::isnan(normalizedTime)) {
        const AnimationClip* clip = CurrentClip();
        // Cycles become seconds: 0.5 of a 6-frame clip at 12 fps is 0.5 * 0.5 = 0.25 s, which
        // shows frame 3.
        time_ = clip ? normalizedTime * clip->length() : 0;
    } else if (changed) {
        time_ = 0;
    }
    if (isActiveAndEnabled()) Apply();
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    float len = clip ? clip->length() : 0;
    return len > 0 ? time_ / len : 0;
}

void Animator::Apply() {
    if (const AnimationClip* clip = CurrentClip()) Show(*this, clip->FrameAt(time_));
}

void Animator::OnEnable() { Apply(); }

void Animator::Update() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    time_ += Time::deltaTime() * speed;
    // Keep looping time small so float precision never stalls a long-running loop.
    float len = clip->length();
    // A 0.5 s clip wraps once its time passes 32 s. fmod drops whole cycles only, so the frame
    // shown does not jump, but normalizedTime() falls back and cannot serve as a count of cycles.
    if (clip->loop && len > 0 && (time_ > len * 64 || time_ < -len * 64)) time_ = std::fmod(time_, len);
    Apply();
}

// ---- Animation ----

void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    for (auto& [n, existing] : clips_)
        if (n == name) {
            existing = std::move(c);
            return;
        }
    clips_.emplace_back(std::move(name), std::move(c));
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    // Names given to AddClip win over the default clip's own name.
    for (const auto& [n, c] : clips_)
        if (n == name) return c;
    if (clip && clip->name == name) return clip;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    playing_ = clip;
    time_ = 0;
    if (isActiveAndEnabled()) Apply();
    return true;
}

bool Animation::Play(const std::string& name) {
    auto c = GetClip(name);
    if (!c) {
        Log::Warning("Animation: no clip \"" + name + "\" on " + this->name());
        return false;
    }
    playing_ = std::move(c);
    time_ = 0;
    if (isActiveAndEnabled()) Apply();
    return true;
}

// The renderer keeps the last frame it was given, and time_ is left as it is because both Play
// calls reset it.
void Animation::Stop() { playing_.reset(); }

void Animation::Start() {
    // A clip started by code before Start keeps playing instead of being replaced by the default
    // one.
    if (playAutomatically && !playing_) Play();
}

void Animation::Apply() {
    if (playing_) Show(*this, playing_->FrameAt(time_));
}

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime() * speed;
    Apply();
    // Comes after Apply so that the last frame is shown before a clip that does not loop is let
    // go; playing_ may be null from here on.
    if (!playing_->loop && time_ >= playing_->length()) playing_.reset();
    float len = playing_ ? playing_->length() : 0;
    if (playing_ && len > 0 && time_ > len * 64) time_ = std::fmod(time_, len);
}

}  // namespace engine
