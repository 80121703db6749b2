#pragma once
// Small effects on hint panels: clickhint cross-fades two images (a pointer moving between two
// places) and FadePulse makes an image pulse. Both run on real time, so they keep going while the
// game is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class clickhint : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroupLeft, canvasGroupRight;
    float fadeDuration = 1;
    float elapsed = 0;
    bool leftToRight = true;

    void OnEnable() override;
    void Update() override;
    void SetAlpha(float left, float right);
    void ShowHint() {}
};

class FadePulse : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float pulseSpeed = 5;
    float minAlpha = 0;
    float maxAlpha = 1;

    void Start() override;
    void Update() override;

private:
    float startTime_ = 0;
};
