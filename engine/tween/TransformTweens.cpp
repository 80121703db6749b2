/*
 * Builds tweens that move, scale, rotate and shake a Transform. The public functions only choose a
 * getter and setter pair; the helpers above them turn that pair into a tween through Property, or
 * through Shake for the shakes. The setter also decides the property tag, so the tag follows from
 * what is written. Rotations get an extra step that rewrites the end angles to take the short way
 * round.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

namespace engine::Tweens {
namespace {

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

// World and local setters share a tag. Any setter not listed here counts as Position, so a setter
// for another kind of property needs its own line.
TweenProperty PropertyOf(Setter set) {
    if (set == &Transform::SetLocalScale) return TweenProperty::Scale;
    if (set == &Transform::SetEulerAngles || set == &Transform::SetLocalEulerAngles) return TweenProperty::Rotation;
    return TweenProperty::Position;
}

Tween Vec(Transform* t, Getter get, Setter set, Vector3 end, float duration) {
    return Property(t, get, set, end, duration, PropertyOf(set));
}

// One axis of a vector property; the other axes keep whatever they hold at each step.
Tween Axis(Transform* t, Getter get, Setter set, int axis, float end, float duration) {
    // The getter yields a single number, so Property interpolates that number rather than a
    // vector. Axis 0 is x and any other value means y.
    return Property(
        t, [get, axis](Transform& tr) { Vector3 v = (tr.*get)(); return axis == 0 ? v.x : v.y; },
        [get, set, axis](Transform& tr, float x) {
            // Read again at every write: if y went from 1 to 3 meanwhile, writing x = 5 stores y =
            // 3, not the old 1.
            Vector3 v = (tr.*get)();
            (axis == 0 ? v.x : v.y) = x;
            (tr.*set)(v);
        },
        end, duration, PropertyOf(set));
}

// Returns an angle equivalent to `to` within half a turn of `from`, possibly outside 0..360. From
// 350 to 10, d is -340, becomes 20, and the result is 370. A whole turn gives d = 0, so nothing
// rotates.
float Shortest(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

Tween Euler(Transform* t, Getter get, Setter set, Vector3 end, float duration) {
    Tween tween = Property(t, get, set, end, duration, PropertyOf(set));
    // The cast is unchecked and relies on the getter returning Vector3, which makes the node's
    // value type Vector3 too.
    auto* node = static_cast<detail::ValueNode<Vector3>*>(tween.Node().get());
    node->adjust = [](Vector3& from, Vector3& to) {
        to = {Shortest(from.x, to.x), Shortest(from.y, to.y), Shortest(from.z, to.z)};
    };
    return tween;
}

Tween ShakeOf(Transform* t, Getter get, Setter set, float duration, Vector3 strength, int vibrato, float randomness,
              bool fadeOut) {
    Ref<Transform> ref(t);
    TweenTarget target = TargetOf(t);
    // Set before the target is moved into Shake at the end of the call.
    target.property = PropertyOf(set);
    return Shake([ref, get] { return ((*ref.Get()).*get)(); },
                 [ref, set](Vector3 v) {
                     if (Transform* tr = ref.Get()) (tr->*set)(v);
                 },
                 duration, strength, vibrato, randomness, fadeOut, std::move(target));
}

}  // namespace

Tween Move(Transform* t, Vector3 end, float duration) {
    return Vec(t, &Transform::position, &Transform::SetPosition, end, duration);
}
Tween MoveX(Transform* t, float x, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 0, x, d); }
Tween MoveY(Transform* t, float y, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 1, y, d); }
Tween LocalMove(Transform* t, Vector3 end, float duration) {
    return Vec(t, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}
Tween LocalMoveX(Transform* t, float x, float d) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, x, d);
}
Tween LocalMoveY(Transform* t, float y, float d) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, y, d);
}
Tween Scale(Transform* t, Vector3 end, float duration) {
    return Vec(t, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}
// Tweens x and y only and keeps the current z: {1, 1, 4} with uniform 2 ends at {2, 2, 4}. The
// Vector3 overload writes z as well.
Tween Scale(Transform* t, float uniform, float duration) {
    return Property(
        t, [](Transform& tr) { return Vector2(tr.localScale()); },
        [](Transform& tr, Vector2 v) { tr.SetLocalScale({v.x, v.y, tr.localScale().z}); }, Vector2{uniform, uniform},
        duration, TweenProperty::Scale);
}
Tween Rotate(Transform* t, Vector3 euler, float duration) {
    return Euler(t, &Transform::eulerAngles, &Transform::SetEulerAngles, euler, duration);
}
Tween LocalRotate(Transform* t, Vector3 euler, float duration) {
    return Euler(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, euler, duration);
}

// Shakes the local position, so the offsets are relative to the parent.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(t, &Transform::localPosition, &Transform::SetLocalPosition, duration, strength, vibrato, randomness,
                   fadeOut);
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(t, &Transform::localScale, &Transform::SetLocalScale, duration, strength, vibrato, randomness,
                   fadeOut);
}
// Uses the raw local Euler angles, without the shortest-way step that Rotate and LocalRotate add.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, duration, strength, vibrato,
                   randomness, fadeOut);
}

}  // namespace engine::Tweens
