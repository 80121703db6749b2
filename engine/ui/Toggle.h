#pragma once
// Toggle: an on/off selectable. A click flips it (while interactable) and raises onValueChanged;
// SetIsOnWithoutNotify changes it quietly. `graphic` (the check mark) shows only while on.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

// Slider: a value between minValue and maxValue set by pressing or dragging along its rect
// (or by code). The fill rect's anchors follow the value, and the handle's.
class Slider final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    float Clamp(float v) const;
    void FollowPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
