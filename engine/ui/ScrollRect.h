#pragma once
// ScrollRect: moves its content rect inside a viewport (its own rect unless set) by dragging and
// by the mouse wheel, vertically and/or horizontally, never past the content's edges.
// normalizedPosition is 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown (1 = top).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 8;  // canvas units a wheel step
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content and view boxes in the view's local space.
    bool Bounds(Rect& view, Rect& contentBox) const;
    // Moves the content by `delta` canvas units (view space), kept inside its limits.
    void MoveContent(Vector2 delta);
    void Clamp();
    void Notify();
    Vector2 dragStartContent_;
    Vector2 dragStartPointer_;
    bool dragging_ = false;
    Vector2 lastNormalized_{-1, -1};
};

}  // namespace engine
