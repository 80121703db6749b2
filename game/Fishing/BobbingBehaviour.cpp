/*
 * Two writers share the boat's transform: the Entrance coroutine eases local x and z, while Update
 * sets world height and tilt from a running phase. Start moves the boat to the entrance start,
 * records the rest pose and then launches the slide. Both writers end by placing the shadow and
 * surf, so these follow whichever moved last.
 */
#include "game/Fishing/BobbingBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void BobbingBehaviour::Start() {
    const Vector3 end = transform()->localPosition();
    const Vector3 from(kEntranceStartX, end.y, 0);
    transform()->SetLocalPosition(from);
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    currentBobbingHeight = bobbingHeight;
    currentRotationAmount = rotationAmount;
    timeOffset = 0;
    StartCoroutine(Entrance(from, end));
}

Coroutine BobbingBehaviour::Entrance(Vector3 from, Vector3 to) {
    float elapsed = 0;
    while (elapsed < kEntranceSeconds) {
        float t = std::clamp(elapsed / kEntranceSeconds, 0.0f, 1.0f);
        // Smoothstep, slow at both ends: t = 0.25 becomes 0.0625 * 2.5 = 0.156.
        t = t * t * (3 - 2 * t);
        // The height is the rocking's.
        const Vector3 local = transform()->localPosition();
        transform()->SetLocalPosition(Vector3(from.x + (to.x - from.x) * t, local.y, from.z + (to.z - from.z) * t));
        PlaceFollowers();
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // The loop stops short of t = 1, so the exact end is set here, and the flag goes up before the
    // callback can read it.
    const Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition(Vector3(to.x, local.y, to.z));
    PlaceFollowers();
    entranceAnimationFinished = true;
    if (onArrived) onArrived();
}

void BobbingBehaviour::Update() {
    const float dt = Time::deltaTime();
    // A duration of zero completes the fade at once. The last step may overshoot 1, hence the
    // clamp below.
    if (fadeInProgress < 1) fadeInProgress += fadeInDuration > 0 ? dt / fadeInDuration : 1;
    const float p = std::clamp(fadeInProgress, 0.0f, 1.0f);
    currentBobbingHeight = bobbingHeight * p;
    currentRotationAmount = rotationAmount * p;
    timeOffset += dt * bobbingSpeed;

    Vector3 pos = transform()->position();
    pos.y = startPosition.y + std::sin(timeOffset) * currentBobbingHeight;
    transform()->SetPosition(pos);
    const float angle = currentRotationAmount * std::cos(timeOffset * rotationSpeed);
    transform()->SetRotation(startRotation * Quaternion::AngleAxis(angle, Vector3(0, 0, 1)));
    PlaceFollowers();
}

void BobbingBehaviour::PlaceFollowers() {
    const Vector3 pos = transform()->position();
    const Transform* parent = transform()->parent();
    const float parentZ = parent ? parent->position().z : 0;
    for (GameObject* follower : {boatShadow.Get(), boatSurf.Get()}) {
        if (!follower) continue;
        const Vector3 own = follower->transform()->position();
        follower->transform()->SetPosition(Vector3(pos.x, own.y, parentZ));
    }
}
