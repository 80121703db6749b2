#pragma once
// Tweens of a Transform: position (world or local), scale, rotation (Euler degrees, each axis the
// short way round) and shakes. All take their start values when they start.

#include "engine/core/Transform.h"
#include "engine/tween/ComponentTweens.h"

namespace engine::Tweens {

Tween Move(Transform* t, Vector3 end, float duration);
Tween MoveX(Transform* t, float x, float duration);
Tween MoveY(Transform* t, float y, float duration);
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween LocalMoveX(Transform* t, float x, float duration);
Tween LocalMoveY(Transform* t, float y, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float uniform, float duration);  // x and y; z left as it is
Tween Rotate(Transform* t, Vector3 eulerDegrees, float duration);
Tween LocalRotate(Transform* t, Vector3 eulerDegrees, float duration);

// Shakes around the local value it has when the shake starts and puts it back there at the end.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
// Strength in degrees per axis (z for the 2D rotation).
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

}  // namespace engine::Tweens
