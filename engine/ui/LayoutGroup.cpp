/*
 * Measures and arranges UI children. Layout::PreferredSize asks an element's own settings and
 * content, and for a group it recurses through the children, so sizes come from the bottom up,
 * while SetLayout writes positions from the top down using the rect the parent has already
 * settled. Both group kinds take their children from LayoutChildren and write through Place, so
 * measuring and placing agree on who takes part. Width is handled before height throughout,
 * because heights can depend on it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A disabled component counts as absent, so switching one off removes its influence without
// deleting it.
template <class T>
const T* Live(const GameObject* go) {
    const T* c = go->GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

const LayoutElement* ElementOf(const RectTransform* rt) { return Live<LayoutElement>(rt->gameObject()); }

// The children a group arranges: active, with a rect, not opted out.
std::vector<RectTransform*> LayoutChildren(const Component* group) {
    std::vector<RectTransform*> out;
    for (Transform* t : group->transform()->children()) {
        GameObject* go = t->gameObject();
        // Looks at the child's own active flag, so a group can still be measured while an ancestor
        // is inactive. Objects awaiting destruction give up their slot at once.
        if (!go->activeSelf() || go->IsPendingDestroy()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (const LayoutElement* le = ElementOf(rt); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float Flexible(const RectTransform* rt, int axis) {
    const LayoutElement* le = ElementOf(rt);
    const float f = le ? (axis == 0 ? le->flexibleWidth : le->flexibleHeight) : -1;
    // Unset values are negative and count as no share of the extra room.
    return f > 0 ? f : 0;
}

bool Fits(const RectTransform* rt, int axis) {
    const ContentSizeFitter* f = Live<ContentSizeFitter>(rt->gameObject());
    return f && (axis == 0 ? f->horizontalFit : f->verticalFit) != ContentSizeFitter::FitMode::Unconstrained;
}

// The size a group uses for a child: its preferred size when the group controls it (or the
// child fits itself to its content), else its current size.
float ChildSize(const RectTransform* rt, int axis, bool controlled) {
    if (controlled || Fits(rt, axis)) return Layout::PreferredSize(rt, axis);
    return Axis(rt->size(), axis);
}

void Place(RectTransform* child, int axis, float pos, float size) {
    // Along x from the left edge; along y from the top edge.
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? 0 : 2, pos, size);
}

}  // namespace

// An explicit preferred size wins over content but not over the minimum: preferred 50 with minimum
// 80 gives 80. Otherwise the largest of group, text and image is used, again raised to the
// minimum. Unset minimums are negative and cannot win either comparison.
float Layout::PreferredSize(const RectTransform* rt, int axis) {
    const GameObject* go = rt->gameObject();
    if (const LayoutElement* le = ElementOf(rt)) {
        const float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        const float m = axis == 0 ? le->minWidth : le->minHeight;
        if (p >= 0) return std::max(p, m);
    }
    float best = 0;
    if (const LayoutGroup* g = go->GetComponent<LayoutGroup>(); g && g->enabled())
        best = std::max(best, g->PreferredSize(axis));
    if (const Text* t = Live<Text>(go)) best = std::max(best, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    if (const Image* i = Live<Image>(go)) {
        // The middle of a sliced sprite stretches, so its borders are all the room it needs.
        if (i->type() == Image::Type::Sliced && i->sprite()) {
            const SpriteBorder& b = i->sprite()->border();
            best = std::max(best, axis == 0 ? b.left + b.right : b.bottom + b.top);
        } else {
            best = std::max(best, axis == 0 ? i->preferredWidth() : i->preferredHeight());
        }
    }
    if (const LayoutElement* le = ElementOf(rt)) best = std::max(best, axis == 0 ? le->minWidth : le->minHeight);
    return best;
}

// An explicit minimum comes first, even 0; a group falls back to its preferred size, and an
// element with neither yields 0.
float Layout::MinSize(const RectTransform* rt, int axis) {
    if (const LayoutElement* le = ElementOf(rt)) {
        const float m = axis == 0 ? le->minWidth : le->minHeight;
        if (m >= 0) return m;
    }
    if (const LayoutGroup* g = rt->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled())
        return g->PreferredSize(axis);
    return 0;
}

void Layout::ApplyOwn(RectTransform* rt) {
    const ContentSizeFitter* f = Live<ContentSizeFitter>(rt->gameObject());
    if (!f) return;
    // Width first: a text's preferred height depends on its width.
    const ContentSizeFitter::FitMode modes[2] = {f->horizontalFit, f->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == ContentSizeFitter::FitMode::Unconstrained) continue;
        // Evaluated inside the loop so that the height is measured after the new width has been
        // written.
        const float s = modes[axis] == ContentSizeFitter::FitMode::MinSize ? MinSize(rt, axis) : PreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, s);
    }
}

void Layout::ApplyChildren(RectTransform* rt) {
    LayoutGroup* g = rt->GetComponent<LayoutGroup>();
    if (g && g->isActiveAndEnabled()) g->SetLayout();
}

// Along the group's own axis children and gaps add up; across it the largest child decides. Three
// children of 30 with spacing 5 and padding 10 on both sides need 90 + 10 + 20 = 120.
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const std::vector<RectTransform*> kids = LayoutChildren(this);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    float total = 0;
    if (axis == axis_) {
        for (const RectTransform* c : kids) total += ChildSize(c, axis, control);
        // The emptiness check matters because size() - 1 is unsigned and would wrap to a huge
        // number.
        if (!kids.empty()) total += spacing * float(kids.size() - 1);
    } else {
        for (const RectTransform* c : kids) total = std::max(total, ChildSize(c, axis, control));
    }
    return total + float(axis == 0 ? padding.horizontal() : padding.vertical());
}

// Handles x completely before y, so a child whose height follows from its width is measured at the
// width just given to it.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const std::vector<RectTransform*> kids = LayoutChildren(this);
    if (kids.empty()) return;
    const Vector2 size = rt->size();
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float start = float(axis == 0 ? padding.left : padding.top);
        const float avail = Axis(size, axis) - float(axis == 0 ? padding.horizontal() : padding.vertical());
        const float align = axis == 0 ? AnchorFractionX(alignment_) : AnchorFractionY(alignment_);
        if (axis == axis_) {
            std::vector<float> sizes, flex;
            float sum = spacing * float(kids.size() - 1), flexSum = 0;
            for (const RectTransform* c : kids) {
                sizes.push_back(ChildSize(c, axis, control));
                // Force-expand acts as a minimum weight of 1, so a child with a larger flexible
                // value still gets more.
                flex.push_back(std::max(Flexible(c, axis), expand ? 1.0f : 0.0f));
                sum += sizes.back();
                flexSum += flex.back();
            }
            float surplus = avail - sum;
            // Extra room goes to flexible children: grown when the group sizes them, else spread out.
            std::vector<float> slots = sizes;
            if (surplus > 0 && flexSum > 0) {
                for (size_t i = 0; i < kids.size(); ++i) {
                    // A slot is the room reserved for a child, which may exceed its size. With 300
                    // available, two children of 50, no spacing and weights 1 and 3, the surplus
                    // of 200 makes slots of 100 and 200.
                    slots[i] += surplus * flex[i] / flexSum;
                    if (control) sizes[i] = slots[i];
                }
                // The slots have absorbed the surplus, so the row as a whole must not be shifted
                // by the alignment as well.
                surplus = 0;
            }
            // A negative surplus is treated as zero: children that do not fit begin at the padding
            // and run over the far end.
            float pos = start + std::max(0.0f, surplus) * align;
            for (size_t i = 0; i < kids.size(); ++i) {
                // Where the group does not control the size, the child keeps its own and is
                // aligned inside its wider slot; for controlled children the difference is zero.
                Place(kids[i], axis, pos + (slots[i] - sizes[i]) * align, sizes[i]);
                pos += slots[i] + spacing;
            }
        } else {
            for (RectTransform* c : kids) {
                float s = ChildSize(c, axis, control);
                // Across the axis there is nothing to share, so a stretched child takes the whole
                // available extent.
                if (control && (expand || Flexible(c, axis) > 0)) s = avail;
                Place(c, axis, start + (avail - s) * align, s);
            }
        }
    }
}

int GridLayoutGroup::ColumnCount(int n) const {
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(1, constraintCount);
        // Rounds up, so 7 children in 3 rows need 3 columns. A count below 1 is read as 1, which
        // also keeps the divisor from being zero.
        case Constraint::FixedRowCount: return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case Constraint::Flexible: {
            const RectTransform* rt = GetComponent<RectTransform>();
            const float width = rt ? rt->size().x - float(padding.horizontal()) : 0;
            // A row has one gap fewer than cells, so one spacing is added before dividing: width
            // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition stops
            // float noise from losing a column that fits exactly.
            const int fit = int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
            return std::max(1, fit);
        }
    }
    return 1;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = int(LayoutChildren(this).size());
    int cols = ColumnCount(n);
    // A flexible grid's preferred width cannot rest on the width it has now, so it aims for a
    // roughly square block: 7 children ask for 3 columns. The height does use the columns that fit
    // the current width, which must therefore be set first.
    if (constraint == Constraint::Flexible && axis == 0) cols = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    if (axis == 0) return float(padding.horizontal()) + float(cols) * cellSize.x + float(std::max(0, cols - 1)) * spacing.x;
    return float(padding.vertical()) + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const std::vector<RectTransform*> kids = LayoutChildren(this);
    const int n = int(kids.size());
    if (n == 0) return;
    // Capped at the number of children so that alignment works on occupied columns: two cells in a
    // grid with room for five are centred as a pair.
    const int cols = std::min(ColumnCount(n), n);
    const int rows = (n + cols - 1) / cols;
    const Vector2 size = rt->size();
    const float usedW = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
    const float usedH = float(rows) * cellSize.y + float(rows - 1) * spacing.y;
    // Moves the whole block by a share of the free room. In a 500 wide rect without padding, two
    // cells of 100 with spacing 10 use 210, so a fraction of 0.5 starts them at 145.
    const float x0 = float(padding.left) + (size.x - float(padding.horizontal()) - usedW) * AnchorFractionX(alignment_);
    const float y0 = float(padding.top) + (size.y - float(padding.vertical()) - usedH) * AnchorFractionY(alignment_);
    for (int i = 0; i < n; ++i) {
        // Fills row by row; with 3 columns, child 5 lands in column 2 of row 1.
        const int col = i % cols, row = i / cols;
        Place(kids[size_t(i)], 0, x0 + float(col) * (cellSize.x + spacing.x), cellSize.x);
        Place(kids[size_t(i)], 1, y0 + float(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

// Uses the UI system's subtree pass, and a null rect is ignored.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) UiSystem::LayoutSubtree(rect->transform());
}

}  // namespace engine
