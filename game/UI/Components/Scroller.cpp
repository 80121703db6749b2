/*
 * Slides a raw image's texture by moving its UV rectangle a little each frame. The variant with an
 * id stores its offset after every step and takes it up again in Start.
 */
#include "game/UI/Components/Scroller.h"

#include "engine/core/Time.h"
#include "game/UI/Components/ScrollerPositionManager.h"

using namespace engine;

namespace {
void Slide(RawImage* img, float x, float y) {
    // Scaled by frame time, so speed does not depend on frame rate: 0.1 over 0.02 seconds moves
    // 0.002. The size is kept.
    Rect r = img->uvRect();
    const float dt = Time::deltaTime();
    img->SetUvRect(Rect{r.x + x * dt, r.y + y * dt, r.width, r.height});
}
}  // namespace

void Scroller::Update() {
    if (_img) Slide(_img.Get(), _x, _y);
}

void ScrollerWithId::Start() {
    if (!_img || !ScrollerPositionManager::HasPosition(scrollerId)) return;
    Vector2 p = ScrollerPositionManager::GetPosition(scrollerId);
    Rect r = _img->uvRect();
    _img->SetUvRect(Rect{p.x, p.y, r.width, r.height});
}

void ScrollerWithId::Update() {
    if (scrollerId.empty() || !_img) return;
    Slide(_img.Get(), _x, _y);
    Rect r = _img->uvRect();
    ScrollerPositionManager::StorePosition(scrollerId, {r.x, r.y});
}

void ScrollerWithId::OnDestroy() {
    if (scrollerId.empty() || !_img) return;
    Rect r = _img->uvRect();
    ScrollerPositionManager::StorePosition(scrollerId, {r.x, r.y});
}
