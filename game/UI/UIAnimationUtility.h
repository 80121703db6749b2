#pragma once
// Interface animation helpers: the refused-purchase shake of a counter, the heart pulse and the
// fish flip-book on an image.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class UIAnimationUtility {
public:
    UIAnimationUtility() = delete;

    static constexpr float DEFAULT_ANIMATION_FRAME_RATE = 0.6f;  // seconds a frame at speed 1
    static constexpr float SHAKE_COOLDOWN = 0.5f;
    // Game time of the last accepted shake; 0 at start, so the cool-down also covers the first
    // half second of a run.
    static float& lastShakeTime();

    // Red flash and position shake, at most once per SHAKE_COOLDOWN across every text. False when
    // the cool-down refused it.
    static bool ShakeText(engine::GameObject* textObject, float duration, float strength);
    // Scales the icon up by `scaleTo` and back `pulseCount` times on real time, then restores it.
    static engine::Sequence PulseHeart(engine::GameObject* heartIcon, float scaleTo = 3, float pulseDuration = 0.25f,
                                       int pulseCount = 3);
    // Loops the frames on the image from `runner`; an empty handle when anything is missing.
    static engine::CoroutineHandle AnimateFish(engine::Component* runner, engine::Image* fishImage,
                                               std::vector<std::shared_ptr<engine::Sprite>> animationFrames,
                                               float animationSpeed = 1);
    static bool IsDestroyed(const engine::Object* object);
};
