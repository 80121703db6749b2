/*
 * Walks each root canvas's transform tree from the top down, separately for layout, drawing and
 * hit tests. All three walks skip an inactive or dying node together with everything under it.
 * Drawing and hit tests use the rects layout left behind, so layout has to come first:
 * DrawCanvases runs it itself, while RaycastAll relies on the last pass. Group alpha and clips
 * travel down in a shared draw context, and each node undoes its own changes before returning.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Flips y-up to y-down and rounds outward, so a partly covered pixel stays inside the clip. At
// height 100, x 3.4 to 8.1 and y 10.2 to 20.5 give {3, 79, 6, 11}.
RectInt ToDevice(const Rect& r, int deviceHeight) {
    const int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.xMax()));
    const int y0 = int(std::floor(float(deviceHeight) - r.yMax())), y1 = int(std::ceil(float(deviceHeight) - r.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

const RectMask2D* MaskOf(const GameObject* go) {
    const RectMask2D* m = go->GetComponent<RectMask2D>();
    return m && m->enabled() ? m : nullptr;
}

void DrawNode(Transform* t, UiDrawContext& ctx) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    const float savedAlpha = ctx.alpha;
    // Alpha multiplies down the tree (0.5 inside 0.5 gives 0.25). A group that ignores its parents
    // starts from its own value, so children are still walked at alpha 0.
    if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
        ctx.alpha = g->ignoreParentGroups ? g->alpha() : ctx.alpha * g->alpha();
    const RectMask2D* mask = MaskOf(go);
    const Mask* fullMask = dynamic_cast<const Mask*>(mask);
    const bool hideOwn = fullMask && !fullMask->showMaskGraphic;
    if (ctx.alpha > 0 && !hideOwn)
        for (const auto& c : go->components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled() && !gr->IsPendingDestroy())
                gr->DrawGraphic(ctx);
    // Pushed after the node's own graphics, so this clip affects just the children; the pop below
    // must match it.
    if (mask) ctx.graphics.PushClip(ToDevice(mask->clipRect(), ctx.deviceHeight));
    // Children may be added while drawing; walk a copy.
    const std::vector<Transform*> children = t->children();
    for (Transform* child : children) DrawNode(child, ctx);
    if (mask) ctx.graphics.PopClip();
    ctx.alpha = savedAlpha;
}

// Collects hits parent before child, in drawing order. `blocks` is a copy, so a group's setting
// reaches its subtree but not its siblings.
void RaycastNode(Transform* t, Vector2 p, bool blocks, std::vector<Graphic*>& hits) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : (blocks && g->blocksRaycasts);
    if (blocks)
        for (const auto& c : go->components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get());
                gr && gr->raycastTarget && gr->isActiveAndEnabled() && !gr->IsPendingDestroy() && gr->HitTest(p))
                hits.push_back(gr);
    // Children of a mask are hit only inside it.
    if (const RectMask2D* mask = MaskOf(go); mask && !mask->clipRect().Contains(p)) return;
    for (Transform* child : t->children()) RaycastNode(child, p, blocks, hits);
}

void LayoutNode(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (rt) {
        Layout::ApplyOwn(rt);
        rt->Sync();
        // Handlers run after this node's rect is synced but before its children are laid out, so
        // changes they make are picked up in this same pass.
        if (rt->ConsumeSizeChange())
                for (const auto& c : go->components())
                    if (auto* h = dynamic_cast<IRectDimensionsHandler*>(c.get()); h && c->isActiveAndEnabled())
                        h->OnRectTransformDimensionsChange();
        Layout::ApplyChildren(rt);
    }
    // Copied after the handlers have run; a callback deeper in the walk may change the live list.
    const std::vector<Transform*> children = t->children();
    for (Transform* child : children) LayoutNode(child);
}

}  // namespace

void UiSystem::UpdateLayout() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        c->UpdateRoot();
        LayoutNode(c->transform());
    }
}

void UiSystem::LayoutSubtree(Transform* root) {
    if (root) LayoutNode(root);
}

void UiSystem::DrawCanvases(Graphics& graphics) {
    UpdateLayout();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        UiDrawContext ctx{graphics, 1, graphics.height()};
        DrawNode(c->transform(), ctx);
    }
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> all;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const GraphicRaycaster* r = (*it)->GetComponent<GraphicRaycaster>();
        if (!r || !r->enabled()) continue;
        std::vector<Graphic*> hits;
        RaycastNode((*it)->transform(), screen, true, hits);
        // Reversing puts the topmost first: parent, A, B becomes B, A, parent.
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void InstallUi(Engine& engine) {
    RenderSystem::SetScreenUiPass(&UiSystem::DrawCanvases);
    // Layout goes first so that pointer events meet up-to-date rects.
    engine.AddHook(FramePhase::BeforeUpdate, [] {
        UiSystem::UpdateLayout();
        EventSystem::ProcessFrame();
    });
    engine.AddHook(FramePhase::AfterLateUpdate, [] { UiSystem::UpdateLayout(); });
    engine.AddHook(FramePhase::Shutdown, [] { EventSystem::Reset(); });
}

}  // namespace engine
