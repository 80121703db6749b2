#pragma once
// The cavern run's fish: while a finger is on the screen (the held left button is the first
// finger) it speeds up towards rising and tilts nose up, swimming with alternating sounds;
// let go, it sinks and tilts down. A touch of a wall ends the run while it is being played.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerHandler2D.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
}  // namespace engine

class HoldReleaseMovement : public engine::Component, public engine::TriggerHandler2D {
public:
    static constexpr float FRAME_DURATION = 0.5f;

    float maxSpeed = 5;
    float acceleration = 10;
    float deceleration = 5;
    float maxRotation = 10;
    float rotationSpeed = 30;
    std::shared_ptr<const engine::AudioClip> swimSound1, swimSound2;

    bool isHolding = false;
    float currentVelocity = 0;
    float currentRotation = 0;
    float frameTimer = 0;
    bool isFirstFrame = true;
    engine::Vector3 startingPosition;
    engine::Quaternion startingRotation;
    // Set by the game: the per-frame movement runs only while the run is played.
    bool movementOn = false;
    engine::Event<bool> OnHoldStateChanged;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reset();
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // The collider in use (the traced outline, or the box when there is none).
    engine::Collider2D* ActiveCollider() const;

private:
    void ComputeStartingPosition();
    void RestartCollider();
    engine::Coroutine ColliderBackOn();
    engine::Ref<engine::AudioSource> audio_;
    bool wasHolding_ = false;
};
