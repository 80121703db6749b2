#pragma once
// The catch score of a reel-in round (0..1, starting at 1): the scene's score bar when the builder
// bound one, else the game's own, which falls 0.05 a second while the fish is outside the bar.
#include "engine/core/Ref.h"

class FishingScoreUI;

class ReelScore {
public:
    // The scene's score bar, once bound (by the builder, before the game wakes).
    void Bind(FishingScoreUI* bar);
    FishingScoreUI* Bar() const;

    void Show(bool shown);
    void Reset();
    void Update(bool fishInside, float dt);
    void Increase(float share);
    float Current() const;

private:
    engine::Ref<FishingScoreUI> bar_;
    bool bound_ = false;  // a bar that has gone since scores nothing
    float own_ = 1;
};
