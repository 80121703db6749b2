#pragma once
// The running state behind Tween and Sequence handles. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

enum class LoopType { Restart, Yoyo };
enum class TweenTime { Scaled, Real };

namespace detail {

class SequenceNode;

class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    enum class State { Active, Completed, Killed };
    virtual ~TweenNode() = default;

    // Settings, fixed once the tween has started.
    float delay = 0;
    float duration = 0;  // one cycle
    int loops = 1;       // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultOvershoot;
    float period = Easing::DefaultPeriod;
    TweenTime time = TweenTime::Scaled;
    TweenTarget target;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    State state = State::Active;
    bool paused = false;
    bool stepped = false;  // seen by a manager step; its clock runs from the next one
    bool begun = false;    // start values taken
    bool atEnd = false;
    bool nested = false;   // owned by a sequence, which drives it
    float elapsed = 0;     // since the first step, delay included
    float position = 0;    // inside the full duration
    int cycle = 0;
    std::weak_ptr<TweenNode> parent;

    float FullDuration() const;
    bool Infinite() const { return loops < 0; }
    // False once the target is gone. A sequence without a target of its own lives while any of its
    // tweens that has a target does (or always, when none has one).
    virtual bool Alive() const { return target.Alive(); }
    virtual bool HasLiveness() const { return static_cast<bool>(target.alive); }
    virtual bool UsesTarget(const void* key, TweenProperty property) const { return target.Matches(key, property); }
    std::shared_ptr<TweenNode> Root();

    // Shows the state at `pos` (clamped to 0..full duration), firing the callbacks it crosses.
    void Goto(float pos);
    // Moves a top-level tween's clock on; true once it reached its end.
    bool Advance(float dt);
    // Ends it: a completion fires OnComplete then OnKill; a kill fires OnKill only.
    void Finish(bool completed);
    // Jumps to the end and completes; tweens that loop forever are left alone.
    bool CompleteNow();
    // Ends it without a callback or a write, as when the target is gone.
    void KillQuietly();
    // Drops callbacks and accessors so that closures holding handles free their tween.
    virtual void Release();

protected:
    virtual void Begin() = 0;
    // `local` is the time inside cycle `cycleIndex`, 0..duration, with yoyo direction applied.
    virtual void Render(int cycleIndex, float local) = 0;
};

template <class T>
T Interpolate(const T& a, const T& b, float t);
template <>
inline float Interpolate(const float& a, const float& b, float t) { return a * (1 - t) + b * t; }
template <>
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) {
    return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t};
}
template <>
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) {
    return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t, a.z * (1 - t) + b.z * t};
}
template <>
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return {a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t, a.a * (1 - t) + b.a * t};
}

// A value moved from what the getter reads when it starts to `end`.
template <class T>
class ValueNode final : public TweenNode {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    std::function<void(T& start, T& end)> adjust;  // runs once the start value is known
    T start{}, end{};

    void Release() override {
        TweenNode::Release();
        if (rendering_) {
            releaseLater_ = true;  // the setter is running; it is dropped when it returns
            return;
        }
        getter = nullptr;
        setter = nullptr;
        adjust = nullptr;
    }

protected:
    void Begin() override {
        if (getter) start = getter();
        if (adjust) adjust(start, end);
    }
    void Render(int, float local) override {
        if (!setter) return;
        float t = duration > 0 ? local / duration : 1;
        float e = Easing::Evaluate(ease, t, overshoot, period);
        // The end points are exact: Interpolate(a, b, 1) == b.
        rendering_ = true;
        setter(Interpolate(start, end, e));
        rendering_ = false;
        if (releaseLater_) {
            releaseLater_ = false;
            Release();
        }
    }

private:
    bool rendering_ = false, releaseLater_ = false;
};

// Moves a value along a random zig-zag around where it started and brings it back there.
class ShakeNode final : public TweenNode {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;

    void Release() override;

protected:
    void Begin() override;
    void Render(int, float local) override;

private:
    void Set(Vector3 v);
    Vector3 origin_;
    std::vector<Vector3> offsets_;  // the last is zero
    bool rendering_ = false, releaseLater_ = false;
};

class SequenceNode final : public TweenNode {
public:
    struct Item {
        std::shared_ptr<TweenNode> node;  // or
        std::shared_ptr<std::function<void()>> callback;
        float start = 0, end = 0;
    };

    // Places `node` at `at`; false (with a warning) when either side has already started.
    bool Place(float at, std::shared_ptr<TweenNode> node);
    bool PlaceCallback(float at, std::function<void()> callback);
    bool AddInterval(float seconds);
    float lastStart = 0;

    bool UsesTarget(const void* key, TweenProperty property) const override;
    bool Alive() const override;
    bool HasLiveness() const override;
    void Release() override;

protected:
    void Begin() override {}
    void Render(int cycleIndex, float local) override;

private:
    bool CanEdit() const;
    void Insert(Item item);
    void Sweep(float from, float to);
    std::vector<Item> items_;  // ordered by start, then by when they were added
    float lastEased_ = 0;
    int lastCycle_ = 0;
    bool cycleStart_ = true;
};

}  // namespace detail
}  // namespace engine
