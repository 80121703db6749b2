#pragma once
// Things a cavern scene may add: an obstacle that drifts left and ends the run when the fish
// (tagged "Player") meets it, and scenery that scrolls left while the run goes on. Nothing in the
// game makes them; a run's reset clears the scrollers, its end stops them.
#include "engine/core/Component.h"
#include "engine/physics/TriggerHandler2D.h"

class ObstacleMovement : public engine::Component, public engine::TriggerHandler2D {
public:
    float speed = 0;
    float destroyXPosition = 0;

    void Initialize(float moveSpeed, float destroyPosition);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class ScrollingBehaviour : public engine::Component {
public:
    float ScrollSpeed = 0;
    bool isScrolling = true;

    void SetScrolling(bool scroll) { isScrolling = scroll; }
    void Update() override;
};
