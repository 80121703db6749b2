/*
 * Flips one visibility flag and applies it to the main interface, the player bar and the button's
 * raycaster and image. A button click reaches ToggleUI directly, while a press made during hiding
 * goes through Update and a delayed coroutine.
 */
#include "game/UI/HideUIBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/PlayerBar.h"

using namespace engine;

Ref<HideUIBehaviour> HideUIBehaviour::instance_;

void HideUIBehaviour::Awake() { ClaimSingleton(instance_, this); }

void HideUIBehaviour::Start() {
    if (btn) {
        Ref<HideUIBehaviour> self(this);
        btn->onClick.AddListener([self] {
            if (self) self->ToggleUI();
        });
        buttonRaycaster = btn->gameObject()->GetComponent<GraphicRaycaster>();
        if (!buttonRaycaster) buttonRaycaster = btn->gameObject()->AddComponent<GraphicRaycaster>();
    }
    playerBar = PlayerBar::Instance() ? PlayerBar::Instance()->gameObject() : nullptr;
}

void HideUIBehaviour::ToggleUI() {
    visible_ = !visible_;
    if (mainUI) mainUI->SetActive(visible_);
    if (playerBar) playerBar->SetActive(visible_);
    // Off while hidden, so one press cannot both click the unseen button and start the delayed
    // toggle, which would flip the flag twice.
    if (buttonRaycaster) buttonRaycaster->SetEnabled(visible_);
    if (btn)
        if (auto* image = btn->gameObject()->GetComponent<Image>()) {
            Color c = image->color();
            c.a = visible_ ? 1.0f : 0.0f;
            image->SetColor(c);
        }
    UISoundManager::Play("click1");
}

void HideUIBehaviour::Update() {
    if (Input::GetMouseButtonDown(0) && !visible_) {
        // Another press restarts the wait: presses at 0 s and 0.1 s give a single toggle at about
        // 0.3 s.
        StopCoroutine(toggleCoroutine_);
        toggleCoroutine_ = StartCoroutine(DelayedToggleUI());
    }
}

Coroutine HideUIBehaviour::DelayedToggleUI() {
    co_await WaitForSeconds{0.2f};
    toggleCoroutine_ = {};
    ToggleUI();
}
