#pragma once
// The rewarded-ad stand-in's full-screen player: a dark screen over everything that takes every
// tap, a pretend advert, a bar and a countdown to the reward, "Skip" while it plays and "Close"
// once it is watched. `Install` makes the stand-in show its ads here (until the engine ends).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RewardedAds.h"

namespace engine {

class GameObject;
class Image;
class Text;

class RewardedAdScreen : public Component {
public:
    static constexpr int kSortingOrder = 5000;

    static void Install();
    // Puts the screen up for a playing ad; returns it.
    static RewardedAdScreen* Show(std::shared_ptr<RewardedAd> ad);
    // The screen on show, if any.
    static RewardedAdScreen* Current();

    void Update() override;
    void OnDestroy() override;

    // What the buttons do: leave the ad (a skip before its end).
    void Leave();

    std::shared_ptr<RewardedAd> ad;
    Ref<Image> stage, spot, progress;
    Ref<Text> countdown;
    Ref<GameObject> skipButton, closeButton;

private:
    void Refresh();
    float clock_ = 0;
};

}  // namespace engine
