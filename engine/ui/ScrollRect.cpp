/*
 * Scrolls a content rectangle behind a view rectangle by dragging, by wheel or from code. Bounds
 * measures both in the view's local space, and the position queries and limits are built on it.
 * Drags, wheel turns and SetNormalizedPosition all go through MoveContent, which moves the
 * content, clamps it and then notifies listeners. LateUpdate repeats the clamp and the
 * notification for changes that came from elsewhere.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Without a viewport the component's own rectangle serves as the view.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Returns false when the view or the content is missing, and callers must then not use the two
// rects. The box is the axis-aligned bounds of the content's corners, so scaled or rotated content
// is measured as it appears in the view.
bool ScrollRect::Bounds(Rect& view, Rect& box) const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return false;
    view = v->rect();
    const auto corners = c->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        const Vector3 l = v->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, l.x), x1 = std::max(x1, l.x), y0 = std::min(y0, l.y), y1 = std::max(y1, l.y);
    }
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, box;
    if (!Bounds(view, box)) return {};
    auto axis = [](float viewMin, float viewSize, float boxMin, float boxSize) {
        const float hidden = boxSize - viewSize;
        // Content that fits has nothing to scroll, and dividing by the hidden size would be
        // meaningless, so the result is 0 or 1 depending on whether it starts beyond the view's
        // lower edge.
        if (hidden <= 0.001f) return boxMin > viewMin + 0.001f ? 1.0f : 0.0f;
        // 0 lines up the left or bottom edges, 1 the right or top ones. A view from -50, 100 high,
        // with content from -150, 300 high, gives (-50 + 150) / 200 = 0.5.
        return Mathf::Clamp01((viewMin - boxMin) / hidden);
    };
    return {axis(view.x, view.width, box.x, box.width), axis(view.y, view.height, box.y, box.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect view, box;
    if (!Bounds(view, box)) return;
    Vector2 delta;
    // The inverse of normalizedPosition: 0.5 with 200 hidden and a view starting at -50 puts the
    // content's start at -150. An axis on which the content fits is left alone.
    if (box.width > view.width) delta.x = (view.x - Mathf::Clamp01(p.x) * (box.width - view.width)) - box.x;
    if (box.height > view.height) delta.y = (view.y - Mathf::Clamp01(p.y) * (box.height - view.height)) - box.y;
    MoveContent(delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    // View-space units to the content's parent space (they match unless something between scales).
    const Vector3 w0 = v->transform()->TransformPoint({0, 0, 0});
    // Converting two points and taking their difference cancels the translation, leaving only
    // scale and rotation applied to delta.
    const Vector3 w1 = v->transform()->TransformPoint({delta.x, delta.y, 0});
    Transform* parent = c->transform()->parent();
    const Vector3 p0 = parent ? parent->InverseTransformPoint(w0) : w0;
    const Vector3 p1 = parent ? parent->InverseTransformPoint(w1) : w1;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{p1.x - p0.x, p1.y - p0.y});
    // Clamping comes before Notify so that listeners get the final position, not one beyond the
    // edge.
    Clamp();
    Notify();
}

void ScrollRect::Clamp() {
    Rect view, box;
    if (!Bounds(view, box)) return;
    // Content larger than the view must cover it; smaller content stays where its layout put it.
    Vector2 fix;
    if (box.width > view.width) {
        // At most one of the two tests per axis can hold, since the content is larger than the
        // view here. A view from 0 to 100 with content from 20 to 320 gets a fix of -20.
        if (box.x > view.x) fix.x = view.x - box.x;
        if (box.xMax() < view.xMax()) fix.x = view.xMax() - box.xMax();
    }
    if (box.height > view.height) {
        if (box.y > view.y) fix.y = view.y - box.y;
        if (box.yMax() < view.yMax()) fix.y = view.yMax() - box.yMax();
    }
    if (fix.x == 0 && fix.y == 0) return;
    RectTransform* c = content.Get();
    c->SetAnchoredPosition(c->anchoredPosition() + fix);
}

void ScrollRect::Notify() {
    const Vector2 now = normalizedPosition();
    if (now == lastNormalized_) return;
    // Stored before the listeners run, so one that sets the same position again does not trigger
    // another round.
    lastNormalized_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    // Set only when both rectangles exist, and OnDrag ignores moves until then.
    dragging_ = true;
    dragStartContent_ = c->anchoredPosition();
    // From where the press began, so the threshold's distance is not lost.
    const Vector3 l = v->transform()->InverseTransformPoint({e.pressPosition.x, e.pressPosition.y, 0});
    dragStartPointer_ = {l.x, l.y};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!dragging_ || !c || !v) return;
    const Vector3 l = v->transform()->InverseTransformPoint({e.position.x, e.position.y, 0});
    Vector2 d{l.x - dragStartPointer_.x, l.y - dragStartPointer_.y};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // From the drag's start, so the content stays under the finger.
    const Vector2 current = c->anchoredPosition();
    // The target is absolute, so dragging past the edge leaves no offset behind. If the content
    // stops at 50 while the finger goes on to 80, it stays there until the finger is back below
    // 50.
    const Vector2 wanted = dragStartContent_ + d;
    MoveContent(wanted - current);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    // The y sign is flipped so that positive means towards later content on both axes, which lets
    // either wheel direction stand in for the other below.
    Vector2 d{e.scrollDelta.x, -e.scrollDelta.y};
    // A wheel turn scrolls whichever axis this view moves along.
    if (vertical && !horizontal) {
        // The stronger direction wins: on a vertical view, a sideways turn of 3 with a vertical
        // one of 1 scrolls by 3.
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0;
    }
    // Wheel up (y > 0) shows what is above: the content moves down.
    MoveContent({-d.x * scrollSensitivity, d.y * scrollSensitivity});
}

// Content or view can change size or be moved without any scroll input, so the limits are applied
// again every frame and listeners hear of the result.
void ScrollRect::LateUpdate() {
    Clamp();
    Notify();
}

}  // namespace engine
