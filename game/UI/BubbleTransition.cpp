/*
 * Fills the screen with rising bubbles, runs the caller's callbacks at set points, then destroys
 * its own object, so one instance serves one transition. Both entry points claim a shared flag
 * through Begin, store their callbacks and start a coroutine that spawns bubbles in batches over
 * several frames. Each bubble then moves in a coroutine of its own. Empty callbacks are skipped.
 */
#include "game/UI/BubbleTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;

void BubbleTransition::Awake() {
    // whenCovered may load another scene; without this the object and its running coroutine would
    // go with the old one.
    DontDestroyOnLoad(gameObject());
    transitionCanvas = GetComponent<Canvas>();
    canvasRect = GetComponent<RectTransform>();
    if (transitionCanvas) transitionCanvas->SetSortingOrder(9999);
}

// Callers store their callbacks only after this succeeds, so a refused request leaves the running
// transition's callbacks alone and its own are never called.
bool BubbleTransition::Begin() {
    if (isTransitioning) {
        Log::Warning("Transition already in progress. Ignoring new transition request.");
        return false;
    }
    isTransitioning = true;
    return true;
}

void BubbleTransition::PlayRevealTransition(std::function<void()> whenDone) {
    if (!Begin()) return;
    onTransitionComplete = std::move(whenDone);
    StartCoroutine(RevealTransitionRoutine());
}

void BubbleTransition::StartTransition(std::function<void()> covered, std::function<void()> onComplete) {
    if (!Begin()) return;
    whenCovered = std::move(covered);
    onTransitionComplete = std::move(onComplete);
    StartCoroutine(TransitionRoutine());
}

Vector2 BubbleTransition::ScreenSize() const {
    // Canvas units: the bubbles live on the canvas, so its size stands for the screen's.
    if (canvasRect) {
        canvasRect->Sync();
        Vector2 s = canvasRect->size();
        // A zero height would give MoveBubble a speed of zero, and its bubbles would never rise.
        if (s.x > 0 && s.y > 0) return s;
    }
    return CanvasScaler::kReferenceResolution;
}

Coroutine BubbleTransition::RevealTransitionRoutine() {
    UISoundManager::Play("Large Bubbles - Splashy");
    int remaining = numberOfBubbles;
    constexpr int kPerFrame = 30;
    while (remaining > 0) {
        const int n = std::min(kPerFrame, remaining);
        for (int i = 0; i < n; ++i) SpawnBubble();
        remaining -= n;
        co_await NextFrame{};
    }
    co_await WaitForSeconds{0.5f};
    isTransitioning = false;
    if (onTransitionComplete) onTransitionComplete();
    Destroy(gameObject());
}

Coroutine BubbleTransition::TransitionRoutine() {
    // What changes under the bubbles is ready as soon as the screen is covered.
    int remaining = numberOfBubbles;
    constexpr int kPerFrame = 30;
    // With 100 bubbles this stops at 70 left, after one batch of 30; the loop below then spawns 15
    // at a time.
    while (remaining > static_cast<int>(0.7f * static_cast<float>(numberOfBubbles))) {
        const int n = std::min(kPerFrame, remaining);
        for (int i = 0; i < n; ++i) SpawnBubble();
        remaining -= n;
        co_await NextFrame{};
    }
    bool ready = false;
    // Runs until the last bubble is spawned and the short wait has passed once, so even a count of
    // zero waits before whenCovered.
    while (!ready || remaining > 0) {
        if (remaining > 0) {
            const int n = std::min(kPerFrame / 2, remaining);
            for (int i = 0; i < n; ++i) SpawnBubble();
            remaining -= n;
        }
        if (!ready) {
            co_await WaitForSeconds{0.13f};
            ready = true;
        }
        co_await NextFrame{};
    }
    if (whenCovered) whenCovered();
    co_await WaitForSeconds{0.5f};
    isTransitioning = false;
    if (onTransitionComplete) onTransitionComplete();
    Destroy(gameObject());
}

void BubbleTransition::SpawnBubble() {
    const float r = Random::Value();
    const Prefab& prefab = r < 0.5f ? smallBubblePrefab : largeBubblePrefab;
    GameObject* bubble = Instantiate(prefab, canvasRect ? canvasRect->transform() : transform());
    // The spawning loops count attempts, so a failed instantiation costs one bubble and cannot
    // stall them.
    if (!bubble) return;
    ++spawned_;
    if (auto* image = bubble->GetComponent<Image>()) {
        // Separate statements fix the order of the random draws; as arguments of one call it would
        // be up to the compiler.
        const float cr = Random::Range(0.85f, 1.0f);
        const float cg = Random::Range(0.85f, 1.0f);
        const float cb = Random::Range(0.85f, 1.0f);
        image->SetColor(Color(cr, cg, cb, 1));
    }
    auto* rt = bubble->GetComponent<RectTransform>();
    if (!rt) return;
    const Vector2 screen = ScreenSize();
    // On a 1920 by 1080 canvas half is 1152, so bubbles can start up to 192 units beyond either
    // side.
    const float half = std::max(screen.x, screen.y) * 1.2f * 0.5f;
    const float x = Random::Range(-half, half);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, -0.1f * screen.y - rt->size().x});
    StartCoroutine(MoveBubble(rt));
}

Coroutine BubbleTransition::MoveBubble(Ref<RectTransform> bubble) {
    const Vector2 screen = ScreenSize();
    const float baseSpeed = (screen.y / 1080.0f) * Random::Range(200.0f, 400.0f) * speedMultiplier;
    const float wobbleSpeed = Random::Range(1.0f, 3.0f);
    const float wobbleAmount = Random::Range(50.0f, 150.0f) * (screen.x / 1920.0f);
    // 40 screen pixels; every other length here is a share of the screen, the same in any unit.
    const float pixelsPerUnit = transitionCanvas ? transitionCanvas->scaleFactor() : 1.0f;
    const float startX = bubble->anchoredPosition().x - 40.0f / pixelsPerUnit;
    float time = 0;
    const float targetHeight = bubble->size().y + screen.y + 0.1f * screen.y;
    // The Ref is tested again after each frame's wait because the bubble may have been destroyed
    // meanwhile.
    while (bubble && bubble->anchoredPosition().y < targetHeight) {
        const float dt = Time::deltaTime();
        time += dt;
        Vector2 p = bubble->anchoredPosition();
        bubble->SetAnchoredPosition({startX + wobbleAmount * std::sin(time * wobbleSpeed), p.y + baseSpeed * dt});
        co_await NextFrame{};
    }
    if (bubble) Destroy(bubble->gameObject());
}
