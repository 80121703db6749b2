// The bubbles of the reveal: where one starts and how far its first move takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "InterfaceTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/UI/BubbleTransition.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class BubbleTransitionTest : public InterfaceFixture {};

// Draws what one spawn draws, in its order, from the same seed.
struct Draws {
    float x, wobbleSpeed, wobbleAmount;
};
Draws Replay(uint32_t seed, Vector2 canvas) {
    Random::Seed(seed);
    Random::Value();                                   // which template
    for (int i = 0; i < 3; ++i) Random::Range(0.85f, 1.0f);  // tint
    const float half = std::max(canvas.x, canvas.y) * 1.2f * 0.5f;
    Draws d{};
    d.x = Random::Range(-half, half);
    Random::Range(200.0f, 400.0f);  // rising speed
    d.wobbleSpeed = Random::Range(1.0f, 3.0f);
    d.wobbleAmount = Random::Range(50.0f, 150.0f) * (canvas.x / 1920.0f);
    return d;
}

TEST_F(BubbleTransitionTest, ABubbleStartsBelowTheScreenAndItsFirstMoveShiftsItFortyPixelsLeft) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Boot(w, h);
        GameObject* go = Instantiate("Prefabs/BubbleTransition");
        ASSERT_NE(go, nullptr);
        auto* transition = go->GetComponent<BubbleTransition>();
        Step();
        auto* canvasRect = go->GetComponent<RectTransform>();
        const Vector2 canvas = canvasRect->size();
        const float pixelsPerUnit = go->GetComponent<Canvas>()->scaleFactor();

        const uint32_t seed = 1234;
        const Draws d = Replay(seed, canvas);
        Random::Seed(seed);
        transition->SpawnBubble();
        ASSERT_EQ(canvasRect->transform()->children().size(), 1u);
        auto* bubble = canvasRect->transform()->children().back()->GetComponent<RectTransform>();

        // The first move ran as the bubble was made: 40 screen pixels left of its spawn point,
        // plus the wobble after one frame.
        const float dt = Time::deltaTime();
        const float expectedX = d.x - 40.0f / pixelsPerUnit + d.wobbleAmount * std::sin(dt * d.wobbleSpeed);
        EXPECT_NEAR(bubble->anchoredPosition().x, expectedX, 1e-3f);
        // It starts a tenth of the screen plus its own width below the centre, then rises.
        const float startY = -0.1f * canvas.y - bubble->size().x;
        EXPECT_GT(bubble->anchoredPosition().y, startY);
        EXPECT_LT(bubble->anchoredPosition().y, startY + 0.1f * canvas.y);
        Destroy(go);
        Step();
    }
}

}  // namespace
