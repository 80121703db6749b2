/*
 * Passes score calls to the bound score bar or, when none was bound, keeps a plain number that
 * drains while the fish is outside.
 */
#include "game/Fishing/ReelScore.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/Fishing/FishingScoreUI.h"

void ReelScore::Bind(FishingScoreUI* bar) {
    bar_ = bar;
    // Kept apart from bar_, so that a bar destroyed later does not switch the score over to own_,
    // which was not updated meanwhile.
    bound_ = bar != nullptr;
}

FishingScoreUI* ReelScore::Bar() const { return bar_.Get(); }

void ReelScore::Show(bool shown) {
    if (FishingScoreUI* bar = bar_.Get()) bar->gameObject()->SetActive(shown);
}

void ReelScore::Reset() {
    if (FishingScoreUI* bar = bar_.Get()) bar->ResetScore();
    own_ = 1;
}

void ReelScore::Update(bool fishInside, float dt) {
    if (bound_) {
        if (FishingScoreUI* bar = bar_.Get()) bar->UpdateScore(fishInside);
    } else if (!fishInside) {
        // Two seconds outside take 1 down to 0.9.
        own_ = std::max(0.0f, own_ - 0.05f * dt);
    }
}

void ReelScore::Increase(float share) {
    if (bound_) {
        if (FishingScoreUI* bar = bar_.Get()) bar->IncreaseScoreByPercentage(share);
    } else {
        own_ = std::min(1.0f, own_ + share);
    }
}

float ReelScore::Current() const {
    if (!bound_) return own_;
    const FishingScoreUI* bar = bar_.Get();
    return bar ? bar->CurrentScore() : 0.0f;
}
