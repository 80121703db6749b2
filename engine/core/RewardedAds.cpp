#include "engine/core/RewardedAds.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {
std::atomic<bool> g_loadsFail{false};
std::atomic<RewardedAd::Outcome> g_outcome{RewardedAd::Outcome::Rewarded};
}  // namespace

void RewardedAd::SetStandIn(bool loadsFail, Outcome outcome) {
    g_loadsFail = loadsFail;
    g_outcome = outcome;
}

void RewardedAd::Initialize(std::function<void()> onComplete) {
    if (onComplete) MainThread::Post(std::move(onComplete));
}

void RewardedAd::Load(const std::string& adUnitId, LoadCallback done) {
    if (!done) return;
    bool fail = g_loadsFail;
    MainThread::Post([adUnitId, done = std::move(done), fail] {
        if (fail)
            done(nullptr, "No fill");
        else
            done(std::make_shared<RewardedAd>(adUnitId), "");
    });
}

void RewardedAd::Show(std::function<void(const AdReward&)> onReward) {
    auto self = shared_from_this();
    if (!CanShowAd()) {
        MainThread::Post([self] { self->OnAdFullScreenContentFailed.Invoke("The ad is not ready to be shown"); });
        return;
    }
    shown_ = true;
    Outcome outcome = g_outcome;
    Log::Info("Rewarded ad shown (stand-in) for unit " + adUnitId_);
    MainThread::Post([self, outcome, onReward = std::move(onReward)] {
        switch (outcome) {
            case Outcome::Rewarded:
                if (onReward) onReward(AdReward{});
                self->OnAdFullScreenContentClosed.Invoke();
                break;
            case Outcome::Skipped: self->OnAdFullScreenContentClosed.Invoke(); break;
            case Outcome::FailsToShow: self->OnAdFullScreenContentFailed.Invoke("The stand-in ad failed to show"); break;
        }
    });
}

}  // namespace engine
