#pragma once
// A body that moves its object by its velocity every frame (scaled time), with gravity scaled
// by gravityScale. Nothing collides or pushes: contacts are only reported (TriggerHandler2D).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D final : public Component {
public:
    Vector2 velocity;
    float gravityScale = 1;
    bool simulated = true;  // false: the body stands still

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
