/*
 * Runs one coroutine over the tagged canvas groups: a wait, a gradual drop in alpha, then HideAll,
 * which also turns their input off. OnClick stops that coroutine, shows the groups in full and
 * starts a new one, so a tap that is accepted begins the wait again. Two static slots hold the
 * questions about the fish panel and decorator mode, and each is tested for being set before it is
 * called.
 */
#include "game/UI/Components/FadeOutUI.h"

#include <algorithm>

#include "engine/core/EngineStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"

using namespace engine;

std::function<bool()>& FadeOutUI::isFishPanelOpen() {
    static engine::EngineStatic<std::function<bool()>> slot;
    return *slot;
}

std::function<bool()>& FadeOutUI::isDecoratorMode() {
    static engine::EngineStatic<std::function<bool()>> slot;
    return *slot;
}

namespace {
bool DecoratorMode() { return FadeOutUI::isDecoratorMode() && FadeOutUI::isDecoratorMode()(); }
bool KeptInDecorator(CanvasGroup* g) { return DecoratorMode() && g->gameObject()->name() == "PlayerBar"; }
void Show(CanvasGroup* g) {
    g->SetAlpha(1);
    g->interactable = true;
    g->blocksRaycasts = true;
}
}  // namespace

void FadeOutUI::Start() {
    RefreshFadeGroups();
    if (auto* box = GetComponent<BoxCollider2D>())
        box->size = Vector2(static_cast<float>(Screen::width() / 10), static_cast<float>(Screen::height() / 10));
    OnClick();
}

void FadeOutUI::DropDestroyed() {
    // The loops over the list call through each reference without a check, so dead ones have to go
    // first.
    std::erase_if(fadeGroups, [](const Ref<CanvasGroup>& g) { return !g; });
}

void FadeOutUI::RefreshFadeGroups() {
    fadeGroups.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("FadeOut")) {
        if (auto* g = go->GetComponent<CanvasGroup>()) {
            fadeGroups.emplace_back(g);
        } else {
            Log::Warning("Object " + go->name() + " has the FadeOut tag but no CanvasGroup");
        }
    }
    if (disableFading || fadeGroups.empty()) return;
    // The old run is stopped before its handle is overwritten, or two runs would lower the same
    // groups at once.
    StopCoroutine(fadeCoroutine_);
    fadeCoroutine_ = StartCoroutine(FadeOutAfterDelay());
}

void FadeOutUI::OnClick() {
    // Returns before anything is touched, so a wait or fade already running goes on.
    if (isFishPanelOpen() && isFishPanelOpen()()) return;
    DropDestroyed();
    StopCoroutine(fadeCoroutine_);
    for (auto& g : fadeGroups) Show(g.Get());
    if (!fadeGroups.empty()) fadeCoroutine_ = StartCoroutine(FadeOutAfterDelay());
}

void FadeOutUI::HideAll() {
    for (auto& g : fadeGroups) {
        // Shown instead of skipped, so the bar also recovers if decorator mode began after it had
        // faded.
        if (KeptInDecorator(g.Get())) {
            Show(g.Get());
            continue;
        }
        g->SetAlpha(0);
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void FadeOutUI::DisableUI() {
    DropDestroyed();
    HideAll();
    StopCoroutine(fadeCoroutine_);
}

Coroutine FadeOutUI::FadeOutAfterDelay() {
    co_await WaitForSeconds{delayBeforeFade};
    DropDestroyed();
    // True for an empty list as well, so there is no fade when nothing is visible.
    if (std::none_of(fadeGroups.begin(), fadeGroups.end(), [](const Ref<CanvasGroup>& g) { return g->alpha() > 0; }))
        co_return;
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        DropDestroyed();
        if (fadeGroups.empty()) co_return;
        elapsed += Time::deltaTime();
        // With a fadeDuration of 2, half a second in gives 1 - 0.25 = 0.75. Input stays on until
        // HideAll runs at the end.
        const float alpha = 1 - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        for (auto& g : fadeGroups) g->SetAlpha(KeptInDecorator(g.Get()) ? 1.0f : alpha);
        co_await NextFrame{};
    }
    HideAll();
}
