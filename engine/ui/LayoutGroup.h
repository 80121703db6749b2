#pragma once
// Automatic layout. Each frame (and on request through LayoutRebuilder) the UI pass walks every
// canvas top-down: a ContentSizeFitter sizes its own rect, then a layout group places (and, when
// it controls their size, sizes) its active children in sibling order, then the children do
// the same for theirs. Preferred sizes come bottom-up: a LayoutElement's preferred size if set,
// else a layout group's (padding + children + spacing), a text's or an image's sprite size.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;
class Transform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Overrides the sizes a layout group reads for this object; negative values are unset.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment() const { return alignment_; }
    // Where the children sit when they do not fill the rect (UpperLeft .. LowerRight).
    void SetChildAlignment(TextAnchor a) { alignment_ = a; }
    // The group's preferred size along an axis (0 = x, 1 = y).
    virtual float PreferredSize(int axis) const = 0;
    // Places the children in the group's rect.
    virtual void SetLayout() = 0;

protected:
    LayoutGroup() = default;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

// A row (horizontal) or column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    float PreferredSize(int axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    int axis_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Children in cells of one size, row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    float PreferredSize(int axis) const override;
    void SetLayout() override;
    // Columns for `children` children in the current rect.
    int ColumnCount(int children) const;
};

// Sizes its own rect to its content's preferred (or minimum) size, per axis.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

class LayoutRebuilder {
public:
    // Runs size fitters and layout groups under `rect` now, so sizes read next are current.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

namespace Layout {
// The preferred and minimum size of an element along an axis (0 = x, 1 = y).
float PreferredSize(const RectTransform* rt, int axis);
float MinSize(const RectTransform* rt, int axis);
// One element's part of the layout pass: its fitter, then its group.
void ApplyOwn(RectTransform* rt);
void ApplyChildren(RectTransform* rt);
}  // namespace Layout

}  // namespace engine
