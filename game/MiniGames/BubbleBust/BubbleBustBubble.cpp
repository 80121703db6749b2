/*
 * Moves one bubble: Update raises it at a steady speed, sways it around its starting x, and
 * removes it past the game's upper limit, telling the game first if it was good.
 */
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"

void BubbleBustBubble::Initialize(float rise, float side, float freq, bool isGood) {
    riseSpeed = rise;
    sideAmount = side;
    frequency = freq;
    isGood_ = isGood;
    timeOffset = engine::Random::Range(0.0f, 2 * engine::Mathf::PI);
    // The bubble must already be in place when this is called, because the sway is measured from
    // here and never accumulates drift.
    startPosition = transform()->position();
}

void BubbleBustBubble::Update() {
    engine::Vector3 p = transform()->position();
    p.y += riseSpeed * engine::Time::deltaTime();
    p.x = startPosition.x + sideAmount * std::sin((engine::Time::time() + timeOffset) * frequency);
    transform()->SetPosition(p);
    BubbleBustMinigame* game = BubbleBustMinigame::Instance();
    if (!game || p.y < game->destroyY()) return;
    if (isGood_) game->GoodBubbleEscaped();
    engine::Destroy(gameObject());
}
