#pragma once
// The rewarded-advertising service as a local stand-in: it loads, shows and rewards without a
// network. Every load answer and every show without a screen arrives on the main thread in a
// later frame, like a real service's forwarded callbacks. With an ad screen installed
// (`SetPresenter`, engine/ui/RewardedAdScreen.h) an ad plays for `StandIn::length` seconds of the
// screen's clock, rewards when it reaches the end, and closes when the player leaves it (a skip
// before the end gives no reward). Settings (or tests) choose what the next ads do.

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
    // Loads an ad for `adUnitId`; the callback gets the ad, or nullptr and an error text. Each load
    // gets its own answer; an ad handed out must be given back with Destroy.
    static void Load(const std::string& adUnitId, LoadCallback done);

    // True for a loaded ad that was neither shown nor destroyed.
    bool CanShowAd() const { return state_ == State::Loaded; }
    // Shows the ad: the reward handler runs when it is watched to the end, then the closed event
    // when the player leaves it. A skipped ad only closes; an ad that cannot show, or breaks off
    // while playing, raises the failed event (and gives no reward).
    void Show(std::function<void(const AdReward&)> onReward);
    // Gives the ad back; it can no longer show, and a playing one stops without events.
    void Destroy();
    bool destroyed() const { return state_ == State::Destroyed; }
    const std::string& adUnitId() const { return adUnitId_; }

    Event<> OnAdFullScreenContentClosed;
    Event<const std::string&> OnAdFullScreenContentFailed;

    // ---- playing, driven by the ad screen ----
    enum class State { Loaded, Playing, Watched, Closed, Failed, Destroyed };
    State state() const { return state_; }
    float length() const { return length_; }
    float played() const { return played_; }
    // The screen's clock moved on: the reward at the end, or the stand-in's failure part-way.
    void Advance(float seconds);
    // The player leaves the ad: before the end it is a skip (no reward); either way it closes.
    void Close();

    // ---- what the stand-in does with the next loads and shows ----
    enum class Outcome { Rewarded, Skipped, FailsToShow, FailsMidPlay };
    struct StandIn {
        bool loadsFail = false;
        Outcome outcome = Outcome::Rewarded;
        // Seconds an ad plays: as long as a rewarded advert, and as long as the backend waits
        // before it pays for one, so the pearls arrive as the ad ends.
        float length = 30;
    };
    static void SetStandIn(const StandIn& settings);
    static void SetStandIn(bool loadsFail, Outcome outcome);
    static StandIn standIn();

    // The full-screen player that shows a playing ad; without one an ad plays out at once, as the
    // stand-in's outcome says. Both end with the engine.
    using Presenter = std::function<void(std::shared_ptr<RewardedAd> ad)>;
    static void SetPresenter(Presenter presenter);

    // Ads handed out by loads and not yet destroyed.
    static int Outstanding();

    explicit RewardedAd(std::string unit);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

private:
    void Fail(const std::string& error);

    std::string adUnitId_;
    State state_ = State::Loaded;
    Outcome outcome_ = Outcome::Rewarded;
    float length_ = 30;
    float played_ = 0;
    std::function<void(const AdReward&)> onReward_;
};

}  // namespace engine
