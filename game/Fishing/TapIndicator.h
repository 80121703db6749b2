#pragma once
// The tap prompt of the fishing scene: fades in a few seconds after the scene opens and is gone
// for good once the player casts.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class TapIndicator : public engine::Component {
public:
    float fadeInDuration = 1;
    float startDelay = 4;
    engine::Ref<engine::Image> image;

    void Start() override;
    // Stops a fade still running and leaves the image transparent.
    void Hide();
    bool IsHidden() const { return hidden_; }

private:
    engine::Coroutine FadeIn();
    void SetAlpha(float a);
    engine::CoroutineHandle fade_;
    bool hidden_ = false;
};
