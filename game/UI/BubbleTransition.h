#pragma once
// BubbleTransition: a full-screen burst of rising, wobbling bubbles drawn above every other
// canvas. Used as the reveal that covers the loading screen while it is removed; it can also
// cover a change (a scene load, a screen swap) given as the action to run once the screen is
// covered. It destroys its own object when done.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/ui/Ui.h"

class BubbleTransition : public engine::Component {
public:
    engine::Prefab smallBubblePrefab{"Prefabs/SmallBubble"};
    engine::Prefab largeBubblePrefab{"Prefabs/LargeBubble"};
    int numberOfBubbles = 150;
    float transitionDuration = 0.5f;
    float speedMultiplier = 1.5f;
    engine::Ref<engine::Canvas> transitionCanvas;
    engine::Ref<engine::RectTransform> canvasRect;
    std::function<void()> whenCovered;
    std::function<void()> onTransitionComplete;
    bool isTransitioning = false;

    void Awake() override;
    // `whenDone` runs once the bubbles have risen.
    void PlayRevealTransition(std::function<void()> whenDone = {});
    // `covered` runs once the bubbles cover the screen, `onComplete` when they have gone.
    void StartTransition(std::function<void()> covered, std::function<void()> onComplete = {});
    void SpawnBubble();

    int bubblesSpawned() const { return spawned_; }

private:
    bool Begin();
    engine::Coroutine RevealTransitionRoutine();
    engine::Coroutine TransitionRoutine();
    engine::Coroutine MoveBubble(engine::Ref<engine::RectTransform> bubble);
    engine::Vector2 ScreenSize() const;
    int spawned_ = 0;
};
