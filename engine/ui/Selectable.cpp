/*
 * Turns pointer events and the interactable flag into one of four states and paints that state on
 * the target graphic. The handlers only keep two flags, and the state is worked out from them
 * whenever it is needed, so no stored state can go stale. Handlers repaint at once; the repaint in
 * LateUpdate also picks up changes that raise no event here, such as SetInteractable or a canvas
 * group above.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableFor(gameObject()); }

// The order of the tests is the priority: a control both pressed and hovered shows Pressed, and
// one that is not interactable shows Disabled whatever its flags say.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::OnDisable() {
    // Cleared so that the control does not come back pressed or highlighted when it is enabled
    // again.
    pressed_ = hovered_ = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const State s = currentState();
    if (transition == Transition::ColorTint) {
        Color c = s == State::Disabled      ? colors.disabledColor
                  : s == State::Pressed     ? colors.pressedColor
                  : s == State::Highlighted ? colors.highlightedColor
                                            : colors.normalColor;
        // With a multiplier of 2 a channel of 0.784 becomes 1.568 and is clamped to 1.
        const float m = colors.colorMultiplier;
        g->SetTint({Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)});
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            image->SetOverrideSprite(s == State::Disabled      ? spriteState.disabledSprite
                                     : s == State::Pressed     ? spriteState.pressedSprite
                                     : s == State::Highlighted ? spriteState.highlightedSprite
                                                               : nullptr);
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    ApplyLook();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable(), so a control disabled while held does not stay
    // pressed.
    pressed_ = false;
    ApplyLook();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyLook();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyLook();
}

}  // namespace engine
