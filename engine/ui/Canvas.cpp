/*
 * Keeps a registry of live canvases, from which the drawing order of the root ones is worked out,
 * and fits a root canvas's rect to the screen. UpdateRoot asks an enabled CanvasScaler for the
 * factor, then sizes, scales and centres the rect with it. The CanvasGroup queries walk from an
 * object up through its parents and combine the groups they meet.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Built on first call, so a canvas constructed during static initialisation still finds a list.
std::vector<Canvas*>& AllCanvases() {
    static std::vector<Canvas*> all;
    return all;
}
uint64_t gNextSerial = 1;
}  // namespace

Canvas::Canvas() : serial_(gNextSerial++) { AllCanvases().push_back(this); }
// A copy needs its own serial and registry entry, which a default copy would not give it. With
// equal sortingOrder it therefore draws above its source.
Canvas::Canvas(const Canvas& other)
    : Component(other), sortingOrder_(other.sortingOrder_), scaleFactor_(other.scaleFactor_), serial_(gNextSerial++) {
    AllCanvases().push_back(this);
}
Canvas::~Canvas() { std::erase(AllCanvases(), this); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (isRootCanvas()) UpdateRoot();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

// Disabled or inactive canvases above don't count, so a nested canvas becomes a root when those
// enclosing it are switched off.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : AllCanvases())
        if (c->gameObject() && c->isActiveAndEnabled() && !c->IsPendingDestroy() && c->isRootCanvas())
            out.push_back(c);
    // std::sort is not stable; the unique serial keeps ties in creation order from frame to frame.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->serial_ < b->serial_;
    });
    return out;
}

void Canvas::UpdateRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const int w = Screen::width(), h = Screen::height();
    // Must come before the size is computed, which divides by the factor. SetScaleFactor keeps it
    // above zero. With the scaler disabled, the last factor stays.
    if (const CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->enabled()) SetScaleFactor(s->ScaleFor(w, h));
    rt->drivenByCanvas_ = true;
    rt->anchorMin_ = rt->anchorMax_ = rt->pivot_ = {0.5f, 0.5f};
    rt->anchoredPosition_ = {};
    // Size times local scale gives screen pixels: 1280x720 at factor 4 makes a 320x180 rect,
    // scaled by 4 and centred at (640, 360).
    rt->sizeDelta_ = {float(w) / scaleFactor_, float(h) / scaleFactor_};
    Transform* t = transform();
    t->SetLocalScale({scaleFactor_, scaleFactor_, 1});
    t->SetRotation(Quaternion());
    t->SetPosition({float(w) / 2, float(h) / 2, 0});
}

// Covers a scaler that wakes after its canvas. If it wakes first and no RectTransform exists yet,
// UpdateRoot returns early and Canvas::Awake does the work.
void CanvasScaler::Awake() {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) c->UpdateRoot();
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    // For 1280x800 against 320x180 the factors are 4 and about 4.44: Expand takes 4 (a 320x200
    // canvas), Shrink 4.44 (288x180).
    const float byWidth = float(screenWidth) / referenceResolution.x;
    const float byHeight = float(screenHeight) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float logW = std::log2(byWidth);
    const float logH = std::log2(byHeight);
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms treats doubling and halving evenly: factors 2 and 8 at m = 0.5 give logs
    // 1 and 3, mean 2, result 4.
    return std::exp2(logW + (logH - logW) * m);
}

float CanvasGroup::AlphaFor(const GameObject* go) {
    float a = 1;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        a *= g->alpha_;
        // Tested after this group's own alpha is applied: 0.5 inside 0.8 gives 0.4, or 0.5 if the
        // inner group ignores its parents.
        if (g->ignoreParentGroups) break;
    }
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->blocksRaycasts) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Rect RectMask2D::clipRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->worldRect() : Rect{};
}

}  // namespace engine
