#pragma once
// The player's boat: slides in from the left when the fishing scene opens (the scene casts only
// once it has arrived) and rocks on the water for as long as the scene lasts, keeping its shadow
// and surf under it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

class BobbingBehaviour : public engine::Component {
public:
    float bobbingSpeed = 1;     // radians of the motion's phase per second
    float bobbingHeight = 0.5f;  // world units
    float rotationSpeed = 1;
    float rotationAmount = 5;  // degrees
    float fadeInDuration = 1;
    engine::Ref<engine::GameObject> boatShadow;
    engine::Ref<engine::GameObject> boatSurf;
    std::function<void()> onArrived;  // set by the scene: the slide-in is over (casting may start)

    engine::Vector3 startPosition;
    engine::Quaternion startRotation;
    float timeOffset = 0;
    float currentBobbingHeight = 0;
    float currentRotationAmount = 0;
    float fadeInProgress = 0;
    bool entranceAnimationFinished = false;

    static constexpr float kEntranceSeconds = 2;
    static constexpr float kEntranceStartX = -3;

    void Start() override;
    void Update() override;

private:
    // Shadow and surf under the boat: its x, their own height, the depth of its parent.
    void PlaceFollowers();
    engine::Coroutine Entrance(engine::Vector3 from, engine::Vector3 to);
};
