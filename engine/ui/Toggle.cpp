/*
 * Keeps the values of an on/off control and a slider and mirrors them onto their graphics. A
 * notifying setter stores the value, refreshes the visuals and raises the event last, so a
 * listener reads the new state; pointer input goes through these setters too. LateUpdate refreshes
 * the visuals again, which picks up public fields changed directly, such as the limits or the
 * direction.
 */
#include "engine/ui/Toggle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // An unchanged value raises nothing, so a listener that sets the same value again does not
    // loop.
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetTint(isOn_ ? Color::White() : Color::Clear());
}

float Slider::Clamp(float v) const {
    // The limits are sorted first, so minValue may be the larger one, as in a slider running from
    // 10 to 0.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    return maxValue == minValue ? 0 : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::FollowPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    // The track is the handle's parent, else the fill's parent, else the slider's own rect.
    const RectTransform* area = handleRect ? handleRect->parentRect() : nullptr;
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    area->Sync();
    const Vector3 local = area->transform()->InverseTransformPoint({e.position.x, e.position.y, 0});
    const Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    // With r.x at -100 and a width of 200, local x 50 gives 0.75, or 0.25 when the direction is
    // reversed. A drag past either end is clamped below.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { FollowPointer(e); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        // The fill reaches from the starting edge to the value: 0.3 gives anchors 0 to 0.3, or 0.7
        // to 1 when reversed.
        Vector2 lo{0, 0}, hi{1, 1};
        if (vertical)
            (reverse ? lo.y : hi.y) = reverse ? 1 - t : t;
        else
            (reverse ? lo.x : hi.x) = reverse ? 1 - t : t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reverse ? 1 - t : t;
        if (vertical)
            handle->SetAnchors({0, at}, {1, at});
        else
            handle->SetAnchors({at, 0}, {at, 1});
    }
}

}  // namespace engine
