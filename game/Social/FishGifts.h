#pragma once
// Fish gifts from friends: the tank looks for "FishGift_" records once the player's tank is built
// and after each tank switch, and offers the newest in the gift window. A record is outside input
// (another player's text): one whose fish type the tables do not know, or whose names are not
// plain and short, is never offered and is cleared. Accepting (room in the tank on show, then the
// rewarded advert, loaded as the gift shows, unless the region skips ads) claims the gift from the
// server, which hands each gift to one acceptance only; the fish then joins the tank and the game
// is saved at once. Declining clears the record; closing keeps it for later.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RewardedAd;
class Text;
}  // namespace engine

class FishGiftWindow : public engine::Component {
public:
    static constexpr const char* kPrefix = "FishGift_";
    static constexpr const char* kAdUnitId = "aquarium-linux-gift-rewarded";
    static constexpr const char* kNoRoomMessage = "You need at least 1 space free \n in this tank";

    struct Gift {
        std::string SenderName, FishType, FishName, TimeStamp;
    };
    // The record as a gift, or nothing when it cannot be offered.
    static std::optional<Gift> ReadGift(const std::string& value);
    static bool AreAdsBlockedInRegion();

    static FishGiftWindow* Instance() { return instance_.Get(); }

    engine::Ref<engine::GameObject> fishGiftMessage;
    engine::Ref<engine::Image> fishImg;
    engine::Ref<engine::Text> senderNameText, messageText;
    engine::Ref<engine::Button> acceptBtn, declineBtn, closeBtn;
    // The gift on show: its user-data key and record.
    std::optional<std::pair<std::string, Gift>> currentGift;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckForGiftedFish();
    void ShowFishGiftMessage(const Gift& gift);
    void BtnAcceptClicked();
    void BtnDeclineClicked();
    void CloseFishGiftMessage();
    bool IsOpen() const;
    bool ClaimInFlight() const { return claimInFlight_; }

private:
    void LoadFishGiftRewardedAd();
    // Claims the gift on show from the server, then puts the fish into the tank on show.
    void ReceiveGift();
    void AddGiftedFishToTank(const Gift& gift);
    void RemoveRecord(const std::string& key);

    static engine::Ref<FishGiftWindow> instance_;
    std::shared_ptr<engine::RewardedAd> ad_;
    // Gifts settled in this scene (received, declined, claimed elsewhere): never offered again,
    // even when a read still lists them.
    std::set<std::string> handled_;
    bool claimInFlight_ = false;
};

namespace FishGifts {
// Lets the tank's gift check reach the scene's gift window.
void Install(FishGiftWindow& window);
}  // namespace FishGifts
