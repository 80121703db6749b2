#pragma once
// The catch score bar of a reel-in round: the score (0..1, starting at 1) falls while the fish is
// outside the player's bar and rises on counted taps; an indicator slides up the bar and one of
// four sections (perfect, great, ok, bad) is highlighted.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class FishingScoreUI : public engine::Component {
public:
    engine::Ref<engine::RectTransform> perfectSection, greatSection, okSection, badSection;
    engine::Ref<engine::RectTransform> scoreIndicator;  // anchored at the low-score end
    float inactiveAlpha = 0.3f;

    float IndicatorMoveSpeed() const { return indicatorMoveSpeed; }
    void SetIndicatorMoveSpeed(float speed) { indicatorMoveSpeed = speed; }
    float CurrentScore() const { return currentScore; }
    engine::RectTransform* ActiveSection() const { return activeSection.Get(); }

    void Start() override;

    void SetScore(float normalizedScore);
    // One frame of a round.
    void UpdateScore(bool isFishWithinBar);
    void IncreaseScoreByPercentage(float percentage);
    void ResetScore();
    // The section a score falls in; a missing section gives its range to the next lower one.
    engine::RectTransform* GetSectionForScore(float score) const;

private:
    float indicatorMoveSpeed = 0.05f;
    float currentScore = 1;
    engine::Ref<engine::RectTransform> activeSection;
    std::array<engine::Ref<engine::Image>, 4> sectionImages;
};
