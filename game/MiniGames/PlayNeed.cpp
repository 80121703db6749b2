/*
 * Turns play into slider fill through Add, which sets the fill and heart with SetFill before it
 * tests for a full slider, and lets the completion flag admit one recording of the fish's play
 * time per reset.
 */
#include "game/MiniGames/PlayNeed.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/Core/Save/Player.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"

void PlayNeed::ResetSlider() {
    MinigameUtility::ResetWellbeingSlider(wellBeingSlider.Get(), heartIcon.Get(), hasTriggeredHeartAnimation);
}

float PlayNeed::fill() const { return wellBeingSlider ? wellBeingSlider->fillAmount() : 0; }

void PlayNeed::SetFill(float value) {
    engine::Image* slider = wellBeingSlider.Get();
    if (!slider) return;
    slider->SetFillAmount(value);
    MinigameUtility::UpdateHeartSprite(heartIcon.Get(), slider->fillAmount() >= 1);
}

void PlayNeed::Add(float amount) {
    engine::Image* slider = wellBeingSlider.Get();
    if (!slider) return;
    // Single precision as the slider keeps it: fifty additions of 0.02 stay just below 1.
    SetFill(std::min(slider->fillAmount() + amount, 1.0f));
    if (slider->fillAmount() >= 1 && !hasTriggeredHeartAnimation) CompletePlayNeed();
}

void PlayNeed::CompletePlayNeed() {
    if (hasTriggeredHeartAnimation) return;
    // Set before the fish is looked up, so the sound and pulse do not repeat even when there is no
    // owned fish to record; ResetSlider gives the flag its next value.
    hasTriggeredHeartAnimation = true;
    UISoundManager::Play("WinSound");
    if (engine::Image* heart = heartIcon.Get()) UIAnimationUtility::PulseHeart(heart->gameObject(), 3, 0.25f, 3);
    UpdateFishWellbeing();
}

void PlayNeed::UpdateFishWellbeing() {
    Player* player = Player::Instance();
    if (!player || !player->SelectedMiniGameFishUID) return;
    const std::string uid = *player->SelectedMiniGameFishUID;
    const Config::OwnedFishData* fish = player->OwnedFish.get(uid);
    if (!fish) return;
    // UpdateFish gets its values from this copy, not from the OwnedFish entry it may rewrite; all
    // but the last-played time go back as they were stored.
    const Config::OwnedFishData f = *fish;
    player->UpdateFish(uid, f.Name, f.TankNumber, f.Type, f.TimeLastFed, Utility::FormatDateForStorage(DateTime::Now()),
                       f.CreationDate);
}
