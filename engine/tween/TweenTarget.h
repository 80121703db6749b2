#pragma once
// What a tween animates: an identity for kill/complete by target and a liveness check.
// A tween whose target reports gone ends quietly: no more writes, no callbacks.

#include <functional>
#include <utility>

namespace engine {

// Which property of its target a tween drives, so that callers can stop, say, only the scale
// tweens of a transform. Any: unspecified (matches every property filter's "Any").
enum class TweenProperty { Any, Position, Rotation, Scale, Color, AnchoredPosition, Size, Fill };

struct TweenTarget {
    TweenTarget() = default;
    TweenTarget(const void* key_, const void* owner_ = nullptr, std::function<bool()> alive_ = {})
        : key(key_), owner(owner_), alive(std::move(alive_)) {}

    const void* key = nullptr;    // the animated thing (a transform, a renderer, a value)
    const void* owner = nullptr;  // the object holding it, so killing the object stops all of its tweens
    std::function<bool()> alive;  // empty: alive as long as the tween
    TweenProperty property = TweenProperty::Any;

    bool Alive() const { return !alive || alive(); }
    bool Matches(const void* k) const { return k != nullptr && (k == key || k == owner); }
    // The target, and the property unless `p` is Any.
    bool Matches(const void* k, TweenProperty p) const {
        return Matches(k) && (p == TweenProperty::Any || p == property);
    }
};

}  // namespace engine
