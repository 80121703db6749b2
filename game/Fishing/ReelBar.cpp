/*
 * Moves the player's bar along a track, either bouncing at the ends or wrapping round with the
 * help of a second image, and answers whether another rect lies within it or touches it. Setup
 * must come first, as it stores the widths and makes the copy that the other methods use.
 * BeginRound scales the width and EndRound restores it. Width tweens and shakes run as coroutines
 * that compare a generation number on each frame, so raising the number ends an outdated run.
 */
#include "game/Fishing/ReelBar.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Fishing/ReelCommon.h"
#include "game/Fishing/ReelSettings.h"

using namespace engine;
using ReelCommon::SceneRect;

void ReelBar::Setup(Component& host) {
    host_ = &host;
    // Read once: Move works from this stored width, not from the track's current size.
    trackWidth_ = track ? track->sizeDelta().x : 0;
    if (bar) builtWidth_ = baseWidth_ = bar->sizeDelta().x;
    if (bar) {
        // Past an end, the part of the bar beyond it shows at the other end.
        GameObject* copy = GameObject::Create("WrapAroundPlayerBar", bar->transform()->parent());
        auto* rt = copy->AddComponent<RectTransform>();
        // With the bar's anchors, pivot, size and scale, the same anchored x means the same place
        // for both, so Move can put the bar where the copy was without a visible jump.
        rt->SetAnchors(bar->anchorMin(), bar->anchorMax());
        rt->SetPivot(bar->pivot());
        rt->SetSizeDelta(bar->sizeDelta());
        rt->transform()->SetLocalScale(bar->transform()->localScale());
        auto* image = copy->AddComponent<Image>();
        if (Image* look = barImage.Get()) {
            image->SetSprite(look->sprite());
            image->SetType(look->type());
            image->SetColor(look->color());
        }
        image->raycastTarget = false;
        // Drawn just after the bar, under whatever the track shows above it.
        copy->transform()->SetSiblingIndex(bar->transform()->GetSiblingIndex() + 1);
        copy->SetActive(false);
        wrap_ = rt;
        wrapImage_ = image;
    }
    holdingLook_ = SpriteAssets::Load("Art/UI/Sliced/PanelGreen");
    missingLook_ = SpriteAssets::Load("Art/UI/Sliced/PanelRed");
    // Comes after the copy is made and the sprites are loaded, so that bar and copy both start
    // with the missing look.
    SetLook(false);
}

void ReelBar::BeginRound(float widthFactor, bool unique) {
    if (Image* t = trackImage.Get())
        t->SetSprite(SpriteAssets::Load(unique ? "Art/UI/Fishing/PlayerBarBgGold" : "Art/UI/Fishing/PlayerBarBg"));
    // Scales the current width, so EndRound has to run between rounds: two starts in a row with a
    // factor of 1.2 would take 100 to 120 and then to 144.
    baseWidth_ = Width() * widthFactor;
    SetWidth(baseWidth_);
}

void ReelBar::EndRound() {
    // Ends a width tween still running, which would otherwise overwrite the restored width on its
    // next frame.
    ++widthGeneration_;
    if (RectTransform* b = bar.Get()) b->SetAnchoredPosition({0, b->anchoredPosition().y});
    SetWidth(builtWidth_);
    baseWidth_ = builtWidth_;
    if (RectTransform* w = wrap_.Get()) w->gameObject()->SetActive(false);
}

void ReelBar::Move(float& velocity, float dt, const ReelSettings& s) {
    RectTransform* b = bar.Get();
    if (!b) return;
    velocity = std::clamp(velocity, -s.MaxVelocity, s.MaxVelocity);
    Vector2 p = b->anchoredPosition();
    float offset = p.x + velocity * dt;
    const float halfTrack = trackWidth_ / 2;
    const float halfBar = Width() / 2;
    RectTransform* wrap = wrap_.Get();
    // Offsets count from the track's middle: a bar 100 wide on a track of 400 has its limits at
    // -150 and 150. Without wrapping, an offset of 160 is set back to 150 and the velocity is
    // reversed and scaled by BounceMultiplier.
    if (!s.GhostlyBlankActive) {
        if (offset <= halfBar - halfTrack) {
            offset = halfBar - halfTrack;
            velocity = -s.BounceMultiplier * velocity;
        } else if (offset >= halfTrack - halfBar) {
            offset = halfTrack - halfBar;
            velocity = -s.BounceMultiplier * velocity;
        }
    } else {
        // Past an end the bar shows partly at both ends and, once wholly past, goes on from the other.
        auto showWrap = [&](float at) {
            if (!wrap) return;
            wrap->gameObject()->SetActive(true);
            wrap->SetAnchoredPosition({at, p.y});
        };
        if (offset < halfBar - halfTrack) {
            const float copy = offset + trackWidth_;
            showWrap(copy);
            if (offset < -halfTrack - halfBar) {
                offset = copy;
                if (wrap) wrap->gameObject()->SetActive(false);
            }
        } else if (offset > halfTrack - halfBar) {
            // With those widths, at 170 the bar reaches 20 past the right end, and the copy at
            // -230 reaches 20 inside the left one. Beyond 250 the bar takes over the copy's place,
            // 260 becoming -140, and the copy is hidden.
            const float copy = offset - trackWidth_;
            showWrap(copy);
            if (offset > halfTrack + halfBar) {
                offset = copy;
                if (wrap) wrap->gameObject()->SetActive(false);
            }
        } else if (wrap) {
            wrap->gameObject()->SetActive(false);
        }
    }
    b->SetAnchoredPosition({offset, p.y});
    // Damped after the move, once per call: this step used the undamped speed and the caller gets
    // the damped one back.
    velocity *= s.isMobilePlatform ? s.mobileDamping : s.desktopDamping;
}

void ReelBar::SetLook(bool holdsFish) {
    const std::shared_ptr<Sprite>& look = holdsFish ? holdingLook_ : missingLook_;
    // If the sprite did not load, the present look stays.
    if (!look) return;
    if (Image* b = barImage.Get()) b->SetSprite(look);
    if (Image* w = wrapImage_.Get()) w->SetSprite(look);
}

// Compares horizontal extents only. The other rect must lie wholly within the bar, equal edges
// included, and the wrapped copy is not considered.
bool ReelBar::Holds(const RectTransform* other) const {
    if (!other || !bar) return false;
    const Rect o = SceneRect(other);
    const Rect b = SceneRect(bar.Get());
    return o.xMin() >= b.xMin() && o.xMax() <= b.xMax();
}

// Horizontal as well, but a shared edge is enough.
bool ReelBar::Overlaps(const RectTransform* other) const {
    if (!other || !bar) return false;
    const Rect b = SceneRect(bar.Get());
    const Rect o = SceneRect(other);
    return b.xMin() <= o.xMax() && b.xMax() >= o.xMin();
}

float ReelBar::Offset() const { return bar ? bar->anchoredPosition().x : 0; }
float ReelBar::Width() const { return bar ? bar->sizeDelta().x : 0; }

void ReelBar::SetWidth(float w) {
    if (RectTransform* b = bar.Get()) b->SetSizeDelta({w, b->sizeDelta().y});
    if (RectTransform* c = wrap_.Get()) c->SetSizeDelta({w, c->sizeDelta().y});
}

// Follows elapsed time, not a count of frames: from 100 to 150 in 0.5 s, the width is 110 after
// 0.1 s. With zero seconds the loop is skipped and the target is set at once. After EndRound has
// raised the generation, the width is no longer touched.
Coroutine ReelBar::TweenWidth(float to, float seconds) {
    const int generation = widthGeneration_;
    const float from = Width();
    const float start = Time::time();
    for (float e = 0; e < seconds; e = Time::time() - start) {
        if (generation != widthGeneration_) co_return;
        SetWidth(from + (to - from) * (e / seconds));
        co_await NextFrame{};
    }
    if (generation == widthGeneration_) SetWidth(to);
}

void ReelBar::Shake() {
    RectTransform* t = track.Get();
    if (!t || !host_) return;
    // A shake still running is finished at once: the new one starts from the rest position.
    if (shaking_) t->SetAnchoredPosition(trackRest_);
    trackRest_ = t->anchoredPosition();
    // An earlier routine sees the new number and leaves without clearing shaking_, which by then
    // belongs to the new shake.
    ++shakeGeneration_;
    host_->StartCoroutine(ShakeRoutine());
}

Coroutine ReelBar::ShakeRoutine() {
    const int generation = shakeGeneration_;
    shaking_ = true;
    // Thirteen moves of 0.03 s: six times to +0.3 and -0.3, then back, eased out over the whole.
    const float total = 13 * 0.03f;
    const float start = Time::time();
    for (float e = 0; e < total; e = Time::time() - start) {
        if (generation != shakeGeneration_ || !track) co_return;
        // The easing is applied to the time, so the early moves are quick and the late ones slow.
        // Halfway through, OutQuad gives 0.75, which is 9.75 moves: step 9, three quarters of the
        // way from 0.3 to -0.3, so x is -0.15.
        const float eased = Easing::Evaluate(Ease::OutQuad, e / total) * total;
        // Capped at the last move, since an eased time at the very end could otherwise give step
        // 13.
        const int step = std::min(12, static_cast<int>(eased / 0.03f));
        const float within = eased / 0.03f - static_cast<float>(step);
        auto at = [](int i) { return i >= 12 ? 0.0f : (i % 2 == 0 ? 0.3f : -0.3f); };
        const float from = step == 0 ? 0.0f : at(step - 1);
        const float x = from + (at(step) - from) * within;
        track->SetAnchoredPosition(trackRest_ + Vector2(x, 0));
        co_await NextFrame{};
    }
    if (generation == shakeGeneration_ && track) {
        track->SetAnchoredPosition(trackRest_);
        shaking_ = false;
    }
}
