#pragma once
// FadeOutUI: after a while without a tap the tank screen's controls (canvas groups on objects
// tagged "FadeOut") fade out so the player can watch the fish; a tap brings them back at once.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class FadeOutUI : public engine::Component {
public:
    float fadeDuration = 2;
    float delayBeforeFade = 10;
    std::vector<engine::Ref<engine::CanvasGroup>> fadeGroups;
    bool disableFading = false;

    // The fish panel being open (taps then change nothing) and decorator mode (the coins bar then
    // never fades); unset means closed and off.
    static std::function<bool()>& isFishPanelOpen();
    static std::function<bool()>& isDecoratorMode();

    void Start() override;
    void RefreshFadeGroups();
    void OnClick();
    void DisableUI();

private:
    engine::Coroutine FadeOutAfterDelay();
    void DropDestroyed();
    void HideAll();
    engine::CoroutineHandle fadeCoroutine_;
};
