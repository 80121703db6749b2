#pragma once
// Selectable: base of the controls (buttons, toggles, sliders, text fields). It is interactable
// when its own flag is on and every canvas group above allows it, and shows its state on its
// target graphic: a colour tint (multiplied with the graphic's own colour) or a sprite swap.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1);
    Color selectedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.502f);
    float colorMultiplier = 1;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // the object's own graphic when unset

    State currentState() const;
    // Applies the look of the current state now (also done every frame).
    void ApplyLook();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    Selectable() = default;
    bool pressed_ = false;
    bool hovered_ = false;

private:
    bool interactable_ = true;
};

}  // namespace engine
