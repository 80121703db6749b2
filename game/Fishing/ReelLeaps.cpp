/*
 * Makes the hooked fish leap at random intervals during a round and rewards a tap made while it is
 * in the air. Begin starts Routine, which waits, then runs one Leap to its end before waiting
 * again. Leap opens the tap window by setting jumping_, and Tapped closes it for that leap through
 * tapCounted_, raising the score and starting Bonus, which widens the bar for a while. Setup has
 * to come before Begin, as the coroutines use its pointers.
 */
#include "game/Fishing/ReelLeaps.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/ReelBar.h"
#include "game/Fishing/ReelFishMarker.h"
#include "game/Fishing/ReelHints.h"
#include "game/Fishing/ReelScore.h"
#include "game/Fishing/ReelSettings.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;

// The pieces are borrowed, not owned, so they must outlive any leap still running.
void ReelLeaps::Setup(Component& host, const ReelSettings& settings, ReelFishMarker& fish, ReelBar& bar,
                      ReelScore& score) {
    host_ = &host;
    settings_ = &settings;
    fish_ = &fish;
    bar_ = &bar;
    score_ = &score;
}

void ReelLeaps::Begin(const std::string& fishKey) {
    fishKey_ = fishKey;
    running_ = true;
    if (host_) routine_ = host_->StartCoroutine(Routine());
}

// A stopped coroutine never reaches the lines that clear its own flags, so they are cleared here;
// a stale jumping_ or bonusActive_ would block the next round's leaps or bonus.
void ReelLeaps::End() {
    running_ = false;
    for (CoroutineHandle* h : {&routine_, &bonusRoutine_}) {
        if (*h && host_) host_->StopCoroutine(*h);
        *h = {};
    }
    jumping_ = false;
    bonusActive_ = false;
    tapCounted_ = false;
}

Coroutine ReelLeaps::Routine() {
    while (running_) {
        co_await WaitForSeconds{Random::Range(settings_->FishJumpMinWaitTime, settings_->FishJumpMaxWaitTime)};
        // The round may have ended during the wait.
        if (!running_) co_return;
        if (!jumping_) co_await Leap();
    }
}

Coroutine ReelLeaps::Leap() {
    ReelHints::FirstTime("FirstTimeFishJumped", nullptr);
    Player* player = Player::Instance();
    // The leap shows the variant; an owned one stays owned.
    if (player && player->GetFishCollectionState(fishKey_) != Config::FishCollectionState::Owned)
        player->UpdateFishCollectionState(fishKey_, Config::FishCollectionState::Seen);
    const Ref<GameObject> fish(fish_->FishOnLine());
    const Ref<Image> marker(fish_->TapMarker());
    // Leaving before jumping_ is set lets Routine try again after another wait.
    if (!fish || !fish_->FishImage()) co_return;
    jumping_ = true;
    tapCounted_ = false;
    // The tap marker guides new players only.
    const bool showMarker = marker && player && player->OwnedFish.size() < 10;
    const Color markerColor = fish_->TapMarkerColor();
    Transform* t = fish->transform();
    const Vector3 start = t->localPosition();
    const Vector3 top = start + Vector3(0, 2.6f, 0);
    const Quaternion markerRotation = marker ? marker->transform()->rotation() : Quaternion();
    // Call this after tilting the fish: writing back the rotation saved before the leap keeps the
    // marker from turning with it. Players who need no guide get alpha 0.
    auto markerStep = [&](float alpha) {
        if (Image* m = marker.Get()) {
            Color c = markerColor;
            c.a = showMarker ? alpha : 0;
            m->SetColor(c);
            m->transform()->SetRotation(markerRotation);
        }
    };
    UISoundManager::Play("splash1");
    float begin = Time::time();
    // The rise takes one second and slows towards the top: at half a second k is 0.875, so the
    // fish is already 2.275 of 2.6 units up. The pose is set before the end test, so the last pass
    // lands exactly on k = 1.
    for (float e = 0;; e = Time::time() - begin) {
        if (!fish) co_return;
        const float u = std::min(1.0f, e);
        const float k = 1 - (1 - u) * (1 - u) * (1 - u);
        t->SetLocalPosition(start + (top - start) * std::min(1.0f, k));
        t->SetLocalEulerAngles(Vector3(0, 0, -10 + (-25 + 10) * k));
        markerStep(k);
        if (e >= 1) break;
        co_await NextFrame{};
    }
    begin = Time::time();
    for (float e = 0;; e = Time::time() - begin) {
        if (!fish) co_return;
        const float u = std::min(1.0f, e);
        // The fall mirrors the rise, starting slowly: halfway through, k is 0.125 and the tilt
        // -18.75 degrees, on its way from -25 to 25.
        const float k = u * u * u;
        t->SetLocalPosition(top + (start - top) * std::min(1.0f, k));
        t->SetLocalEulerAngles(Vector3(0, 0, -25 + 50 * k));
        markerStep(1 - k);
        if (e >= 1) break;
        co_await NextFrame{};
    }
    UISoundManager::Play("splash2");
    if (fish) {
        t->SetLocalPosition(start);
        t->SetLocalEulerAngles(Vector3(0, 0, -10));
    }
    markerStep(0);
    jumping_ = false;
    tapCounted_ = false;
}

void ReelLeaps::Tapped() {
    // One tap counts per leap; taps between leaps do nothing.
    if (!jumping_ || tapCounted_) return;
    if (Player* player = Player::Instance()) player->IncrementAchievementProgress("FISH_TAPPER", 1);
    Log::Info("ZOK: Incrementing fish tapper");
    tapCounted_ = true;
    score_->Increase(0.2f);
    if (GameObject* fish = fish_->FishOnLine()) {
        // A pop of the fish, which stays mirrored.
        host_->StartCoroutine([](Ref<GameObject> f) -> Coroutine {
            const float start = Time::time();
            for (float e = 0; e < 0.3f; e = Time::time() - start) {
                // The fish can be destroyed between frames, so the reference is tested again after
                // each wait.
                if (!f) co_return;
                // Grows to 1.2 in the first 0.1 s, then shrinks to 1 over 0.2 s; both formulas
                // give 1.2 at the join, so the size doesn't jump.
                const float s = e < 0.1f ? 1 + 0.2f * Easing::Evaluate(Ease::OutQuad, e / 0.1f)
                                         : 1.2f - 0.2f * Easing::Evaluate(Ease::InOutQuad, (e - 0.1f) / 0.2f);
                f->transform()->SetLocalScale(Vector3(-s, s, 1));
                co_await NextFrame{};
            }
            if (f) f->transform()->SetLocalScale(Vector3(-1, 1, 1));
        }(Ref<GameObject>(fish)));
    }
    // A tap in a later leap while the bonus still runs scores but doesn't extend it, and
    // bonusRoutine_ keeps the handle End needs to stop it.
    if (!bonusActive_) bonusRoutine_ = host_->StartCoroutine(Bonus());
}

Coroutine ReelLeaps::Bonus() {
    if (bonusActive_) co_return;
    bonusActive_ = true;
    UISoundManager::Play("powerup");
    // Both widths start from BaseWidth rather than the current width, so repeated bonuses can't
    // add up.
    co_await bar_->TweenWidth(bar_->BaseWidth() + settings_->playerBarSizeIncrease, 0.1f);
    co_await WaitForSeconds{settings_->bonusDuration};
    UISoundManager::Play("powerdown");
    co_await bar_->TweenWidth(bar_->BaseWidth(), 0.1f);
    bonusActive_ = false;
}
