/*
 * Runs one mine at a time over the reel-in track as a chain of coroutines: the spawn loop waits a
 * random pause, then awaits a mine's whole life before it pauses again. That life goes through
 * warning, armed and blinking, and publishes its state in active_ and armed_, which SetOff reads
 * to decide on a hit. Setup has to come before Begin, because the loop uses the settings and the
 * bar without testing them. End and SetOff can destroy the mine in the middle of its life, so Life
 * tests its own reference after its waits.
 */
#include "game/Fishing/ReelMines.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Fishing/ReelBar.h"
#include "game/Fishing/ReelCommon.h"
#include "game/Fishing/ReelHints.h"
#include "game/Fishing/ReelSettings.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;
using ReelCommon::Blink;
using ReelCommon::SceneRect;
using ReelCommon::SetAlpha;

void ReelMines::Setup(Component& host, const ReelSettings& settings, const ReelBar& bar) {
    host_ = &host;
    settings_ = &settings;
    bar_ = &bar;
    tick_ = ReelCommon::AddLoopSource(host, "Sound/SFX/ticktock");
}

void ReelMines::Begin() {
    running_ = true;
    if (host_) spawnRoutine_ = host_->StartCoroutine(SpawnRoutine());
}

void ReelMines::End() {
    running_ = false;
    if (spawnRoutine_ && host_) host_->StopCoroutine(spawnRoutine_);
    spawnRoutine_ = {};
    if (GameObject* mine = active_.Get()) Destroy(mine);
    active_ = {};
    armed_ = false;
    if (AudioSource* tick = tick_.Get()) tick->Stop();
}

Coroutine ReelMines::SpawnRoutine() {
    while (running_) {
        co_await WaitForSeconds{Random::Range(settings_->MineSpawnMinInterval, settings_->MineSpawnMaxInterval)};
        // Tested again because running_ may have been cleared during the pause.
        if (!running_) co_return;
        if (!active_) co_await Life();
    }
}

Coroutine ReelMines::Life() {
    RectTransform* h = holder.Get();
    GameObject* mine = h ? Instantiate(mineTemplate, h->transform()) : nullptr;
    RectTransform* rt = ReelCommon::RectOf(mine);
    if (!rt) co_return;
    active_ = mine;
    armed_ = false;
    fill_ = mine->GetComponent<Image>();
    shell_ = {};
    if (mine->transform()->childCount() > 0)
        shell_ = mine->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
    const Rect track = SceneRect(bar_->track.Get());
    const float mw = SceneRect(rt).width;
    // The range is cut by half the mine's width at both ends: a track from 0 to 400 and a mine 40
    // wide give an x from 20 to 380.
    ReelCommon::SetSceneX(rt, Random::Range(track.xMin() + mw / 2, track.xMax() - mw / 2));
    ReelHints::FirstTime("FirstTimeMine", "FirstTimeMine2");
    const Ref<GameObject> self(mine);
    AudioSource* tick = tick_.Get();
    if (fill_) fill_->SetFillAmount(0);
    SetAlpha(shell_.Get(), 0);
    if (tick) {
        tick->SetClip(AudioClip::Load("Sound/SFX/chestFill"));
        tick->Play();
    }
    // The warning: the core fills and the shell fades in, the tick rising in pitch.
    const float warnStart = Time::time();
    for (float e = 0; e < settings_->mineWarningDuration; e = Time::time() - warnStart) {
        if (!self) {
            if (tick) tick->Stop();
            co_return;
        }
        const float k = settings_->mineWarningDuration > 0 ? e / settings_->mineWarningDuration : 1;
        // With a 4 second warning and pitches 0.8 to 1.2, one second in gives k = 0.25 and a pitch
        // of 0.9.
        if (tick) tick->SetPitch(settings_->minPitch + std::min(1.0f, k) * (settings_->maxPitch - settings_->minPitch));
        if (fill_) fill_->SetFillAmount(k);
        SetAlpha(shell_.Get(), k);
        co_await NextFrame{};
    }
    if (tick) tick->Stop();
    if (!self) co_return;
    UISoundManager::Play("Playful Keys - Wither 03");
    // The loop's last frame stops a little short of full, so the end values are set outright.
    if (fill_) fill_->SetFillAmount(1);
    SetAlpha(shell_.Get(), 1);
    armed_ = true;
    co_await WaitForSeconds{3};
    if (!self) co_return;
    if (tick) {
        tick->SetClip(AudioClip::Load("Sound/SFX/ticktock"));
        tick->Play();
    }
    const float flashStart = Time::time();
    for (float e = 0; e < 2; e = Time::time() - flashStart) {
        if (!self) break;
        SetAlpha(fill_.Get(), Blink(e));
        SetAlpha(shell_.Get(), Blink(e));
        co_await NextFrame{};
    }
    if (tick) tick->Stop();
    if (self) Destroy(self.Get());
    if (active_ == self) active_ = {};
    armed_ = false;
}

// armed_ stays set through the blink, so a blinking mine can still go off, while a warning one
// cannot. Clearing both fields at once keeps the next call from counting the same mine again.
bool ReelMines::SetOff() {
    if (!active_ || !armed_) return false;
    RectTransform* rt = ReelCommon::RectOf(active_.Get());
    if (!rt || !fill_ || !bar_->Overlaps(rt)) return false;
    Log::Info("Mine hit!");
    UISoundManager::Play("explosion");
    Destroy(active_.Get());
    active_ = {};
    armed_ = false;
    return true;
}
