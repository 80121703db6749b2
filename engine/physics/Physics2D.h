#pragma once
// The 2D query and contact service. Queries see every enabled collider of an active object,
// triggers included.
//
// "Topmost" (single-result queries, pointer picking): the collider whose object draws in front
// by sprite sorting (sorting layer, then order in layer, then nearer depth); an object with a
// sprite renderer is in front of one without; otherwise the most recently created collider.

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance over the ray's length (0 for unbounded rays)
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

class Physics2D {
public:
    static inline Vector2 gravity{0, -9.81f};
    using Filter = std::function<bool(const Collider2D&)>;

    static Collider2D* OverlapPoint(Vector2 point);
    // Topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees = 0);
    // In creation order of the colliders.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees = 0);
    // The nearest hit (ties: topmost). A zero direction tests the origin only.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
    // The seam for pointer routing: the topmost collider under a world point that `accept` takes.
    static Collider2D* TopmostAt(Vector2 point, const Filter& accept = {});
    // True when a is drawn in front of b by the rule above.
    static bool IsInFront(const Collider2D& a, const Collider2D& b);

    // One frame: bodies move by dt, then trigger contacts are found and delivered.
    static void Simulate(float dt);
    // Forgets every contact and registration (the engine's shutdown and tests' fresh starts).
    static void Reset();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
    static void Register(Rigidbody2D* b);
    static void Unregister(Rigidbody2D* b);
};

}  // namespace engine
