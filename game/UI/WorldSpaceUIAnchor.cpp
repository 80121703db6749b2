/*
 * Places the background once at the start and again when the screen size changes. After a change
 * of camera, scale or offset alone, UpdatePosition has to be called directly.
 */
#include "game/UI/WorldSpaceUIAnchor.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void WorldSpaceUIAnchor::Start() {
    lastWidth = Screen::width();
    lastHeight = Screen::height();
    UpdatePosition();
}

void WorldSpaceUIAnchor::Update() {
    // A turned phone shows up here as swapped width and height.
    if (Screen::width() == lastWidth && Screen::height() == lastHeight) return;
    lastWidth = Screen::width();
    lastHeight = Screen::height();
    UpdatePosition();
}

void WorldSpaceUIAnchor::UpdatePosition() {
    Camera* camera = Camera::main();
    if (!background || !camera) {
        Log::Warning("ZOK: Missing required components - background, main camera, or pixel perfect camera");
        return;
    }
    // The viewport point needs the depth from the camera to this object's plane, whichever side it
    // lies on.
    const float distance = std::abs(transform()->position().z - camera->transform()->position().z);
    const Vector3 bottom = camera->ViewportToWorldPoint({0.5f, 0, distance});
    Transform* bg = background->transform();
    Transform* parent = bg->parent();
    // The position set below is local, so the world point is first brought into the parent's
    // space.
    const float b = parent ? parent->InverseTransformPoint(bottom).y : bottom.y;
    auto* rt = background->GetComponent<RectTransform>();
    const float h = rt ? rt->rect().height : 0;
    // With a centred pivot, b = -90, h = 180, scale 1 and offset 40 give y = -40, so the lower
    // edge lies at -130, 40 below the view.
    bg->SetLocalPosition({0, b + h * 0.5f * bg->localScale().y - offset, 0});
}
