#pragma once
// Fish of one species that swim close together form a shoal: they steer toward the shoal's
// centre, line up with the leader's heading and keep apart, with a little noise. Leadership
// passes to a random mate every few seconds.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine
class Move;

class ShoalingBehaviour : public engine::Component {
public:
    void Start() override;
    void Update() override;

    bool HasNearbyFish() const { return !nearbyFish.empty(); }
    void BecomeLeader();
    bool HasLeaderInGroup() const;
    void FindNearbyFish();
    engine::Vector3 CalculateShoalingForce() const;
    engine::Vector3 CalculateAlignmentForce() const;
    engine::Vector3 CalculateSeparationForce() const;

    float shoalingRadius = 2;
    float shoalingStrength = 0.2f;
    float alignmentStrength = 0.6f;
    float separationStrength = 0.3f;
    float randomMovementStrength = 0.2f;
    float randomMovementFrequency = 0.5f;
    engine::Vector3 randomOffset;
    float nextRandomChange = 0;
    float lastDirectionChangeTime = 0;
    float directionChangeCooldown = 1;
    engine::Ref<Move> moveComponent;
    std::vector<engine::Ref<engine::Transform>> nearbyFish;
    std::string fishType;
    engine::Ref<engine::BoxCollider2D> fishCollider;
    bool isLeader = false;
    float leadershipTimer = 0;
    float leadershipDuration = 5;
};
