#pragma once
// Making tweens: any value through a getter and a setter, shakes, sequences; and the
// by-target controls. Everything runs on TweenManager::Default(), which the frame loop steps.
// Components add their own helpers on top of these (see TransformTweens.h).

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"

namespace engine::Tweens {

// Moves what `get` reads to `end` over `duration` seconds, writing through `set`. Without a target
// with a liveness check it runs to its end whatever happens to the objects the lambdas capture, so
// lambdas that capture a component should use the Tweens::To(component, ...) form (ComponentTweens.h).
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
         TweenTarget target = {});
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
         TweenTarget target = {});
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
         TweenTarget target = {});
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
         TweenTarget target = {});

// Shakes a value around where it is when the shake starts and returns it there at the end.
// `vibrato` swings per second; each swing turns up to `randomness` degrees off straight back;
// `fadeOut` shrinks the swings towards the end.
Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
            int vibrato = 10, float randomness = 90, bool fadeOut = true, TweenTarget target = {});

Sequence NewSequence();
// Runs `fn` after `seconds` (a sequence holding only that callback).
Tween DelayedCall(float seconds, std::function<void()> fn, TweenTime time = TweenTime::Scaled);

int Kill(const void* target, bool complete = false);
int Kill(const void* target, TweenProperty property, bool complete = false);
int Complete(const void* target, TweenProperty property = TweenProperty::Any);
bool IsTweening(const void* target, TweenProperty property = TweenProperty::Any);
void KillAll(bool complete = false);

}  // namespace engine::Tweens
