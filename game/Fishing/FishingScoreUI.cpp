/*
 * Keeps a score between 0 and 1 and shows it as the height of an indicator plus one highlighted
 * section. The update, increase and reset calls change the stored score and hand it to SetScore,
 * which only draws. The section last highlighted is remembered, so the fades start only when the
 * score moves into another one.
 */
#include "game/Fishing/FishingScoreUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/ComponentTweens.h"

using namespace engine;

void FishingScoreUI::Start() {
    const Ref<RectTransform>* sections[] = {&perfectSection, &greatSection, &okSection, &badSection};
    for (size_t i = 0; i < 4; ++i) {
        sectionImages[i] = *sections[i] ? (*sections[i])->GetComponent<Image>() : nullptr;
        if (Image* img = sectionImages[i].Get()) img->SetColor(img->color().WithAlpha(inactiveAlpha));
    }
    SetScore(1);
}

RectTransform* FishingScoreUI::GetSectionForScore(float score) const {
    if (score >= 0.9f && perfectSection) return perfectSection.Get();
    if (score >= 0.5f && greatSection) return greatSection.Get();
    if (score >= 0.1f && okSection) return okSection.Get();
    if (badSection) return badSection.Get();
    // Reached only without a bad section: a score of 0.05 then lights the perfect one.
    return perfectSection.Get();
}

void FishingScoreUI::SetScore(float normalizedScore) {
    if (!scoreIndicator) return;
    auto* bar = GetComponent<RectTransform>();
    // The indicator's own height is taken off so that it stops inside the bar: with heights 300
    // and 20, a score of 0.5 puts it at 140.
    const float travel = (bar ? bar->rect().height : 0) - scoreIndicator->rect().height;
    const float y = std::min(1.0f, std::max(0.0f, normalizedScore)) * travel;
    Tweens::AnchorPosY(scoreIndicator.Get(), y, 0.1f).SetEase(Ease::OutQuad);
    RectTransform* section = GetSectionForScore(normalizedScore);
    if (section == activeSection.Get()) return;
    const Ref<RectTransform>* sections[] = {&perfectSection, &greatSection, &okSection, &badSection};
    for (size_t i = 0; i < 4; ++i) {
        if (Image* img = sectionImages[i].Get())
            Tweens::Fade(img, sections[i]->Get() == section ? 1.0f : inactiveAlpha, 0.2f);
    }
    activeSection = section;
}

void FishingScoreUI::UpdateScore(bool isFishWithinBar) {
    if (isFishWithinBar) return;
    // At the default speed a full score is down to 0.5 after ten seconds outside the bar.
    currentScore = std::max(0.0f, currentScore - indicatorMoveSpeed * Time::deltaTime());
    SetScore(currentScore);
}

void FishingScoreUI::IncreaseScoreByPercentage(float percentage) {
    currentScore = std::min(1.0f, currentScore + percentage);
    SetScore(currentScore);
}

void FishingScoreUI::ResetScore() {
    currentScore = 1;
    SetScore(currentScore);
}
