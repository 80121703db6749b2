/*
 * Moves obstacles and scenery left a little each frame, scaled by the frame's time; an obstacle
 * also removes itself past its limit and reports a touch to the running game.
 */
#include "game/MiniGames/CavernDash/CavernObstacles.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"

void ObstacleMovement::Initialize(float moveSpeed, float destroyPosition) {
    speed = moveSpeed;
    destroyXPosition = destroyPosition;
}

void ObstacleMovement::Update() {
    // Left along its own axis.
    transform()->SetPosition(transform()->position() - transform()->right() * (speed * engine::Time::deltaTime()));
    // The limit is a world x, while the move follows the obstacle's own axis; the two agree when
    // it isn't rotated.
    if (transform()->position().x <= destroyXPosition) engine::Destroy(gameObject());
}

void ObstacleMovement::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    // GameOver ignores calls outside Playing, so repeated touches do no harm.
    if (CavernDashMiniGame* game = CavernDashMiniGame::Instance()) game->GameOver();
}

// Moves along world x, whatever the object's rotation.
void ScrollingBehaviour::Update() {
    if (!isScrolling) return;
    engine::Vector3 p = transform()->position();
    p.x -= ScrollSpeed * engine::Time::deltaTime();
    transform()->SetPosition(p);
}
