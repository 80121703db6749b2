/*
 * Turns the held point on the screen into bar speed and a lean: Steer changes the velocity and
 * picks a target position, and Lean moves the character toward it. Setup has to run first, with
 * the character at rest, because the targets are measured from that position.
 */
#include "game/Fishing/ReelSteering.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/Fishing/ReelSettings.h"

using namespace engine;

void ReelSteering::Setup() {
    if (character) rest_ = target_ = character->localPosition();
}

void ReelSteering::Steer(float& velocity, float dt, const ReelSettings& s, const GameObject* hookedFish) {
    std::optional<float> steer;
    // A real hit test: the hooked fish takes the hold (its taps count during a leap) when it is on top.
    auto onFish = [&](Vector2 screen) {
        if (!hookedFish) return false;
        for (GameObject* hit : EventSystem::RaycastAll(screen))
            if (hit == hookedFish) return true;
        return false;
    };
    // While a finger is down the mouse is not read at all, and a touch that has just begun or
    // ended steers nothing.
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        if (!onFish(touch.position) && (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary))
            steer = touch.position.x;
    } else if (Input::GetMouseButton(0)) {
        const Vector3 m = Input::mousePosition();
        if (onFish({m.x, m.y}))
            Log::Info("Interacting with fish");
        else
            steer = m.x;
    }
    // Letting go sends the character back to rest but leaves the velocity as it is.
    if (!steer || *steer <= 0) {
        target_ = rest_;
        return;
    }
    // Exactly at the middle the held point changes nothing, not even the lean.
    const float half = std::floor(static_cast<float>(Screen::width()) / 2);
    if (*steer < half) {
        velocity -= s.Acceleration * dt;
        target_ = rest_ - Vector3(s.characterMoveDistance, 0, 0);
    } else if (*steer > half) {
        velocity += s.Acceleration * dt;
        target_ = rest_ + Vector3(s.characterMoveDistance, 0, 0);
    }
}

void ReelSteering::Lean(float dt, const ReelSettings& s) {
    Transform* c = character.Get();
    if (!c) return;
    // The cap keeps a long frame from overshooting: at speed 5, 0.02 seconds closes a tenth of the
    // gap, while 0.5 would give 2.5.
    const float k = std::min(1.0f, s.characterLerpSpeed * dt);
    Vector3 p = c->localPosition();
    p.x += (target_.x - p.x) * k;
    p.y += (target_.y - p.y) * k;
    p.z = 0;
    c->SetLocalPosition(p);
}
