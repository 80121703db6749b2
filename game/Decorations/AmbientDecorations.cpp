// Crabs, submarines and bubbles: motion only, nothing of it reaches the player state.
#include "game/Decorations/AmbientDecorations.h"

#include <algorithm>

#include "engine/core/ColorUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankView.h"
#include "game/Utils/Helpers/Utility.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Lower bound first, as for fish: a sprite wider than the view sticks to the lower edge.
float ClampLowerFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

// ---- crab ----

void CrabMove::Start() {
    // The fixed centre of the walk. Targets are measured from here and not from the current
    // position, so the crab cannot drift away over time.
    startPosition = transform()->position();
    directionTimer = directionChangeTime;
}

// A turn comes either from this timer or from reaching a target in MoveCrab; the second does not
// restart the timer.
void CrabMove::Update() {
    directionTimer -= engine::Time::deltaTime();
    if (directionTimer <= 0) {
        ChangeDirection();
        directionTimer = directionChangeTime;
    }
    MoveCrab();
}

// May pick the direction the crab already has, so a change is a new choice and not always a turn.
void CrabMove::ChangeDirection() { currentDirection = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }

void CrabMove::MoveCrab() {
    engine::Transform* t = transform();
    const Vector3 here = t->position();
    // With startPosition.x 5 and moveRange 2 the target is x 3 or x 7. Height and depth come from
    // startPosition too.
    const Vector3 target = startPosition + Vector3(moveRange * currentDirection, 0, 0);
    const Vector3 toTarget = target - here;
    const float distance = toTarget.Magnitude();
    const float step = moveSpeed * engine::Time::deltaTime();
    // A remaining distance within one step lands exactly on the target, so the crab never
    // overshoots. The zero test keeps the division from running on a distance of 0.
    t->SetPosition(distance <= step || distance == 0 ? target : here + toTarget / distance * step);
    // At the target a new side is picked each frame until it is the opposite one, so the crab may
    // rest there for a few frames.
    if (Vector3::Distance(t->position(), target) < 0.01f) ChangeDirection();
}

// ---- submarine ----

void SubmarineMove::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // The resting view's corner: a submarine placed while the camera is zoomed keeps the tank's bounds.
    screenBounds = TankView::TopRight();
    // decisionTime holds a range, x the shortest and y the longest wait in seconds.
    decisionTimeCount = engine::Random::Range(decisionTime.x, decisionTime.y);
    moveDirection = Vector3();
    ChooseMoveDirection();
}

void SubmarineMove::Update() {
    DecrementDecisionTime();
    UpdatePosition();
}

void SubmarineMove::DecrementDecisionTime() {
    if (decisionTimeCount > 0) {
        decisionTimeCount -= engine::Time::deltaTime();
        // The frame that uses up the time still returns: 0.01 left minus 0.016 gives -0.006, and
        // the new direction is picked on the next frame.
        return;
    }
    decisionTimeCount = engine::Random::Range(decisionTime.x, decisionTime.y);
    ChooseMoveDirection();
}

void SubmarineMove::ChooseMoveDirection() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    // The depth is part of the vector: deeper submarines cross the view more slowly.
    const Vector3 v(x, y, transform()->position().z);
    const float m = v.Magnitude();
    // With x 0.6, y 0 and depth 0.8 the length is 1 and the sideways part 0.6; at depth 0 it would
    // be 1. A vector too short to divide by leaves the submarine still until the next pick.
    moveDirection = m < 0.00001f ? Vector3() : v / m;
}

void SubmarineMove::UpdatePosition() {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    if (r) {
        // Read each frame, so the limits follow the sprite's current size. Without a renderer the
        // last half sizes stay in use.
        const engine::Bounds b = r->bounds();
        spriteHalfWidth = b.extents.x;
        spriteHalfHeight = b.extents.y;
    }
    engine::Transform* t = transform();
    const Vector3 p = t->position();
    const float dt = engine::Time::deltaTime();
    float x = p.x + moveDirection.x * moveSpeed * dt;
    float y = p.y + moveDirection.y * moveSpeed * dt;
    // Decided before the clamp, so a submarine held at the edge still faces the way it is heading.
    if (r) r->SetFlipX(x < p.x);
    // The view is taken as centred on the origin: a half width of 8 and a sprite half width of 1
    // keep x between -7 and 7.
    x = ClampLowerFirst(x, spriteHalfWidth - screenBounds.x, screenBounds.x - spriteHalfWidth);
    y = ClampLowerFirst(y, spriteHalfHeight - screenBounds.y, screenBounds.y - spriteHalfHeight);
    t->SetPosition(Vector3(x, y, p.z));
}

// ---- bubble ----

void Bubble::Start() {
    auto* r = gameObject()->AddComponent<engine::SpriteRenderer>();
    engine::Color pixel = engine::Color::White();
    engine::ColorUtility::TryParseHtmlString("#77d6c1", pixel);
    r->SetSprite(engine::Sprite::Create(engine::Texture::Create(1, 1, pixel), {}, {0.5f, 0.5f}, 100.0f));
    r->SetColor(engine::Color(1, 1, 1, 0.5f));
    r->SetSortingLayerName("Fish");
    spriteRenderer = r;
    engine::Transform* t = transform();
    t->SetLocalScale(Vector3(6, 6, 1));
    const Vector3 p = t->position();
    t->SetPosition(Vector3(p.x, p.y, 1));
    ChangeDirection();
}

void Bubble::ChangeDirection() {
    Vector2 v = engine::Random::insideUnitCircle();
    const float m = v.Magnitude();
    v = m < 0.00001f ? Vector2() : v / m;
    // Blends towards the new direction: from (1, 0) to (0, 1) with smoothness 0.25 gives (0.75,
    // 0.25). At 0 the direction never changes, at 1 it is replaced outright. The result is not
    // normalized again, so a blend can weaken the drift.
    randomDirection = randomDirection + (v - randomDirection) * std::clamp(smoothness, 0.0f, 1.0f);
    nextDirectionChange = engine::Time::time() + timeBetweenChanges;
}

void Bubble::Update() {
    if (engine::Time::time() > nextDirectionChange) ChangeDirection();
    engine::Transform* t = transform();
    const Vector3 p = t->position();
    const float dt = engine::Time::deltaTime();
    // The random part is added to the steady rise: upwardSpeed 1, strength 0.5 and direction y -1
    // still rise at 0.5. A strength above upwardSpeed can make the bubble sink for a while. Only
    // passing the top removes it here.
    const Vector3 next(p.x + randomDirection.x * randomMovementStrength * dt,
                       p.y + (upwardSpeed + randomMovementStrength * randomDirection.y) * dt, 1);
    t->SetPosition(next);
    // The top of the resting view; the live camera may be zoomed onto a fish.
    if (next.y > TankView::HalfHeight()) engine::Destroy(gameObject());
}

// ---- registration ----

namespace AmbientDecorations {

// Ties the behaviours to the names they are looked up by. Bubbles instead come through the
// TankManager hook, which only adds the component; Bubble::Start builds the sprite.
void Register() {
    Utility::RegisterBehaviour<InteractableDecoration>("InteractableDecoration");
    Utility::RegisterBehaviour<CrabMove>("CrabMove");
    Utility::RegisterBehaviour<SubmarineMove>("SubmarineMove");
    TankManager::hooks().attachBubble = [](engine::GameObject& bubble) { bubble.AddComponent<Bubble>(); };
}

}  // namespace AmbientDecorations
