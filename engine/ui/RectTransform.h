#pragma once
// RectTransform: a UI element's rectangle, placed in its parent's rectangle by anchors.
//
// The anchors (anchorMin/anchorMax, 0..1 of the parent's rect) give a reference area; the
// element's size is that area's size plus sizeDelta, and anchoredPosition is where the pivot sits
// relative to the anchors' point at the pivot. The element drives its object's Transform local
// position (x, y) from these values; moving the Transform by hand moves anchoredPosition the same
// amount, so either can be set. Local scale and rotation stay the Transform's.
//
// UI world space is screen pixels from the bottom-left (the root canvas maps canvas units to it),
// so world corners compare directly with pointer positions.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Edges relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent: anchors 0..1, offsets 0.
    void Stretch();
    // Size along one axis (0 = x, 1 = y) kept independent of anchors, as layout code sets it.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetInsetAndSizeFromParentEdge(int edge, float inset, float size);  // edge: 0 left, 1 right, 2 top, 3 bottom

    // The rectangle in local space, around the pivot (x, y = lower-left corner).
    Rect rect() const;
    Vector2 size() const;
    // Corners in UI world space (screen pixels): lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned box around the world corners.
    Rect worldRect() const;
    // True when the screen point falls inside the (possibly rotated or scaled) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    // Parent's RectTransform, if any.
    RectTransform* parentRect() const;
    // The root canvas this element draws on (nullptr outside any canvas).
    Canvas* rootCanvas() const;

    // Brings this element's Transform (and its parents') up to date with the anchors; queries do
    // this themselves, so game code rarely needs it.
    void Sync() const;

    void Awake() override;

    // For the layout pass: true when the size changed since the last call (never on the first).
    bool ConsumeSizeChange();

private:
    friend class Canvas;
    friend class UiSystem;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    // The local position last written to the Transform, to notice when code moved it directly.
    mutable Vector2 written_;
    bool drivenByCanvas_ = false;
    Vector2 lastSize_{-1, -1};  // for the dimensions-changed callback
};

}  // namespace engine
