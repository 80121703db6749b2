#pragma once
// Handles to tweens and sequences. A handle is cheap to copy and stays safe after its tween ended:
// queries then answer "not active" and commands do nothing. Main thread only.
//
//   Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
//       .SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// A tween takes its start value when it starts (its first step after the delay), not when it is made;
// its clock runs from the step after the one that started it. Defaults: ease OutQuad (sequences and
// shakes: Linear), one loop, scaled time.

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot, float period = Easing::DefaultPeriod) {
        if (Editable()) {
            node_->ease = ease;
            node_->overshoot = overshoot;
            node_->period = period;
        }
        return self();
    }
    // Waits this long before starting (once, not per loop).
    Self& SetDelay(float seconds) {
        if (Editable()) node_->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    // Plays `loops` times (-1: forever); Yoyo plays every second cycle backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (Editable()) {
            node_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            node_->loopType = type;
        }
        return self();
    }
    // Real time runs while the game's time scale is 0.
    Self& SetTime(TweenTime time) {
        if (Editable()) node_->time = time;
        return self();
    }
    Self& SetTarget(TweenTarget target) {
        if (Editable()) node_->target = std::move(target);
        return self();
    }
    // When it starts (after its delay, start values taken).
    Self& OnStart(std::function<void()> fn) { return Set(&detail::TweenNode::onStart, std::move(fn)); }
    // After every step that changed it.
    Self& OnUpdate(std::function<void()> fn) { return Set(&detail::TweenNode::onUpdate, std::move(fn)); }
    // When it reaches its end, normally or through Complete.
    Self& OnComplete(std::function<void()> fn) { return Set(&detail::TweenNode::onComplete, std::move(fn)); }
    // When it ends for any reason but a lost target: after OnComplete, or when killed.
    Self& OnKill(std::function<void()> fn) { return Set(&detail::TweenNode::onKill, std::move(fn)); }

    Self& Pause() {
        if (node_) node_->Root()->paused = true;
        return self();
    }
    Self& Play() {
        if (node_) node_->Root()->paused = false;
        return self();
    }
    // Stops where it stands (complete = true: jumps to the end first). A nested tween stops its sequence.
    void Kill(bool complete = false) {
        if (!node_) return;
        auto root = node_->Root();
        if (!(complete && root->CompleteNow())) root->Finish(false);
    }
    // Jumps to the end and completes (OnComplete, OnKill); the sequence callbacks it jumps over do
    // not run. No effect on endless loops.
    void Complete() {
        if (node_) node_->Root()->CompleteNow();
    }

    bool IsValid() const { return node_ != nullptr; }
    // Neither completed nor killed (a nested tween follows its sequence).
    bool IsActive() const { return node_ && node_->Root()->state == detail::TweenNode::State::Active; }
    bool IsPlaying() const { return IsActive() && !node_->Root()->paused; }
    bool IsComplete() const { return node_ && node_->Root()->state == detail::TweenNode::State::Completed; }
    // Time played, without the delay, loops included.
    float Elapsed() const { return node_ ? node_->position : 0; }
    // One cycle, or all loops (infinite for endless ones).
    float Duration(bool includeLoops = true) const {
        if (!node_) return 0;
        return includeLoops ? node_->FullDuration() : node_->duration;
    }
    const std::shared_ptr<detail::TweenNode>& Node() const { return node_; }
    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.node_ == b.node_; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
    Self& self() { return static_cast<Self&>(*this); }
    bool Editable() const {
        return node_ && node_->state == detail::TweenNode::State::Active && !node_->Root()->stepped;
    }
    Self& Set(std::function<void()> detail::TweenNode::*member, std::function<void()> fn) {
        if (node_ && node_->state == detail::TweenNode::State::Active) (*node_).*member = std::move(fn);
        return self();
    }
    std::shared_ptr<detail::TweenNode> node_;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : TweenControls(std::move(node)) {}
};

// Tweens and callbacks laid out on one timeline that plays as a single tween.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceNode> node) : TweenControls(std::move(node)) {}

    // At the current end.
    Sequence& Append(const Tween& t) { return Place(Seq() ? Seq()->duration : 0, t); }
    Sequence& Append(const Sequence& s) { return Append(Tween(s.Node())); }
    // Together with the last appended or inserted item.
    Sequence& Join(const Tween& t) { return Place(Seq() ? Seq()->lastStart : 0, t); }
    Sequence& Join(const Sequence& s) { return Join(Tween(s.Node())); }
    // At `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& t) { return Place(seconds, t); }
    Sequence& Insert(float seconds, const Sequence& s) { return Insert(seconds, Tween(s.Node())); }
    Sequence& AppendInterval(float seconds) {
        if (Seq()) Seq()->AddInterval(seconds);
        return *this;
    }
    Sequence& AppendCallback(std::function<void()> fn) {
        if (Seq()) Seq()->PlaceCallback(Seq()->duration, std::move(fn));
        return *this;
    }
    Sequence& InsertCallback(float seconds, std::function<void()> fn) {
        if (Seq()) Seq()->PlaceCallback(seconds, std::move(fn));
        return *this;
    }
    operator Tween() const { return Tween(node_); }  // NOLINT: a sequence is a tween

private:
    detail::SequenceNode* Seq() const { return static_cast<detail::SequenceNode*>(node_.get()); }
    Sequence& Place(float at, const Tween& t) {
        if (Seq()) Seq()->Place(at, t.Node());
        return *this;
    }
};

}  // namespace engine
