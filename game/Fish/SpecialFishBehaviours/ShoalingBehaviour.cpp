/*
 * Steers a fish among nearby mates of its own species by rewriting the moveDirection of its Move
 * component, which does the actual moving. Each Update rebuilds nearbyFish, settles who leads,
 * then blends the pull to the group, the shared heading, the push apart and a random drift. The
 * list must be rebuilt first, because the force methods use its entries without null checks. Move
 * in turn reads isLeader and HasNearbyFish to decide whether the fish may pick its own heading.
 */
#include "game/Fish/SpecialFishBehaviours/ShoalingBehaviour.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape.h"
#include "game/Fish/Move.h"
#include "game/Utils/Helpers/Utility.h"

using engine::Vector3;

namespace {

Vector3 UnitOrZero(Vector3 v) {
    const float m = v.Magnitude();
    return m < 0.00001f ? Vector3() : v / m;
}

Vector3 RandomFlatUnit() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    return UnitOrZero(Vector3(x, y, 0));
}

}  // namespace

void ShoalingBehaviour::Start() {
    moveComponent = GetComponent<Move>();
    fishCollider = GetComponent<engine::BoxCollider2D>();
    if (!moveComponent || !fishCollider) {
        engine::Log::Error("ShoalingBehaviour on " + name() + " requires both Move and a BoxCollider2D; disabled");
        // Update uses moveComponent unchecked, so the component must not run without it.
        SetEnabled(false);
        return;
    }
    fishType = Utility::GetFishType(name());
    moveComponent->moveDirection = RandomFlatUnit();
    // One fish in five starts out as a leader; the others can become one in Update.
    if (engine::Random::Value() < 0.2f) BecomeLeader();
}

void ShoalingBehaviour::BecomeLeader() {
    isLeader = true;
    leadershipTimer = leadershipDuration;
}

bool ShoalingBehaviour::HasLeaderInGroup() const {
    for (const auto& mate : nearbyFish)
        if (mate)
            if (auto* s = mate->gameObject()->GetComponent<ShoalingBehaviour>(); s && s->isLeader) return true;
    return false;
}

void ShoalingBehaviour::FindNearbyFish() {
    nearbyFish.clear();
    engine::BoxCollider2D* box = fishCollider.Get();
    if (!box) return;
    const Vector3 p = transform()->position();
    const engine::Vector2 centre(p.x + box->offset.x, p.y + box->offset.y);
    // The radius is added on both sides: a 1 by 0.5 box with a radius of 2 searches 5 by 4.5.
    const engine::Vector2 size(box->size.x + 2 * shoalingRadius, box->size.y + 2 * shoalingRadius);
    auto consider = [&](engine::GameObject* go) {
        if (go == gameObject() || go->IsPendingDestroy() || !go->activeInHierarchy()) return false;
        // A name of this species begins with it and goes on with a new word, if at all.
        const std::string& n = go->name();
        if (n.compare(0, fishType.size(), fishType) != 0) return false;
        if (n.size() > fishType.size() && !std::isupper(static_cast<unsigned char>(n[fishType.size()]))) return false;
        return Utility::GetFishType(n) == fishType;
    };
    engine::Transform* parent = transform()->parent();
    if (!parent) {
        for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(centre, size)) {
            engine::GameObject* go = c->gameObject();
            if (!consider(go)) continue;
            bool seen = false;
            // A fish with several colliders can turn up more than once in the overlap results, so
            // it is added only if not yet listed. The sibling loop below gets the same result by
            // stopping at the first overlap.
            for (const auto& mate : nearbyFish) seen = seen || mate.Get() == go->transform();
            if (!seen) nearbyFish.emplace_back(go->transform());
        }
        return;
    }
    // Only fish can be mates, and every fish lives beside this one: test those, species first.
    const engine::Shape query = engine::Shape::Box(centre, size);
    for (engine::Transform* sibling : parent->children()) {
        engine::GameObject* go = sibling->gameObject();
        if (!consider(go)) continue;
        for (engine::Collider2D* c : go->GetComponents<engine::Collider2D>())
            if (c->isActiveAndEnabled() && c->WorldShape().Overlaps(query)) {
                nearbyFish.emplace_back(sibling);
                break;
            }
    }
}

Vector3 ShoalingBehaviour::CalculateShoalingForce() const {
    if (nearbyFish.empty()) return {};
    Vector3 mean;
    for (const auto& mate : nearbyFish) mean = mean + mate->position();
    mean = mean / static_cast<float>(nearbyFish.size());
    // The pull has the same strength however far the group's centre is, and vanishes when the fish
    // is on it.
    return UnitOrZero(mean - transform()->position()) * shoalingStrength;
}

Vector3 ShoalingBehaviour::CalculateAlignmentForce() const {
    // A leader is not turned by its followers, otherwise it would drift towards their average.
    if (nearbyFish.empty() || isLeader || !moveComponent) return {};
    Vector3 target;
    bool fromLeader = false;
    for (const auto& mate : nearbyFish) {
        auto* s = mate->gameObject()->GetComponent<ShoalingBehaviour>();
        auto* m = mate->gameObject()->GetComponent<Move>();
        if (s && s->isLeader && m) {
            target = m->moveDirection;
            // A leader with practically no heading gives nothing to follow, so the group's average
            // is used instead.
            fromLeader = target.SqrMagnitude() >= 1e-10f;
            break;
        }
    }
    if (!fromLeader) {
        target = Vector3();
        for (const auto& mate : nearbyFish)
            if (auto* m = mate->gameObject()->GetComponent<Move>()) target = target + m->moveDirection;
        target = target / static_cast<float>(nearbyFish.size());
    }
    // Only the difference is returned, so a fish already on the shared heading gets no further
    // turn.
    return (target - moveComponent->moveDirection) * alignmentStrength;
}

Vector3 ShoalingBehaviour::CalculateSeparationForce() const {
    if (nearbyFish.empty()) return {};
    const Vector3 p = transform()->position();
    Vector3 push;
    for (const auto& mate : nearbyFish) {
        const Vector3 away = p - mate->position();
        const float d = away.Magnitude();
        // The push is a unit vector divided by distance: a mate 0.5 away pushes with 2, one 2 away
        // with 0.5. A mate at the very same spot has no direction to flee and is skipped, which
        // also avoids dividing by zero.
        if (d > 0) push = push + (away / d) / d;
    }
    return push / static_cast<float>(nearbyFish.size()) * separationStrength;
}

void ShoalingBehaviour::Update() {
    FindNearbyFish();
    // A fish on its own gives up leadership and keeps its heading, leaving Move to wander as
    // usual.
    if (nearbyFish.empty()) {
        isLeader = false;
        leadershipTimer = 0;
        randomOffset = Vector3();
        return;
    }
    if (isLeader) {
        leadershipTimer -= engine::Time::deltaTime();
        if (leadershipTimer <= 0) {
            isLeader = false;
            // Leadership passes to a random neighbour, whose own timer starts afresh.
            const int pick = engine::Random::Range(0, static_cast<int>(nearbyFish.size()));
            if (auto* s = nearbyFish[static_cast<size_t>(pick)]->gameObject()->GetComponent<ShoalingBehaviour>())
                s->BecomeLeader();
        }
    } else if (!HasLeaderInGroup() && engine::Random::Value() < 0.1f) {
        // The 10% chance is rolled every frame, so a leaderless group soon has a leader. Should
        // two appear, alignment follows the first in the list.
        BecomeLeader();
    }

    const float now = engine::Time::time();
    if (isLeader) {
        // A leader carries no random drift, so its followers get a steadier heading.
        randomOffset = Vector3();
    } else if (now >= nextRandomChange) {
        randomOffset = RandomFlatUnit() * randomMovementStrength;
        nextRandomChange = now + randomMovementFrequency;
    }

    const Vector3 c = CalculateShoalingForce();
    const Vector3 a = CalculateAlignmentForce();
    const Vector3 s = CalculateSeparationForce();
    // Forces are worked out every frame but applied only once the cooldown has passed, which keeps
    // the fish from jittering.
    if (now - lastDirectionChangeTime >= directionChangeCooldown) {
        // Normalising leaves the pace to moveSpeed alone; if the parts cancel out, the direction
        // becomes zero and the fish pauses.
        moveComponent->moveDirection = UnitOrZero(moveComponent->moveDirection + c + a + s + randomOffset);
        lastDirectionChangeTime = now;
    }
}
