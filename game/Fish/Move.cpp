/*
 * Each frame this chooses between wandering and chasing food, then moves the fish one step. The
 * choosing methods set only moveDirection and moveSpeed; UpdatePosition turns them into a
 * position, so it runs last and is where the breeding leash and the view's edges are applied.
 * moveDirection is shared state: ShoalingBehaviour writes to it too, and DecrementDecisionTime
 * leaves it alone while a shoal is steering. Start has to run first, because it fills the
 * references, speeds and bounds the rest reads.
 */
#include "game/Fish/Move.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/Config.h"
#include "game/Core/GameManager.h"
#include "game/Fish/FishInfo.h"
#include "game/Fish/SpecialFishBehaviours/ShoalingBehaviour.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankView.h"
#include "game/Utils/Helpers/Utility.h"

using engine::Vector3;

namespace {

// Caps blend weights taken from frame time, so a frame longer than a second lands on the target
// instead of overshooting it.
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Lower bound first, so a sprite wider than the view sticks to the lower edge.
float ClampLowerFirst(float v, float lo, float hi) {
    // With a half width of 7 in a view reaching 6, lo is 1 and hi is -1: v = 0 gives 1, which puts
    // the sprite's left edge at -6. std::clamp is undefined when lo exceeds hi, so it can't stand
    // in here.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// The threshold avoids dividing by almost nothing; a fish sitting on its target gets no direction
// at all.
Vector3 UnitOrZero(Vector3 v) {
    const float m = v.Magnitude();
    return m < 0.00001f ? Vector3() : v / m;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// A destroyed pellet can still be listed as a child for a while, so pending ones are skipped; a
// null container counts as empty and the fish wanders.
bool Move::HasPellets(const engine::Transform* food) {
    if (!food) return false;
    for (const engine::Transform* child : food->children())
        if (!child->gameObject()->IsPendingDestroy()) return true;
    return false;
}

void Move::Start() {
    gameManager = GameManager::Instance();
    if (GameManager* gm = gameManager.Get())
        if (engine::GameObject* food = gm->foodGroup.Get()) foodTransform = food->transform();
    // The resting view, not the live camera: a fish made while the panel zooms keeps the tank's bounds.
    screenBounds = TankView::TopRight();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    fishInfo = GetComponent<FishInfo>();
    thisTransform = transform();
    decisionTimeCount = engine::Random::Range(decisionTime.x, decisionTime.y);
    moveDirection = Vector3();

    // The table is keyed by the first word of the type, except for "unique" fish, which are looked
    // up by their object name. A key the table lacks leaves the speeds and decisionTime as they
    // were.
    const std::string type = fishInfo ? fishInfo->fishType : name();
    std::string key = Utility::GetWordFromString(type, 0);
    if (Lower(key) == "unique") key = name();
    const auto& table = Config::FishAttributesDict();
    if (auto it = table.find(key); it != table.end()) {
        moveSpeed = originalMoveSpeed = it->second.moveSpeed;
        decisionTime = it->second.decisionSpeed;
    }
}

void Move::Update() {
    if (!HasPellets(foodTransform.Get())) {
        DecrementDecisionTime();
        // Eases off the extra speed gained in a chase: at 1.5 with an original speed of 1, a 0.02
        // s frame gives 1.49.
        moveSpeed += (originalMoveSpeed - moveSpeed) * Clamp01(engine::Time::deltaTime());
    } else {
        ChaseFood();
    }
    UpdatePosition();
}

void Move::DecrementDecisionTime() {
    if (decisionTimeCount > 0) {
        decisionTimeCount -= engine::Time::deltaTime();
        return;
    }
    decisionTimeCount = engine::Random::Range(decisionTime.x, decisionTime.y);
    ShoalingBehaviour* shoal = GetComponent<ShoalingBehaviour>();
    // A follower with mates nearby keeps the heading ShoalingBehaviour gave it, though its timer
    // has still been restarted.
    if (!shoal || !shoal->HasNearbyFish() || shoal->isLeader) ChooseMoveDirection();
}

void Move::ChooseMoveDirection() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    // The vector is not normalised, so its length scales the pace too: (0.5, 0) swims at half of
    // moveSpeed.
    moveDirection = Vector3(x, y, transform()->position().z);
}

void Move::ChaseFood() {
    engine::Transform* food = foodTransform.Get();
    if (!food) return;
    const Vector3 here = transform()->position();
    const engine::Transform* nearest = nullptr;
    float best = 0;
    for (const engine::Transform* pellet : food->children()) {
        if (pellet->gameObject()->IsPendingDestroy()) continue;
        const float d = Vector3::Distance(here, pellet->position());
        // The first live pellet is taken whatever its distance, so the starting 0 in best is never
        // compared.
        if (!nearest || d < best) {
            nearest = pellet;
            best = d;
        }
    }
    if (!nearest) return;
    moveDirection = UnitOrZero(nearest->position() - here);
    // Grows the speed by about 20% a second, compounding, up to the cap below; from the original
    // speed that takes roughly two seconds.
    moveSpeed += (1.2f * moveSpeed - moveSpeed) * Clamp01(engine::Time::deltaTime());
    moveSpeed = std::clamp(moveSpeed, 0.0f, 1.5f * originalMoveSpeed);
}

void Move::UpdatePosition() {
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
        // Read every frame because the shown sprite, and with it the size, can change.
        const engine::Bounds b = r->bounds();
        spriteHalfWidth = b.extents.x;
        spriteHalfHeight = b.extents.y;
    }
    engine::Transform* t = transform();
    const Vector3 p = t->position();
    const float dt = engine::Time::deltaTime();
    float x = p.x + moveDirection.x * moveSpeed * dt;
    float y = p.y + moveDirection.y * moveSpeed * dt;

    if (engine::Transform* partner = breedingPartner.Get(); isBreeding && partner) {
        const float z = p.z + moveDirection.z * moveSpeed * dt;
        const Vector3 target = partner->position();
        const float d = Vector3::Distance(Vector3(x, y, z), target);
        const float L = maxDistanceFromPartner;
        // The leash starts to pull at 70% of its length and takes over fully at 100%. With L = 2
        // and d = 1.7, k is (1.7 - 1.4) / 0.6 = 0.5, so the heading turns halfway towards the
        // partner. The step is then redone from p, not added to the first one.
        if (d > 0.7f * L) {
            const float k = Clamp01((d - 0.7f * L) / (0.3f * L));
            const Vector3 u = UnitOrZero(target - p);
            moveDirection = moveDirection + (u - moveDirection) * k;
            x = p.x + moveDirection.x * moveSpeed * dt;
            y = p.y + moveDirection.y * moveSpeed * dt;
        }
    }

    // Compared before clamping, so a fish pushing against the left edge still faces left.
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetFlipX(x < p.x);
    // screenBounds serves as half the view, centred on the origin: with x = 6 and a half width of
    // 0.5, the centre stays within -5.5 to 5.5.
    x = ClampLowerFirst(x, spriteHalfWidth - screenBounds.x, screenBounds.x - spriteHalfWidth);
    y = ClampLowerFirst(y, spriteHalfHeight - screenBounds.y, screenBounds.y - spriteHalfHeight);
    t->SetPosition(Vector3(x, y, p.z));
}

void Move::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (go->name().find("FishFood") == std::string::npos) return;
    engine::Destroy(go);
    UISoundManager::Play("eat", 0.3f, engine::Random::Range(0.8f, 1.2f));
}

void Move::SetBreedingOn(engine::Transform* partner) {
    // A null partner keeps the earlier one; the leash needs both the flag and a live partner.
    if (partner) breedingPartner = partner;
    isBreeding = true;
}

void Move::SetBreedingOff() {
    breedingPartner = nullptr;
    isBreeding = false;
}

void Move::ShowHearts(bool state) {
    if (state) {
        // Repeated calls don't stack effects, and clearing the reference on removal lets the next
        // call create a new one.
        if (heartParticleSystem) return;
        heartParticleSystem = engine::Instantiate("Prefabs/HeartParticleSystem", transform());
    } else if (heartParticleSystem) {
        engine::Destroy(heartParticleSystem.Get());
        heartParticleSystem = nullptr;
    }
}
