/*
 * Drives CanvasGroup alphas frame by frame. clickhint adds up frame times and turns round at each
 * end, while FadePulse derives its alpha directly from the time since Start.
 */
#include "game/UI/HintEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

using namespace engine;

// Each enable restarts the fade with only the right image showing.
void clickhint::OnEnable() {
    elapsed = 0;
    leftToRight = true;
    SetAlpha(0, 1);
}

void clickhint::SetAlpha(float left, float right) {
    if (canvasGroupLeft) canvasGroupLeft->SetAlpha(left);
    if (canvasGroupRight) canvasGroupRight->SetAlpha(right);
}

void clickhint::Update() {
    if (!canvasGroupLeft || !canvasGroupRight) return;
    elapsed += Time::unscaledDeltaTime();
    const float t = std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
    if (leftToRight) {
        SetAlpha(t, 1 - t);
    } else {
        SetAlpha(1 - t, t);
    }
    if (elapsed >= fadeDuration) {
        elapsed = 0;
        leftToRight = !leftToRight;
    }
}

void FadePulse::Start() {
    canvasGroup = GetComponent<CanvasGroup>();
    startTime_ = Time::realtimeSinceStartup();
}

void FadePulse::Update() {
    if (!canvasGroup) return;
    const float now = Time::realtimeSinceStartup() - startTime_;
    // Maps the sine's -1..1 to 0..1; at time 0 this gives 0.5, so the pulse starts midway between
    // minAlpha and maxAlpha.
    const float t = std::clamp((std::sin(now * pulseSpeed) + 1) * 0.5f, 0.0f, 1.0f);
    canvasGroup->SetAlpha(minAlpha + t * (maxAlpha - minAlpha));
}
