/*
 * Start makes the image transparent and launches a coroutine that raises its alpha; Hide cancels
 * that for good through a flag.
 */
#include "game/Fishing/TapIndicator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

void TapIndicator::SetAlpha(float a) {
    if (image) image->SetColor(image->color().WithAlpha(a));
}

void TapIndicator::Start() {
    image = GetComponent<Image>();
    if (!image) {
        Log::Error("TapIndicator on " + name() + " has no Image component");
        return;
    }
    SetAlpha(0);
    // Hide may run before Start; the flag then keeps the fade from starting.
    if (!hidden_) fade_ = StartCoroutine(FadeIn());
}

Coroutine TapIndicator::FadeIn() {
    if (startDelay > 0) co_await WaitForSeconds(startDelay);
    float elapsed = 0;
    // A zero duration skips the loop, so nothing divides by it.
    while (elapsed < fadeInDuration) {
        SetAlpha(std::min(1.0f, elapsed / fadeInDuration));
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    SetAlpha(1);
}

void TapIndicator::Hide() {
    hidden_ = true;
    if (fade_) StopCoroutine(fade_);
    fade_.Reset();
    SetAlpha(0);
}
