/*
 * Wires the Button on its own object to flip decoratorUI's active state; without that Button
 * nothing is hooked up.
 */
#include "game/UI/HideDecoratorUI.h"

using namespace engine;

void HideDecoratorUI::Start() {
    toggleBtn = GetComponent<Button>();
    if (!toggleBtn) return;
    Ref<HideDecoratorUI> self(this);
    toggleBtn->onClick.AddListener([self] {
        if (self) self->ToggleUI();
    });
}

void HideDecoratorUI::ToggleUI() {
    if (decoratorUI) decoratorUI->SetActive(!decoratorUI->activeSelf());
}
