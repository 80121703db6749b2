/*
 * Runs a round's chest from a chance draw to its collection, its timeout or the round's end. Begin
 * starts SpawnRoutine, which places the chest and starts GoAfterAWhile on it; Check, called once a
 * frame, moves the gauge by whether the bar overlaps the chest and starts Collect when it is full.
 * They agree through active_ and collecting_: once collecting_ is set, neither Check nor the
 * timeout touches the chest. Setup must come before Begin, and End clears the state for the next
 * round.
 */
#include "game/Fishing/ReelChest.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/ReelBar.h"
#include "game/Fishing/ReelCommon.h"
#include "game/Fishing/ReelHints.h"
#include "game/Fishing/ReelSettings.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;
using ReelCommon::SceneRect;

void ReelChest::Setup(Component& host, const ReelSettings& settings, const ReelBar& bar) {
    host_ = &host;
    settings_ = &settings;
    bar_ = &bar;
    fillSound_ = ReelCommon::AddLoopSource(host, "Sound/SFX/chestFill");
}

float ReelChest::Gauge() const { return gauge ? gauge->fillAmount() : 0; }

void ReelChest::ClearGauge() {
    if (Image* g = gauge.Get()) g->SetFillAmount(0);
}

void ReelChest::Begin() {
    running_ = true;
    if (host_) spawnRoutine_ = host_->StartCoroutine(SpawnRoutine());
}

// Collected() reads 0 after this, so the count has to be taken first.
void ReelChest::End() {
    running_ = false;
    collected_ = 0;
    for (CoroutineHandle* h : {&spawnRoutine_, &timerRoutine_}) {
        if (*h && host_) host_->StopCoroutine(*h);
        *h = {};
    }
    if (GameObject* chest = active_.Get()) Destroy(chest);
    active_ = {};
    spawned_ = false;
    collecting_ = false;
    ClearGauge();
    if (AudioSource* s = fillSound_.Get()) s->Stop();
}

Coroutine ReelChest::SpawnRoutine() {
    // A failed draw marks the chest as spawned and leaves, so none comes this round: with a
    // probability of 0.3, a draw of 0.5 ends here.
    if (Random::Value() > settings_->ChestSpawnProbability()) {
        spawned_ = true;
        co_return;
    }
    while (running_) {
        co_await WaitForSeconds{Random::Range(settings_->chestSpawnMinInterval, settings_->chestSpawnMaxInterval)};
        if (!running_) co_return;
        // After the round's one chest the loop just waits and goes round again, until Collect or
        // End stops it.
        if (active_ || spawned_) continue;
        spawned_ = true;
        // The clock for the quick-collection achievement starts when the chest appears, not when
        // the bar first reaches it.
        if (Gauge() <= 0) collectionStart_ = Time::time();
        UISoundManager::Play("bitealert");
        RectTransform* h = holder.Get();
        GameObject* chest = h ? Instantiate(chestTemplate, h->transform()) : nullptr;
        RectTransform* rt = ReelCommon::RectOf(chest);
        if (!rt) continue;
        active_ = chest;
        ClearGauge();
        // Somewhere along the track clear of the bar: a few draws, else the end farther from it.
        const Rect track = SceneRect(bar_->track.Get());
        const float cw = SceneRect(rt).width;
        const Rect bar = SceneRect(bar_->bar.Get());
        const float bw = bar.width, bx = bar.center().x;
        // Limits for the chest's centre: with a width of 20 it stays 15 inside each end, which
        // leaves 5 between the chest's edge and the end.
        const float lo = track.xMin() + 0.75f * cw, hi = track.xMax() - 0.75f * cw;
        float x = 0;
        bool clear = false;
        for (int draw = 0; draw < 9 && !clear; ++draw) {
            x = Random::Range(lo, hi);
            // Two spans are clear of each other when their centres are at least half their summed
            // widths apart: 60 for a chest of 20 and a bar of 100.
            clear = std::abs(x - bx) >= (cw + bw) / 2;
        }
        if (!clear) x = std::abs(hi - bx) >= std::abs(lo - bx) ? hi : lo;
        rt->SetAnchoredPosition({rt->anchoredPosition().x, 0.7f});
        ReelCommon::SetSceneX(rt, x);
        // It rests and shakes where it was placed, away from the bar.
        rest_ = rt->anchoredPosition();
        ReelHints::FirstTime("FirstTimeChest", "FirstTimeChest2");
        timerRoutine_ = host_->StartCoroutine(GoAfterAWhile(chest));
    }
}

void ReelChest::Check(float dt, bool playing) {
    AudioSource* fill = fillSound_.Get();
    RectTransform* rt = ReelCommon::RectOf(active_.Get());
    if (!playing || !rt || collecting_) {
        if (fill) fill->Stop();
        return;
    }
    const ReelSettings& s = *settings_;
    float g = Gauge();
    if (bar_->Overlaps(rt)) {
        // The shake dies down as the gauge fills: 0.3 either way at a quarter full, 0.1 at three
        // quarters. It is added to rest_, not to the current place, so it never builds up into a
        // drift.
        const float shake = (1 - g) * 0.4f;
        rt->SetAnchoredPosition(rest_ + Vector2(Random::Range(-shake, shake), Random::Range(-shake, shake)));
        if (fill) {
            if (!fill->isPlaying()) fill->Play();
            fill->SetPitch(s.minPitch + g * (s.maxPitch - s.minPitch));
        }
        g += s.chestFillRate * dt;
        if (gauge) gauge->SetFillAmount(g);
        if (g >= 0.99f && !collecting_) {
            if (Time::time() - collectionStart_ <= 5)
                if (Player* player = Player::Instance()) player->CompleteComplexAchievement("SPEED_LOOTER");
            if (fill) fill->Stop();
            // Set before Collect starts: from here Check returns early, so the same chest cannot
            // fill the gauge and be counted twice.
            collecting_ = true;
            ClearGauge();
            host_->StartCoroutine(Collect());
        }
    } else {
        rt->SetAnchoredPosition(rest_);
        if (fill) fill->Stop();
        g = std::max(0.0f, g - s.chestDrainRate * dt);
        if (gauge) gauge->SetFillAmount(g);
    }
}

Coroutine ReelChest::Collect() {
    // Counted before the waits, so a round that ends during them still reports the chest.
    ++collected_;
    // active_ may change during the waits, so the chest is held in its own Ref, and active_ is
    // emptied only if it still names this one.
    const Ref<GameObject> chest = active_;
    co_await NextFrame{};
    UISoundManager::Play("powerup");
    co_await WaitForSeconds{0.1f};
    if (chest) Destroy(chest.Get());
    if (active_ == chest) active_ = {};
    // One chest a round: nothing more comes.
    for (CoroutineHandle* h : {&spawnRoutine_, &timerRoutine_}) {
        if (*h) host_->StopCoroutine(*h);
        *h = {};
    }
    collecting_ = false;
}

Coroutine ReelChest::GoAfterAWhile(Ref<GameObject> chest) {
    co_await WaitForSeconds{30};
    // A chest whose gauge fills during the 30 s or the blink is left for Collect to remove.
    if (!chest || active_ != chest || collecting_) co_return;
    Image* image = chest->GetComponent<Image>();
    const float start = Time::time();
    for (float e = 0; e < 2; e = Time::time() - start) {
        if (!chest || collecting_) co_return;
        ReelCommon::SetAlpha(image, ReelCommon::Blink(e));
        co_await NextFrame{};
    }
    if (chest && !collecting_) {
        Destroy(chest.Get());
        if (active_ == chest) active_ = {};
    }
}
