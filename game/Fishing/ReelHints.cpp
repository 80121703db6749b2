/*
 * Times how long a beginner's bar stays to one side of the fish, and freezes the game through the
 * time scale while a hint is up. Watch adds up the time and calls Show; TakeTap calls Hide, which
 * restores the scale and clears both counts. FirstTime keeps no state here and leaves the
 * unfreezing to the hint's callback.
 */
#include "game/Fishing/ReelHints.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/ReelBar.h"
#include "game/Fishing/ReelCommon.h"
#include "game/Fishing/ReelFishMarker.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"

using namespace engine;

// Only an unbroken stay counts. With a threshold of 3, two seconds on the right followed by one on
// the left leave 0 and 1, so no hint shows.
void ReelHints::Watch(const ReelBar& bar, const ReelFishMarker& fish, float threshold) {
    if (bar.Holds(fish.marker.Get())) {
        timeOnLeft_ = timeOnRight_ = 0;
        return;
    }
    const float barCentre = ReelCommon::SceneRect(bar.bar.Get()).center().x;
    const float fishCentre = fish.Centre();
    const float dt = Time::unscaledDeltaTime();
    if (barCentre > fishCentre) {
        timeOnRight_ += dt;
        timeOnLeft_ = 0;
        // A bar to the right of the fish has to move left, so the hint names the opposite side.
        if (timeOnRight_ > threshold) Show(true);
    } else if (barCentre < fishCentre) {
        timeOnLeft_ += dt;
        timeOnRight_ = 0;
        if (timeOnLeft_ > threshold) Show(false);
    } else {
        timeOnLeft_ = timeOnRight_ = 0;
    }
}

void ReelHints::TakeTap() {
    if (waitingForTap_ && (Input::GetMouseButtonDown(0) || Input::touchCount() > 0)) Hide();
}

void ReelHints::Show(bool left) {
    active_ = true;
    waitingForTap_ = true;
    Time::SetTimeScale(0);
    if (GameObject* l = holdLeft.Get()) l->SetActive(left);
    if (GameObject* r = holdRight.Get()) r->SetActive(!left);
}

void ReelHints::Hide() {
    active_ = false;
    waitingForTap_ = false;
    Time::SetTimeScale(1);
    if (GameObject* l = holdLeft.Get()) l->SetActive(false);
    if (GameObject* r = holdRight.Get()) r->SetActive(false);
    timeOnLeft_ = timeOnRight_ = 0;
}

void ReelHints::FirstTime(const char* first, const char* second) {
    Player* player = Player::Instance();
    HintManager* hints = HintManager::Instance();
    if (!player || !hints || !player->IsFirstTime(first)) return;
    Time::SetTimeScale(0);
    // Copied into a string of its own because the callback may run after this call has returned.
    const std::string next = second ? second : "";
    const bool shown = hints->ShowHint(first, [next] {
        if (next.empty()) {
            Time::SetTimeScale(1);
            return;
        }
        UISoundManager::Play("click1");
        HintManager* h = HintManager::Instance();
        if (!h || !h->ShowHint(next, [] {
                Time::SetTimeScale(1);
                UISoundManager::Play("click1");
            }))
            Time::SetTimeScale(1);
    });
    // With no hint on screen, no callback would come to restart time.
    if (!shown) Time::SetTimeScale(1);
}
