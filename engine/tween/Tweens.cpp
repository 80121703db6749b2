/*
 * Builds tween nodes, registers them with TweenManager::Default() and returns handles that share
 * the node with it. The To overloads differ in value type alone and meet in MakeValue, while Shake
 * and NewSequence fill node kinds of their own. Nodes get their settings before they are added, so
 * the manager receives them configured. The by-target calls keep no state here and forward to the
 * same manager.
 */
#include "engine/tween/Tweens.h"

#include <memory>

namespace engine::Tweens {
namespace {

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration, TweenTarget target) {
    auto node = std::make_shared<detail::ValueNode<T>>();
    node->getter = std::move(get);
    node->setter = std::move(set);
    node->end = end;
    // A negative or NaN duration becomes 0, so -2 is stored as 0.
    node->duration = duration > 0 ? duration : 0;
    node->target = std::move(target);
    TweenManager::Default().Add(node);
    return Tween(node);
}

}  // namespace

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration, TweenTarget target) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, std::move(target));
}
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
         TweenTarget target) {
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, std::move(target));
}
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
         TweenTarget target) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, std::move(target));
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration, TweenTarget target) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration, std::move(target));
}

Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
            int vibrato, float randomness, bool fadeOut, TweenTarget target) {
    auto node = std::make_shared<detail::ShakeNode>();
    node->getter = std::move(get);
    node->setter = std::move(set);
    node->duration = duration > 0 ? duration : 0;
    node->strength = strength;
    // At least one swing per second: 0 or -3 becomes 1.
    node->vibrato = vibrato > 0 ? vibrato : 1;
    node->randomness = randomness;
    node->fadeOut = fadeOut;
    // Set explicitly, whereas MakeValue leaves its node's default ease in place.
    node->ease = Ease::Linear;
    node->target = std::move(target);
    TweenManager::Default().Add(node);
    return Tween(node);
}

// The sequence is registered while still empty; callers append steps to a node the manager already
// holds.
Sequence NewSequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    node->ease = Ease::Linear;
    TweenManager::Default().Add(node);
    return Sequence(node);
}

Tween DelayedCall(float seconds, std::function<void()> fn, TweenTime time) {
    Sequence s = NewSequence();
    // The interval goes in first, so the callback sits behind it. No target is set here, so
    // cancelling early takes the returned handle or KillAll.
    s.AppendInterval(seconds).AppendCallback(std::move(fn)).SetTime(time);
    return s;
}

int Kill(const void* target, bool complete) { return TweenManager::Default().Kill(target, complete); }
// TweenProperty is a scoped enum, so Kill(t, true) can't land here and picks the bool overload.
int Kill(const void* target, TweenProperty property, bool complete) {
    return TweenManager::Default().Kill(target, property, complete);
}
int Complete(const void* target, TweenProperty property) { return TweenManager::Default().Complete(target, property); }
bool IsTweening(const void* target, TweenProperty property) {
    return TweenManager::Default().IsTweening(target, property);
}
void KillAll(bool complete) { TweenManager::Default().KillAll(complete); }

}  // namespace engine::Tweens
