/*
 * Keeps one rank service alive across scenes and plays a badge celebration when the rank rises
 * above the last one stored. CheckIfRankUp stores the new rank, then calls the celebrate hook or
 * starts PlayRankUpAnimation, which moves the badge itself and leaves the burst to a second
 * coroutine. Both run over many frames, so they hold the screen's parts as engine::Ref and test
 * them before use. The celebration's phases are timed from one start: grow to 0.5 s, shake from
 * 1.5 to 2.5 s, settle to 2.8 s, fade from 4.8 to 5.3 s.
 */
#include "game/Core/ProgressionServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Core/Save/Player.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAssets.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "game/Core/AssetManager.h"
#include "game/Progression/PlayerRank.h"
#include "game/Sound/UISoundManager.h"

#include <algorithm>

engine::Ref<RankUpManager> RankUpManager::instance_;

RankUpManager* RankUpManager::Ensure() {
    if (instance_) return instance_.Get();
    auto* manager = engine::GameObject::Create("RankUpManager")->AddComponent<RankUpManager>();
    // Frames are loaded only for a service made here; with an empty list the celebration plays
    // without its burst.
    const auto frames = engine::SpriteAssets::LoadAll("Art/Scene/RankBurst");
    manager->burstAnimationFrames.assign(frames.begin(), frames.end());
    return manager;
}

void RankUpManager::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void RankUpManager::StoreLastKnownRank() { lastKnownRank = PlayerRank::GetThisPlayerRank(); }

void RankUpManager::CheckIfRankUp() { CheckIfRankUp(PlayerRank::GetThisPlayerRank()); }

void RankUpManager::CheckIfRankUp(int currentRank) {
    // An equal or lower rank leaves the stored one alone, so going from 5 to 4 and back to 5
    // celebrates nothing.
    if (currentRank <= lastKnownRank) return;
    const int oldRank = lastKnownRank;
    // Stored before celebrating, so a further check from the hook or during the animation does not
    // celebrate the same rise again. A jump from 3 to 5 gives one celebration, not two.
    lastKnownRank = currentRank;
    if (celebrate) {
        celebrate(oldRank, currentRank);
        return;
    }
    // The first step runs at once, so IsAnimating is already true when this returns.
    StartCoroutine(PlayRankUpAnimation(oldRank, currentRank));
}

namespace {

using engine::Vector3;

// Changes the alpha alone and keeps the image's tint; a null image is ignored, so callers can pass
// a Ref's Get() directly.
void SetAlpha(engine::Image* image, float a) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

}  // namespace

engine::Coroutine RankUpManager::PlayRankUpAnimation(int oldRank, int newRank) {
    using engine::Ease;
    using engine::Easing::Evaluate;
    ++celebrationsShowing_;
    // Lets the last line find out whether the manager still exists once the waits are over.
    engine::Ref<RankUpManager> self(this);
    engine::Ref<engine::GameObject> screen(engine::Instantiate("Prefabs/RankUpScreen", transform()));
    // Without a screen or its parts, badge and burst stay empty; the sounds, achievements and
    // timing still run.
    const RankUpScreenParts* parts = screen ? screen->GetComponent<RankUpScreenParts>() : nullptr;
    engine::Ref<engine::Image> badge = parts ? parts->badge : engine::Ref<engine::Image>();
    engine::Ref<engine::Image> burst = parts ? parts->burst : engine::Ref<engine::Image>();
    if (engine::Image* b = badge.Get()) {
        b->SetSprite(AssetManager::GetRankSprite(oldRank));
        b->transform()->SetLocalScale(Vector3(0, 0, 0));
        b->SetColor(engine::Color(1, 1, 1, 0));
    }
    if (engine::Image* b = burst.Get()) b->gameObject()->SetActive(false);
    // Each rank passed completes its achievement; their notices show while the celebration plays.
    if (Player* player = Player::Instance()) {
        // Tests the new rank alone, not the ranks passed: a rise from 1 to 5 completes RANK_3 and
        // RANK_5.
        if (newRank > 2) player->CompleteComplexAchievement("RANK_3");
        if (newRank > 4) player->CompleteComplexAchievement("RANK_5");
        if (newRank > 6) player->CompleteComplexAchievement("RANK_7");
        if (newRank > 10) player->CompleteComplexAchievement("RANK_11");
    }
    // Every shake is offset from this one resting point, so the badge does not drift.
    const Vector3 rest = badge ? badge->transform()->localPosition() : Vector3();
    // Capturing by reference works across co_await because the captured locals live in the
    // coroutine's frame.
    auto scaleTo = [&](float s) {
        if (engine::Image* b = badge.Get()) b->transform()->SetLocalScale(Vector3(s, s, 1));
    };
    UISoundManager::Play("Playful Keys - Notification 01");
    const double start = engine::Time::time();
    auto elapsed = [&] { return static_cast<float>(engine::Time::time() - start); };
    // Grow in with the badge fading in.
    for (float e = elapsed(); e < 0.5f; e = elapsed()) {
        // OutBack overshoots its end value, so the badge briefly grows past 1.2 before it settles
        // there.
        scaleTo(1.2f * Evaluate(Ease::OutBack, e / 0.5f));
        SetAlpha(badge.Get(), std::min(1.0f, e / 0.3f));
        co_await engine::NextFrame{};
    }
    // The loop ends on the first frame at or past 0.5 s without drawing it, so the end values are
    // set here.
    scaleTo(1.2f);
    SetAlpha(badge.Get(), 1);
    // Waits for what is left until the 1.5 s mark: if the loop ended at 0.52 s, the wait is 0.98
    // s, and late frames do not add up.
    co_await engine::WaitForSeconds{static_cast<float>(1.5 - elapsed())};
    UISoundManager::Play("Simple Tri - Arpeggiate Up");
    // Swell and shake harder and harder, five shakes of 0.2 s.
    for (float e = elapsed() - 1.5f; e < 1.0f; e = elapsed() - 1.5f) {
        scaleTo(1.2f + 0.3f * Evaluate(Ease::OutQuad, std::min(1.0f, e / 0.3f)));
        // k is the number of the current 0.2 s shake, 0 to 4. At e = 0.5, k is 2 and the strength
        // 0.2 + 1.8 * 0.4 = 0.92; the last shake has 1.64.
        const int k = std::min(4, static_cast<int>(e / 0.2f));
        const float strength = 0.2f + 1.8f * std::min(static_cast<float>(k) / 5.0f, 1.0f);
        const engine::Vector2 jitter = engine::Random::insideUnitCircle() * strength;
        if (engine::Image* b = badge.Get()) b->transform()->SetLocalPosition(rest + Vector3(jitter.x, jitter.y, 0));
        co_await engine::NextFrame{};
    }
    if (engine::Image* b = badge.Get()) {
        b->transform()->SetLocalPosition(rest);
        b->SetSprite(AssetManager::GetRankSprite(newRank));
    }
    UISoundManager::Play("WinSound");
    if (!burstAnimationFrames.empty() && burst) {
        burst->gameObject()->SetActive(true);
        // Runs beside this coroutine, so the badge settles while the burst plays.
        StartCoroutine(AnimateBurstVFX(screen, burst));
    }
    for (float e = elapsed() - 2.5f; e < 0.3f; e = elapsed() - 2.5f) {
        // Starts at 1.5, the size the swell ended on, so there is no visible jump.
        scaleTo(1.5f - 0.5f * Evaluate(Ease::InQuad, e / 0.3f));
        co_await engine::NextFrame{};
    }
    scaleTo(1);
    co_await engine::WaitForSeconds{static_cast<float>(4.8 - elapsed())};
    for (float e = elapsed() - 4.8f; e < 0.5f; e = elapsed() - 4.8f) {
        SetAlpha(badge.Get(), 1 - e / 0.5f);
        co_await engine::NextFrame{};
    }
    SetAlpha(badge.Get(), 0);
    if (screen) engine::Destroy(screen.Get());
    if (self) --self->celebrationsShowing_;
}

engine::Coroutine RankUpManager::AnimateBurstVFX(engine::Ref<engine::GameObject> screen, engine::Ref<engine::Image> burst) {
    // The loop keeps its place in the member vector across the waits, so burstAnimationFrames must
    // not change while a burst plays.
    for (const auto& frame : burstAnimationFrames) {
        // The screen may be destroyed during a wait, which ends the burst early.
        if (!burst) co_return;
        burst->SetSprite(frame);
        co_await engine::WaitForSeconds{burstAnimationFrameRate};
    }
    const double start = engine::Time::time();
    for (float e = 0; e < 0.3f; e = static_cast<float>(engine::Time::time() - start)) {
        if (!burst) co_return;
        SetAlpha(burst.Get(), 1 - e / 0.3f);
        co_await engine::NextFrame{};
    }
    if (burst) burst->gameObject()->SetActive(false);
    (void)screen;
}
