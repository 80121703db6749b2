#include "game/UI/Backdrop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
        const float height = 2 * Utility::GetCameraOrthoSize();
        const Vector2 view{height * float(Screen::width()) / float(Screen::height()), height};
        if (sprite == lastSprite_ && view == lastView_) return;
        lastSprite_ = sprite;
        lastView_ = view;
        const float s = CoverScale(sprite->worldSize(), view);
        transform()->SetLocalScale(Vector3(s, s, 1));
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
