#pragma once
// The rewarded-advertising service as a local stand-in: it loads, "shows" and rewards without a
// network or a screen. Every callback arrives on the main thread in a later frame, like a real
// service's forwarded callbacks. Tests choose what the next ads do.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct AdReward {
    std::string type = "Reward";
    double amount = 1;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

    // Calls `onComplete` once the service is ready.
    static void Initialize(std::function<void()> onComplete);
    // Loads an ad for `adUnitId`; the callback gets the ad, or nullptr and an error text.
    static void Load(const std::string& adUnitId, LoadCallback done);

    // True for a loaded ad that was neither shown nor destroyed.
    bool CanShowAd() const { return loaded_ && !shown_ && !destroyed_; }
    // Shows the ad: the reward handler runs when it is watched to the end, then the closed event.
    // A skipped ad only closes; an ad that cannot show raises the failed event.
    void Show(std::function<void(const AdReward&)> onReward);
    void Destroy() { destroyed_ = true; }
    const std::string& adUnitId() const { return adUnitId_; }

    Event<> OnAdFullScreenContentClosed;
    Event<const std::string&> OnAdFullScreenContentFailed;

    // What the stand-in does with the next loads and shows.
    enum class Outcome { Rewarded, Skipped, FailsToShow };
    static void SetStandIn(bool loadsFail, Outcome outcome);

    explicit RewardedAd(std::string unit) : adUnitId_(std::move(unit)) {}

private:
    std::string adUnitId_;
    bool loaded_ = true;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
