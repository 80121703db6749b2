#pragma once
// A fish's motion: wandering at its species' speed, chasing the nearest food pellet, the breeding
// leash, facing the way it swims and staying inside the tank's resting view. Eats the pellets it
// touches.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerHandler2D.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class FishInfo;
class GameManager;

class Move : public engine::Component, public engine::TriggerHandler2D {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void SetBreedingOn(engine::Transform* partner);
    void SetBreedingOff();
    bool GetIsBreeding() const { return isBreeding; }
    void ShowHearts(bool state);

    void ChooseMoveDirection();
    void ChaseFood();
    void DecrementDecisionTime();
    void UpdatePosition();

    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Transform> foodTransform;
    engine::Ref<engine::Transform> thisTransform;
    float moveSpeed = 0;
    float originalMoveSpeed = 0;
    engine::Vector2 decisionTime{1, 4};
    float decisionTimeCount = 0;
    engine::Vector3 moveDirection;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float spriteHalfWidth = 0, spriteHalfHeight = 0;
    engine::Vector2 screenBounds;
    engine::Ref<FishInfo> fishInfo;
    engine::Ref<engine::GameObject> heartParticleSystem;
    float maxDistanceFromPartner = 2;
    bool isBreeding = false;
    engine::Ref<engine::Transform> breedingPartner;

    // True when the food container holds a pellet that is not on its way out.
    static bool HasPellets(const engine::Transform* food);
};
