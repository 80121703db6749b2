#pragma once
// The tank scene's pearl window: the player watches a rewarded ad and is given 10 pearls for each
// one watched to the end. The pearls are claimed with the token the backend issued as the ad
// started, once the ad's length has passed on the backend's clock; an ad that fails, breaks off or
// is skipped claims nothing.

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RewardedAd;
}  // namespace engine

class PearlShopUI : public engine::Component {
public:
    // The scene's window, found on first use; logs "No PearlShopUI found in scene!" when none.
    static PearlShopUI* Instance();

    static constexpr const char* RewardedAdUnitId = "aquarium-linux-pearls-rewarded";
    static constexpr int PearlsPerAd = 10;
    // Shown when the backend says today's ads have all been rewarded.
    static constexpr const char* kNoMoreAdsMessage = "You have watched all of today's ads.\nCome back tomorrow!";

    engine::Ref<engine::GameObject> pearlsWindow;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> watchAdButton;
    // The ad ready to show.
    std::shared_ptr<engine::RewardedAd> rewardedAd;

    bool IsPearlsWindowActive() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenPearlsWindow();
    void ClosePearlsWindow();
    void ShowRewardedAd();
    void LoadRewardedAd();
    void RegisterRewardedAdEvents();

    // The ad on the screen now, if any.
    const std::shared_ptr<engine::RewardedAd>& showingAd() const { return showingAd_; }

private:
    void KeepLoadedAd(std::shared_ptr<engine::RewardedAd> ad);
    void StartShowing(const std::string& token, int waitSeconds);
    void EndShowing();
    static void Release(std::shared_ptr<engine::RewardedAd>& ad);

    std::shared_ptr<engine::RewardedAd> showingAd_;
    bool startingAd_ = false;
    static engine::Ref<PearlShopUI> instance_;
};

namespace PearlWindow {

// Opens the current scene's pearl window (the bar's tap and the decoration shop's pearls button).
void Open();
// The window (hidden) on its own canvas, and the scene object with its `PearlShopUI`.
PearlShopUI* Build();
// Makes the bar's tap open the scene's pearl window and lets the rewarded ads play on their screen.
void Register();

}  // namespace PearlWindow
