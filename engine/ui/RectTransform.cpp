/*
 * Turns anchors, pivot, size delta and anchored position into a local position on the Transform,
 * and answers size, corner and hit queries from the same values. Sizes are worked out on demand,
 * up the chain of parent rects. Sync is the hub: it brings the parent up to date first, takes in
 * moves made directly on the Transform, then writes the new position. The anchor, pivot and size
 * setters in the header do not sync, so their effect reaches the Transform with the next call that
 * does.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Awake() { Sync(); }

// The first call only records the size, since lastSize_ starts at x = -1 to mark that nothing was
// measured yet. Storing the new size before returning means each change is reported once.
bool RectTransform::ConsumeSizeChange() {
    const Vector2 s = size();
    if (s == lastSize_) return false;
    const bool first = lastSize_.x < 0;
    lastSize_ = s;
    return !first;
}

// Looks at the immediate parent only, so a plain Transform in between cuts the element off from
// rects higher up.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Climbs to the top instead of stopping at the first match, so the outermost active canvas
    // wins over nested ones.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    return found;
}

Vector2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->size() : Vector2{};
    // A parent 200 wide, anchors 0 to 1 and a sizeDelta of -20 give 180. Without a parent rect the
    // size is just sizeDelta.
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::Sync() const {
    if (drivenByCanvas_) return;
    const RectTransform* p = parentRect();
    if (p) p->Sync();
    Transform* t = transform();
    Vector3 local = t->localPosition();
    // Code moved the Transform since the last write: take the move into anchoredPosition.
    if (local.x != written_.x || local.y != written_.y) anchoredPosition_ += Vector2{local.x, local.y} - written_;
    Vector2 at = anchoredPosition_;
    if (p) {
        const Rect pr = p->rect();
        const Vector2 pmin{pr.x, pr.y}, psize{pr.width, pr.height};
        const Vector2 anchorPoint = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
        // For a 200x100 parent with a centred pivot, pmin is (-100, -50). Anchors both at (1, 1)
        // and an anchoredPosition of (-10, -5) then give (90, 45).
        at = pmin + Mul(psize, anchorPoint) + anchoredPosition_;
    }
    if (local.x != at.x || local.y != at.y) t->SetLocalPosition({at.x, at.y, local.z});
    // Has to match what the Transform now holds, or the next Sync would take this write for a move
    // by hand and add it to anchoredPosition_.
    written_ = at;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Absorbs any pending move of the Transform first; otherwise the second Sync would add that
    // move on top of v.
    Sync();
    anchoredPosition_ = v;
    Sync();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    // Shifting the pivot by this share keeps the upper-right edge still. With pivot 0.5, size 100
    // and position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax
    // stays 50.
    SetAnchoredPosition(anchoredPosition_ + Mul(d, Vector2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    SetAnchoredPosition(anchoredPosition_ + Mul(d, pivot_));
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SetOffsetMin({0, 0});
    SetOffsetMax({0, 0});
}

// Solves size() for sizeDelta: 150 wanted in a 200 wide parent with anchors 0.5 apart stores 50.
// The element's own position does not depend on its size, so no Sync is needed.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->size() : Vector2{};
    if (axis == 0)
        sizeDelta_.x = s - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = s - parentSize.y * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float s) {
    const int axis = (edge == 2 || edge == 3) ? 1 : 0;
    const bool fromMax = edge == 1 || edge == 2;
    const float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 p = anchoredPosition();
    if (axis == 0) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = s;
        // Right edge, inset 10, size 40, pivot 0.5: the pivot sits at -10 - 20 = -30 from the
        // parent's right side. The other axis keeps its anchors, size and position.
        p.x = fromMax ? -inset - s * (1 - pivot_.x) : inset + s * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = s;
        p.y = fromMax ? -inset - s * (1 - pivot_.y) : inset + s * pivot_.y;
    }
    SetAnchoredPosition(p);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Sync();
    const Rect r = rect();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.yMax(), 0}),
            m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& v : c) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Sync();
    // Testing in local space lets the plain rect check work for rotated and scaled elements, which
    // worldRect would only approximate.
    const Vector3 local = transform()->InverseTransformPoint({screen.x, screen.y, 0});
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
