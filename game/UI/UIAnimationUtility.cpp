/*
 * Builds short interface effects out of tweens and a coroutine. ShakeText and PulseHeart start
 * tweens on the given object and put it back as they found it, while AnimateFish runs a looping
 * coroutine on a component the caller supplies. The tween callbacks and the loop hold Refs and
 * test them, since their targets can be destroyed while an effect is running.
 */
#include "game/UI/UIAnimationUtility.h"

#include "engine/core/EngineStatic.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/UI/UiTheme.h"

using namespace engine;

float& UIAnimationUtility::lastShakeTime() {
    static engine::EngineStatic<float> last;
    return *last;
}

bool UIAnimationUtility::ShakeText(GameObject* textObject, float duration, float strength) {
    const float now = Time::time();
    // A clock that went back (a new engine) starts the cool-down afresh.
    float& last = lastShakeTime();
    // With the last shake at 10.0, a call at 10.3 is refused and one at 10.5 is accepted.
    if (now >= last && now - last < SHAKE_COOLDOWN) return false;
    // Stamped before the null check, so a call without an object also uses up the cool-down and
    // returns true.
    last = now;
    if (!textObject) return true;

    Transform* transform = textObject->transform();
    // Read before the shake moves anything; this is the position restored at the end.
    const Vector3 home = transform->localPosition();
    if (auto* text = textObject->GetComponent<engine::Text>()) {
        const Color original = text->color();
        Ref<engine::Text> ref(text);
        // The tween may still ask for a colour after the text is gone, so white stands in.
        auto get = [ref] { return ref ? ref->color() : Color::White(); };
        auto set = [ref](Color c) {
            if (ref) ref->SetColor(c);
        };
        Sequence flash = Tweens::NewSequence();
        // Each half takes half the duration: 0.5 gives 0.25 seconds to the flash colour and 0.25
        // back.
        flash.Append(Tweens::To(get, set, UiTheme::kRefusedFlash, duration * 0.5f, Tweens::TargetOf(text)));
        flash.Append(Tweens::To(get, set, original, duration * 0.5f, Tweens::TargetOf(text)));
    }
    Ref<Transform> tref(transform);
    Tweens::ShakePosition(transform, duration, Vector3(strength, strength, strength), 20, 90, true)
        .OnComplete([tref, home] {
            if (tref) tref->SetLocalPosition(home);
        });
    return true;
}

Sequence UIAnimationUtility::PulseHeart(GameObject* heartIcon, float scaleTo, float pulseDuration, int pulseCount) {
    if (!heartIcon) return {};
    Transform* t = heartIcon->transform();
    const Vector3 base = t->localScale();
    Sequence seq = Tweens::NewSequence();
    // Two tweens a pulse: the defaults make 3 x 2 x 0.25 = 1.5 seconds. The peak is scaleTo times
    // the icon's own scale, not an absolute size.
    for (int i = 0; i < pulseCount; ++i) {
        seq.Append(Tweens::Scale(t, base * scaleTo, pulseDuration));
        seq.Append(Tweens::Scale(t, base, pulseDuration));
    }
    Ref<Transform> ref(t);
    // Restoring on kill covers a sequence stopped halfway, which would otherwise leave the icon
    // enlarged.
    seq.SetTime(TweenTime::Real).OnKill([ref, base] {
        if (ref) ref->SetLocalScale(base);
    });
    return seq;
}

namespace {
// Takes its arguments by value, so the coroutine owns the frames after the caller returns. The
// list must not be empty, because the index wraps by its size; AnimateFish checks that. The loop
// ends once the image is gone.
Coroutine FlipBook(Ref<Image> image, std::vector<std::shared_ptr<Sprite>> frames, float delay) {
    size_t current = 0;
    while (image && image->gameObject()) {
        image->SetSprite(frames[current]);
        current = (current + 1) % frames.size();
        co_await WaitForSeconds{delay};
    }
}
}  // namespace

CoroutineHandle UIAnimationUtility::AnimateFish(Component* runner, Image* fishImage,
                                                std::vector<std::shared_ptr<Sprite>> animationFrames,
                                                float animationSpeed) {
    if (!runner || !fishImage || animationFrames.empty()) return {};
    // Speed divides the frame time: 1 gives 0.6 seconds a frame, 2 gives 0.3.
    const float delay = DEFAULT_ANIMATION_FRAME_RATE / animationSpeed;
    return runner->StartCoroutine(FlipBook(Ref<Image>(fishImage), std::move(animationFrames), delay));
}

// A null pointer counts as destroyed, as does an object whose destruction is still pending.
bool UIAnimationUtility::IsDestroyed(const Object* object) { return !object || object->IsPendingDestroy(); }
