#include "game/UI/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/StageView.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

float BackdropCover::CoverScale(Vector2 art, Vector2 view) {
    if (art.x <= 0 || art.y <= 0) return 1;
    return std::max(view.x / art.x, view.y / art.y);
}

void BackdropCover::Start() { Refresh(); }
void BackdropCover::LateUpdate() { Refresh(); }

void BackdropCover::Refresh() {
    if (auto* renderer = GetComponent<SpriteRenderer>()) {
        const Sprite* sprite = renderer->sprite().get();
        if (!sprite || Screen::height() <= 0) return;
        const float height = 2 * (wholeStage ? StageView::OrthoSize() : Utility::GetCameraOrthoSize());
        const Vector2 view{height * float(Screen::width()) / float(Screen::height()), height};
        if (sprite == lastSprite_ && view == lastView_) return;
        lastSprite_ = sprite;
        lastView_ = view;
        const float s = CoverScale(sprite->worldSize(), wholeStage ? StageView::Size() : view);
        transform()->SetLocalScale(Vector3(s, s, 1));
        if (wholeStage) ExtendEdges(*renderer, *sprite, s, view);
        return;
    }
    auto* image = GetComponent<Image>();
    auto* rt = GetComponent<RectTransform>();
    RectTransform* parent = rt && transform()->parent() ? transform()->parent()->GetComponent<RectTransform>() : nullptr;
    const Sprite* sprite = image ? image->overrideSprite().get() : nullptr;
    if (!sprite || !parent) return;
    const Vector2 view = parent->size();
    if (sprite == lastSprite_ && view == lastView_) return;
    lastSprite_ = sprite;
    lastView_ = view;
    const Vector2 art{sprite->rect().width, sprite->rect().height};
    const float s = CoverScale(art, view);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({art.x * s, art.y * s});
}

// Each edge is a one-pixel strip of the picture on a child of its own, stretched from the
// picture's edge past the view's; an edge the view does not reach is hidden. The strips are taken
// a little inside the picture (its outermost pixels may be a drawing's outline) and laid over the
// pixels outside them, so no outline shows at the seam.
void BackdropCover::ExtendEdges(const SpriteRenderer& picture, const Sprite& sprite, float scale, Vector2 view) {
    constexpr float kInset = 2;
    const Rect r = sprite.rect();
    const Bounds box = sprite.bounds();
    const float in = (kInset + 1) / sprite.pixelsPerUnit();
    const Vector2 shown = sprite.worldSize() * scale;
    // Past the view's edge by a unit, wherever the picture stands in it.
    const Vector3 at = transform()->position();
    const float sideReach = (view.x - shown.x) / 2 + std::fabs(at.x) + 1 + in * scale;
    const float endReach = (view.y - shown.y) / 2 + std::fabs(at.y) + 1 + in * scale;
    // A view of the stage's own shape needs no edges (rounding aside).
    constexpr float kSlack = 0.01f;
    const bool sides = view.x > shown.x + kSlack, ends = stageTopAndBottom && view.y > shown.y + kSlack;
    struct Edge {
        const char* name;
        Rect strip;
        Vector2 pivot;
        Vector3 local;
        bool needed;
        bool vertical;
    };
    const Edge edges[] = {
        {"EdgeLeft", {r.x + kInset, r.y, 1, r.height}, {1, 0.5f}, {box.min().x + in, box.center.y, 0}, sides, false},
        {"EdgeRight",
         {r.x + r.width - 1 - kInset, r.y, 1, r.height},
         {0, 0.5f},
         {box.max().x - in, box.center.y, 0},
         sides,
         false},
        {"EdgeTop", {r.x, r.y + kInset, r.width, 1}, {0.5f, 0}, {box.center.x, box.max().y - in, 0}, ends, true},
        {"EdgeBottom",
         {r.x, r.y + r.height - 1 - kInset, r.width, 1},
         {0.5f, 1},
         {box.center.x, box.min().y + in, 0},
         ends,
         true},
    };
    for (size_t i = 0; i < edges_.size(); ++i) {
        const Edge& e = edges[i];
        SpriteRenderer* strip = edges_[i].Get();
        if (!e.needed) {
            if (strip) strip->gameObject()->SetActive(false);
            continue;
        }
        if (!strip) {
            strip = GameObject::Create(e.name, transform())->AddComponent<SpriteRenderer>();
            edges_[i] = strip;
        }
        Transform* child = strip->transform();
        strip->gameObject()->SetActive(true);
        strip->SetSprite(Sprite::Create(sprite.texture(), e.strip, e.pivot, sprite.pixelsPerUnit()));
        // Drawn after the picture at its own layer and order (made later, at the same depth).
        strip->SetSortingLayerName(picture.sortingLayerName());
        strip->SetSortingOrder(picture.sortingOrder());
        strip->SetColor(picture.color());
        child->SetLocalPosition(e.local);
        // A strip is one pixel thick: stretched, in the picture's own units, to its reach.
        const float pixels = (e.vertical ? endReach : sideReach) / scale * sprite.pixelsPerUnit();
        child->SetLocalScale(e.vertical ? Vector3(1, pixels, 1) : Vector3(pixels, 1, 1));
    }
}

std::shared_ptr<Sprite> BackdropFrames::Shown() const {
    if (auto* renderer = GetComponent<SpriteRenderer>()) return renderer->sprite();
    if (auto* image = GetComponent<Image>()) return image->sprite();
    return nullptr;
}

void BackdropFrames::Show(const std::shared_ptr<Sprite>& sprite) {
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
    else if (auto* image = GetComponent<Image>()) image->SetSprite(sprite);
}

void BackdropFrames::Update() {
    const std::shared_ptr<Sprite> shown = Shown();
    if (!shown || shown.get() == still_) return;
    if (index_ >= frames_.size() || frames_[index_] != shown) {
        // Someone else put a picture up: take the frames of its sheet, from the picture shown.
        frames_ = SpriteAssets::LoadAll(folder + "/" + Utility::RemoveNumbers(shown->name()));
        const auto at = std::find(frames_.begin(), frames_.end(), shown);
        if (at == frames_.end()) {
            // Not a frame of a sheet there: it stays as it is.
            frames_.clear();
            index_ = 0;
            still_ = shown.get();
            return;
        }
        index_ = size_t(at - frames_.begin());
        elapsed_ = 0;
    }
    if (frames_.size() < 2 || secondsPerFrame <= 0) return;
    elapsed_ += Time::deltaTime();
    while (elapsed_ >= secondsPerFrame) {
        elapsed_ -= secondsPerFrame;
        index_ = (index_ + 1) % frames_.size();
    }
    if (frames_[index_] != shown) Show(frames_[index_]);
}
