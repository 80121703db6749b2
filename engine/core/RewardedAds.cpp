/*
 * Plays ads through a small state machine instead of an ad network. Load copies the current
 * settings into a new ad inside a posted job; Show moves that ad from Loaded to Playing and hands
 * it to the installed presenter, or posts a job that plays it out. Advance and Close then take it
 * to Watched, Closed or Failed, and Destroy ends it from any state. g_mutex guards the shared
 * settings and presenter, but not the state of an ad.
 */
#include "engine/core/RewardedAds.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

// A person trying the game can make the stand-in misbehave: AQUARIUM_ADS = "fail-load",
// "fail-show", "fail-mid" or "skip" (anything else: ads play to their end), AQUARIUM_AD_SECONDS =
// how long an ad plays (0 to 600).
RewardedAd::StandIn FromEnvironment() {
    RewardedAd::StandIn s;
    if (const char* mode = std::getenv("AQUARIUM_ADS")) {
        const std::string m = mode;
        if (m == "fail-load") s.loadsFail = true;
        if (m == "fail-show") s.outcome = RewardedAd::Outcome::FailsToShow;
        if (m == "fail-mid") s.outcome = RewardedAd::Outcome::FailsMidPlay;
        if (m == "skip") s.outcome = RewardedAd::Outcome::Skipped;
    }
    if (const char* seconds = std::getenv("AQUARIUM_AD_SECONDS")) {
        char* end = nullptr;
        const float v = std::strtof(seconds, &end);
        // The whole text must be a number: "12s" stops at the 's' and is ignored, as is an empty
        // value. NaN fails the range test, so the default length stays.
        if (end != seconds && *end == '\0' && v >= 0 && v <= 600) s.length = v;
    }
    return s;
}

std::mutex g_mutex;
RewardedAd::StandIn g_standIn = FromEnvironment();
RewardedAd::Presenter g_presenter;
// Raised by the constructor and lowered once per ad, by Destroy or else by the destructor. A
// closed or failed ad still counts.
std::atomic<int> g_outstanding{0};

void ResetStandIn() {
    std::lock_guard lock(g_mutex);
    g_standIn = FromEnvironment();
    g_presenter = nullptr;
}

// Both setters call this before they lock g_mutex. The flag keeps the reset from being registered
// twice.
void InstallReset() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::OnEngineEnd("rewarded-ads", &ResetStandIn);
}

}  // namespace

RewardedAd::RewardedAd(std::string unit) : adUnitId_(std::move(unit)) { ++g_outstanding; }

RewardedAd::~RewardedAd() {
    if (state_ != State::Destroyed) {
        --g_outstanding;
        Log::Warning("Rewarded ad for unit " + adUnitId_ + " released without Destroy");
    }
}

void RewardedAd::SetStandIn(const StandIn& settings) {
    InstallReset();
    std::lock_guard lock(g_mutex);
    g_standIn = settings;
}

// Starts from the current settings, so a length set earlier survives. The mutex is not recursive
// and both calls lock it, so it must not be held here.
void RewardedAd::SetStandIn(bool loadsFail, Outcome outcome) {
    StandIn s = standIn();
    s.loadsFail = loadsFail;
    s.outcome = outcome;
    SetStandIn(s);
}

RewardedAd::StandIn RewardedAd::standIn() {
    std::lock_guard lock(g_mutex);
    return g_standIn;
}

void RewardedAd::SetPresenter(Presenter presenter) {
    InstallReset();
    std::lock_guard lock(g_mutex);
    g_presenter = std::move(presenter);
}

int RewardedAd::Outstanding() { return g_outstanding; }

void RewardedAd::Initialize(std::function<void()> onComplete) {
    if (onComplete) MainThread::Post(std::move(onComplete));
}

void RewardedAd::Load(const std::string& adUnitId, LoadCallback done) {
    if (!done) return;
    // Taken at the call, not in the job: a later SetStandIn does not change a load already under
    // way.
    const StandIn settings = standIn();
    MainThread::Post([adUnitId, done = std::move(done), settings] {
        if (settings.loadsFail) return done(nullptr, "No fill");
        auto ad = std::make_shared<RewardedAd>(adUnitId);
        ad->outcome_ = settings.outcome;
        ad->length_ = settings.length;
        done(std::move(ad), "");
    });
}

void RewardedAd::Destroy() {
    if (state_ == State::Destroyed) return;
    state_ = State::Destroyed;
    onReward_ = nullptr;
    --g_outstanding;
}

void RewardedAd::Show(std::function<void(const AdReward&)> onReward) {
    // Needs an ad owned by a shared_ptr, as Load makes it. The posted jobs capture this reference
    // and keep the ad alive until they have run.
    auto self = shared_from_this();
    if (!CanShowAd()) {
        // The state stays as it was, so a second Show during play raises the failed event while
        // the ad plays on.
        MainThread::Post([self] { self->OnAdFullScreenContentFailed.Invoke("The ad is not ready to be shown"); });
        return;
    }
    Log::Info("Rewarded ad shown (stand-in) for unit " + adUnitId_);
    if (outcome_ == Outcome::FailsToShow) {
        state_ = State::Failed;
        MainThread::Post([self] { self->OnAdFullScreenContentFailed.Invoke("The stand-in ad failed to show"); });
        return;
    }
    state_ = State::Playing;
    onReward_ = std::move(onReward);
    Presenter presenter;
    {
        std::lock_guard lock(g_mutex);
        // Copied under the lock and called after its release, so a presenter may itself call
        // SetPresenter or standIn without a deadlock.
        presenter = g_presenter;
    }
    if (presenter) {
        presenter(self);
        return;
    }
    // No screen: the ad plays out at once, as the stand-in says.
    MainThread::Post([self] {
        // Destroy may have been called between the post and this job; then nothing is raised.
        if (self->state_ != State::Playing) return;
        switch (self->outcome_) {
            case Outcome::Rewarded:
                self->Advance(self->length_);
                self->Close();
                break;
            case Outcome::Skipped: self->Close(); break;
            case Outcome::FailsMidPlay: self->Advance(self->length_); break;
            case Outcome::FailsToShow: break;
        }
    });
}

void RewardedAd::Advance(float seconds) {
    if (state_ != State::Playing || seconds <= 0) return;
    auto self = shared_from_this();  // the handlers may drop the last outside reference
    played_ += seconds;
    // With a length of 30 and steps of 10, played_ goes to 10, then 20; 20 is past 15, so it is
    // set back to 15 and the ad fails.
    if (outcome_ == Outcome::FailsMidPlay && played_ >= length_ / 2) {
        played_ = length_ / 2;
        Fail("The stand-in ad stopped while playing");
        return;
    }
    if (played_ < length_) return;
    played_ = length_;
    // The state changes and the handler is moved out before the call, so the handler may call
    // Close or Destroy, and a further Advance cannot reward again.
    state_ = State::Watched;
    auto reward = std::move(onReward_);
    onReward_ = nullptr;
    if (reward) reward(AdReward{});
}

void RewardedAd::Close() {
    if (state_ != State::Playing && state_ != State::Watched) return;
    auto self = shared_from_this();
    state_ = State::Closed;
    // On a skip the handler is still set here and is dropped without being called.
    onReward_ = nullptr;
    OnAdFullScreenContentClosed.Invoke();
}

// Takes no reference of its own; Advance holds one while the failed handlers run.
void RewardedAd::Fail(const std::string& error) {
    state_ = State::Failed;
    onReward_ = nullptr;
    OnAdFullScreenContentFailed.Invoke(error);
}

}  // namespace engine
