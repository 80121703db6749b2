#pragma once
// A food pellet's slow drift: a random push that changes twice a second and adds up in the
// pellet's velocity, and a life of 14 to 17 whole seconds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

class FoodDrift : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void ChangeDriftDirection();

    engine::Ref<engine::Rigidbody2D> rb;
    float driftStrength = 0.01f;
    float driftChangeInterval = 0.2f;
    float lifespan = 0;
    engine::Vector2 driftDirection;
    float driftTimer = 0;
    float lifetimeTimer = 0;
};
