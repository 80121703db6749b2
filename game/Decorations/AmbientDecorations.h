#pragma once
// The tank's small lives: crabs walking about where they were put, submarines wandering the view,
// two-look decorations (clams, the chest, lighthouses) that switch on a tap and keep their look,
// and bubbles rising from the fish. The first three attach by the class names the decoration
// table lists; bubbles are made by the tank for its fish.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class DecInfo;

class CrabMove : public engine::Component {
public:
    float moveRange = 2;
    float moveSpeed = 0.5f;
    float directionChangeTime = 1;
    engine::Vector3 startPosition;
    float currentDirection = 1;
    float directionTimer = 0;

    void Start() override;
    void Update() override;
    void ChangeDirection();
    void MoveCrab();
};

class SubmarineMove : public engine::Component {
public:
    float moveSpeed = 0.5f;
    engine::Vector2 decisionTime{4, 8};
    float decisionTimeCount = 0;
    engine::Vector3 moveDirection;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float spriteHalfWidth = 0;
    float spriteHalfHeight = 0;
    engine::Vector2 screenBounds;

    void Start() override;
    void Update() override;
    void ChooseMoveDirection();
    void DecrementDecisionTime();
    void UpdatePosition();
};

class InteractableDecoration : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    bool active = false;
    engine::Ref<DecInfo> decInfo;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void LoadState();
    void SaveState();
    bool IsActiveState() const { return active; }

private:
    void ShowLook();
};

class Bubble : public engine::Component {
public:
    float upwardSpeed = 2;
    float randomMovementStrength = 0.3f;
    float smoothness = 0.5f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vector2 randomDirection;
    float nextDirectionChange = 0;
    float timeBetweenChanges = 0.2f;

    void Start() override;
    void Update() override;
    void ChangeDirection();
};

namespace AmbientDecorations {
// The three decoration behaviours by their table names, and the tank's bubbles.
void Register();
}  // namespace AmbientDecorations
