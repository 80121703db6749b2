/*
 * Turns touch input into vertical speed, tilt and swim sounds once per frame, and passes a wall
 * touch on to the running game. Start and Reset both place the fish at a point derived from the
 * camera's view and then switch its collider off for a moment, so the placement has to come first.
 * Update does nothing until movementOn is set; the trigger callback does not look at that flag but
 * asks the game for its state.
 */
#include "game/MiniGames/CavernDash/HoldReleaseMovement.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"

namespace Log = engine::Log;

void HoldReleaseMovement::Awake() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    audio_ = source;
}

// The point lies 30% in from the left edge and halfway up the view, moved to z 0. Without a main
// camera startingPosition keeps its old value, and a later Reset that finds it still zero tries
// again.
void HoldReleaseMovement::ComputeStartingPosition() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 p = cam->ViewportToWorldPoint({0.3f, 0.5f, 0});
    startingPosition = {p.x, p.y, 0};
}

void HoldReleaseMovement::Start() {
    ComputeStartingPosition();
    transform()->SetPosition(startingPosition);
    startingRotation = transform()->rotation();
    RestartCollider();
}

engine::Collider2D* HoldReleaseMovement::ActiveCollider() const {
    for (engine::Collider2D* c : GetComponents<engine::Collider2D>())
        if (c->enabled()) return c;
    return nullptr;
}

// The collider is remembered across the wait because ActiveCollider looks only for enabled ones
// and would not find it while it is off. The Ref is tested afterwards since the collider may be
// destroyed in that tenth of a second.
engine::Coroutine HoldReleaseMovement::ColliderBackOn() {
    engine::Collider2D* collider = ActiveCollider();
    if (!collider) co_return;
    engine::Ref<engine::Collider2D> ref(collider);
    collider->SetEnabled(false);
    co_await engine::WaitForSeconds(0.1f);
    if (ref) ref->SetEnabled(true);
}

void HoldReleaseMovement::RestartCollider() {
    // A reset just after another: the collider is already off and waiting.
    if (!ActiveCollider()) return;
    StartCoroutine(ColliderBackOn());
}

void HoldReleaseMovement::Update() {
    if (!movementOn) return;
    const float dt = engine::Time::deltaTime();
    const bool held = engine::Input::touchCount() > 0;

    if (held && !wasHolding_) {
        frameTimer = 0;
        isFirstFrame = true;
        if (audio_ && swimSound1) audio_->PlayOneShot(swimSound1);
    } else if (held) {
        frameTimer += dt;
        // The timer goes back to zero instead of keeping the overshoot, so two sounds within one
        // hold are at least FRAME_DURATION apart.
        if (frameTimer >= FRAME_DURATION) {
            frameTimer = 0;
            const auto& clip = isFirstFrame ? swimSound1 : swimSound2;
            if (audio_ && clip) audio_->PlayOneShot(clip);
            isFirstFrame = !isFirstFrame;
        }
    } else {
        frameTimer = 0;
        isFirstFrame = true;
    }
    if (held != wasHolding_) {
        wasHolding_ = held;
        isHolding = held;
        OnHoldStateChanged.Invoke(held);
    }

    // There is no resting speed: the target is full speed up or full speed down.
    const float target = held ? maxSpeed : -maxSpeed;
    // Still short of the target in its direction: speeding up; past it: slowing down.
    const bool shortOfTarget = target > 0 ? currentVelocity < target : currentVelocity > target;
    // With the defaults, a press at -5 is short of +5, so the speed gains 10 per second and turns
    // round fully in one second; a release at +5 does the same downwards. The deceleration rate
    // moves the speed only when it lies beyond the target, for example after maxSpeed was lowered.
    const float rate = shortOfTarget ? acceleration : deceleration;
    currentVelocity = engine::Mathf::MoveTowards(currentVelocity, target, rate * dt);
    engine::Vector3 p = transform()->position();
    p.y += currentVelocity * dt;
    transform()->SetPosition(p);

    // At 30 degrees per second the full swing from -10 to 10 takes two thirds of a second.
    currentRotation =
        engine::Mathf::MoveTowards(currentRotation, held ? maxRotation : -maxRotation, rotationSpeed * dt);
    transform()->SetRotation(engine::Quaternion::Euler(0, 0, currentRotation));
}

void HoldReleaseMovement::Reset() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = engine::Vector2::Zero();
    currentVelocity = 0;
    currentRotation = 0;
    frameTimer = 0;
    isFirstFrame = true;
    // A position of zero on all three axes stands for "not computed yet", as when Reset runs
    // before Start. The rotation is then captured too, before the lines below write it back.
    if (std::fabs(startingPosition.x) < 0.00001f && std::fabs(startingPosition.y) < 0.00001f &&
        std::fabs(startingPosition.z) < 0.00001f) {
        ComputeStartingPosition();
        startingRotation = transform()->rotation();
        Log::Info("ZOK: Starting position was zero, recalculating...");
    }
    transform()->SetPosition(startingPosition);
    transform()->SetRotation(startingRotation);
    RestartCollider();
}

void HoldReleaseMovement::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("CavernWall")) return;
    CavernDashMiniGame* game = CavernDashMiniGame::Instance();
    if (!game) return;
    if (game->CurrentState() == CavernDashMiniGame::GameState::Playing) {
        Log::Info("Player collided with cavern wall during gameplay");
        game->GameOver();
    } else {
        Log::Info("Ignored collision with cavern wall - game state: " +
                  std::string(CavernDashMiniGame::StateName(game->CurrentState())));
    }
}
