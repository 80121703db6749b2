/*
 * Pushes a pellet's body in a random direction that is redrawn at intervals, and destroys the
 * pellet at the end of its life.
 */
#include "game/Tanks/Food/FoodDrift.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

void FoodDrift::Start() {
    lifespan = static_cast<float>(engine::Random::Range(14, 18));
    ChangeDriftDirection();
}

void FoodDrift::ChangeDriftDirection() {
    const float s = driftStrength;
    const float x = engine::Random::Range(-s, s);
    // Vertical push is half the horizontal: strength 0.1 gives x within 0.1 and y within 0.05
    // either way.
    const float y = engine::Random::Range(-s / 2, s / 2);
    driftDirection = {x, y};
}

void FoodDrift::Update() {
    const float dt = engine::Time::deltaTime();
    driftTimer += dt;
    if (driftTimer > driftChangeInterval) {
        ChangeDriftDirection();
        driftTimer = 0;
    }
    // Added, not assigned, so the starting fall speed is kept.
    if (engine::Rigidbody2D* body = rb.Get()) body->velocity += driftDirection * dt;
    lifetimeTimer += dt;
    if (lifetimeTimer > lifespan) engine::Destroy(gameObject());
}
