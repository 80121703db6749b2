/*
 * Finds gift records in the player's user data, offers the newest in a window and turns an
 * accepted one into a fish. `Install` hooks the check to the tank; the accept button leads,
 * directly or through an advert, to a server claim, and the claim's reply adds the fish. Replies
 * can come after the window is gone, so the callbacks hold a `Ref` and test it before touching
 * members. `claimInFlight_` holds back the buttons during an advert or claim, and `handled_` keeps
 * settled records from being offered again.
 */
#include "game/Social/FishGifts.h"

#include <algorithm>
#include <vector>

#include "backend/client/Client.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/RewardedAds.h"
#include "engine/ui/Ui.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/AssetManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Core/Save/JsonDoc.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiWindows.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

engine::Ref<FishGiftWindow> FishGiftWindow::instance_;

namespace {

constexpr size_t kMaxNameChars = 32;

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx). For C3 A9, one
// accented letter, C3 is counted and A9 is not, which gives 1.
size_t Characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A name another player wrote: shown only when short and free of control characters.
bool PlainName(const std::string& s) {
    // The limit is in characters, so a name of 32 two-byte letters passes although it takes 64
    // bytes.
    if (s.empty() || Characters(s) > kMaxNameChars) return false;
    // Testing single bytes is enough: every byte of a multi-byte UTF-8 character is 0x80 or above
    // and matches neither condition. The unsigned type keeps those bytes from comparing as
    // negative.
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

UIFunctions* Ui() { return UIFunctions::Instance(); }

}  // namespace

// A missing or non-string member reads as empty text. That rejects the gift for the fish's name,
// only replaces the sender's name, and leaves the time stamp for the caller to judge.
std::optional<FishGiftWindow::Gift> FishGiftWindow::ReadGift(const std::string& value) {
    JsonDoc doc;
    std::string why;
    if (!doc.Parse(value, 4, &why) || doc.Root().type != JsonDoc::Type::Object) return std::nullopt;
    auto text = [&](const char* member) {
        const auto* v = doc.Member(doc.Root(), member);
        return v && v->type == JsonDoc::Type::String ? std::string(v->text) : std::string();
    };
    // Filled by position, so this order must match the fields declared in `Gift`.
    Gift gift{text("SenderName"), text("FishType"), text("FishName"), text("TimeStamp")};
    // The type reaches the asset cache and the tank: only one the tables know.
    if (!TankManager::IsKnownFishType(gift.FishType) || !PlainName(gift.FishName)) return std::nullopt;
    // The sender's name is only displayed, so a bad one does not cost the player the gift.
    if (!PlainName(gift.SenderName)) gift.SenderName = "A friend";
    return gift;
}

bool FishGiftWindow::AreAdsBlockedInRegion() {
    static const std::vector<std::string> blocked = {"RU"};
    const std::string region = SystemInfo::deviceRegion();
    return std::find(blocked.begin(), blocked.end(), region) != blocked.end();
}

void FishGiftWindow::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    UiWindows::Register(this, [this] { return IsOpen(); });
}

void FishGiftWindow::Start() {}

void FishGiftWindow::OnDestroy() {
    if (ad_) ad_->Destroy();
    ad_.reset();
    // Only the window that holds the singleton clears it; a duplicate being destroyed leaves the
    // other in place.
    if (instance_.Get() == this) instance_ = nullptr;
}

// The message object's own active flag is the only open state, so there is no second flag to keep
// in step.
bool FishGiftWindow::IsOpen() const { return fishGiftMessage && fishGiftMessage->activeSelf(); }

void FishGiftWindow::CheckForGiftedFish() {
    backend::Client* client = GameBackend::Client();
    TankManager* tanks = TankManager::Existing();
    if (!client || !client->IsClientLoggedIn() || IsOpen() || (tanks && tanks->IsVisitingFriend())) return;
    Ref<FishGiftWindow> self(this);
    client->GetUserData(
        {},
        [self](const backend::GetUserDataResult& r) {
            // Tested again because another check may have opened the window while this request was
            // under way.
            if (!self || self->IsOpen()) return;
            std::optional<std::pair<std::string, Gift>> newest;
            DateTime newestTime;
            for (const auto& [key, record] : r.Data) {
                // `rfind` from position 0 can match only at the start, so this is a prefix test.
                if (key.rfind(kPrefix, 0) != 0 || self->handled_.count(key)) continue;
                std::optional<Gift> gift = ReadGift(record.Value);
                if (!gift) {
                    Log::Warning("A fish gift that cannot be received is cleared: " + key);
                    // Marked before the request goes out, so later checks skip the record even if
                    // its removal fails.
                    self->handled_.insert(key);
                    self->RemoveRecord(key);
                    continue;
                }
                DateTime time;
                // An unreadable time counts as the oldest: such a gift loses to one with a real
                // date but is still offered when it is alone.
                if (!Utility::TryParseAnyDate(gift->TimeStamp, time)) time = DateTime::MinValue();
                if (!newest || time > newestTime) {
                    newest = std::make_pair(key, *gift);
                    newestTime = time;
                }
            }
            if (!newest) return;
            // Set before the window shows, since both buttons do nothing without a current gift.
            self->currentGift = newest;
            self->ShowFishGiftMessage(newest->second);
        },
        [](const backend::PlayFabError& f) { Log::Error("Failed to get fish gift data: " + f.ErrorMessage); });
}

void FishGiftWindow::ShowFishGiftMessage(const Gift& gift) {
    UISoundManager::Play("bitealert");
    // The gift's advert loads while the player reads the gift; none is held while no gift waits.
    if (!ad_ || !ad_->CanShowAd()) {
        Ref<FishGiftWindow> self(this);
        RewardedAd::Initialize([self] {
            if (self) self->LoadFishGiftRewardedAd();
        });
    }
    // `CloseFishGiftMessage` brings the bar back, so a new way out of the window must go through
    // it.
    if (UIFunctions* ui = Ui()) ui->TogglePlayerBar(false);
    if (fishGiftMessage) fishGiftMessage->SetActive(true);
    if (fishImg)
        if (const auto* sprites = AssetManager::GetFishSprites(gift.FishType); sprites && !sprites->empty()) {
            fishImg->SetSprite(sprites->front());
            fishImg->SetNativeSize();
        }
    if (senderNameText) senderNameText->SetText(gift.SenderName);
    if (messageText) messageText->SetText("has gifted you a fish!\n Meet " + gift.FishName);
}

// Neither clears the record nor adds it to `handled_`, so a gift closed without an answer can be
// offered by the next check.
void FishGiftWindow::CloseFishGiftMessage() {
    if (fishGiftMessage) fishGiftMessage->SetActive(false);
    UISoundManager::Play("close");
    if (UIFunctions* ui = Ui()) ui->TogglePlayerBar(true);
}

void FishGiftWindow::RemoveRecord(const std::string& key) {
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    backend::UpdateUserDataRequest remove;
    remove.KeysToRemove = {key};
    client->UpdateUserData(remove, {}, [](const backend::PlayFabError& f) {
        Log::Error("Failed to clear fish gift data: " + f.ErrorMessage);
    });
}

void FishGiftWindow::BtnDeclineClicked() {
    // A record that is being claimed must not be deleted under the claim.
    if (claimInFlight_ || !currentGift) return;
    handled_.insert(currentGift->first);
    RemoveRecord(currentGift->first);
    CloseFishGiftMessage();
}

void FishGiftWindow::BtnAcceptClicked() {
    if (claimInFlight_ || !currentGift) return;
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !tanks) return;
    // Checked before the advert, so nobody watches one for a fish that has no place. The window
    // stays open for another try.
    if (!Utility::HasSpaceInCurrentTank(player->OwnedFish, tanks->currentTankNumber)) {
        if (UIFunctions* ui = Ui()) ui->ShowMessage(kNoRoomMessage, true, 5);
        UISoundManager::Play("error");
        return;
    }
    if (AreAdsBlockedInRegion()) {
        Log::Info("Ads are blocked in this region, giving fish directly");
        ReceiveGift();
        return;
    }
    if (ad_ && ad_->CanShowAd()) {
        Ref<FishGiftWindow> self(this);
        claimInFlight_ = true;  // the ad plays: no second accept meanwhile
        // This copy keeps the advert alive until the function returns, even if a callback replaces
        // `ad_` meanwhile.
        std::shared_ptr<RewardedAd> ad = ad_;
        ad->OnAdFullScreenContentClosed.Subscribe([self] {
            if (!self) return;
            if (!self->currentGift || self->IsOpen()) self->claimInFlight_ = false;
            self->LoadFishGiftRewardedAd();
        });
        ad->OnAdFullScreenContentFailed.Subscribe([self](const std::string& error) {
            Log::Error("Fish gift rewarded ad failed to show: " + error);
            if (!self) return;
            self->claimInFlight_ = false;
            self->LoadFishGiftRewardedAd();
        });
        ad->Show([self](const AdReward&) {
            if (!self) return;
            // Lowered first, because `ReceiveGift` returns at once while the flag is up; it raises
            // the flag again for the claim itself.
            self->claimInFlight_ = false;
            self->ReceiveGift();
        });
        return;
    }
    Log::Info("Fish gift rewarded ad not ready yet");
    // Fetches an advert for a later gift; this one is claimed without waiting for it.
    LoadFishGiftRewardedAd();
    ReceiveGift();
}

void FishGiftWindow::ReceiveGift() {
    backend::Client* client = GameBackend::Client();
    if (!client || !currentGift || claimInFlight_) return;
    claimInFlight_ = true;
    // Copied so that the reply settles the record that was claimed, whatever `currentGift` holds
    // by then.
    const std::string key = currentGift->first;
    backend::ExecuteCloudScriptRequest request;
    request.FunctionName = "ClaimFishGift";
    request.FunctionParameter = {{"giftKey", key}};
    Ref<FishGiftWindow> self(this);
    client->ExecuteCloudScript(
        request,
        [self, key](const backend::ExecuteCloudScriptResult& r) {
            if (!self) return;
            self->claimInFlight_ = false;
            // Any reply settles the record, even one without a gift. A failed request does not
            // reach this point, so its key stays open.
            self->handled_.insert(key);
            // The server's copy of the record is what is received.
            std::optional<Gift> gift;
            // The reply must be an object whose "Gift" member is a string; that text passes the
            // same checks as a record read from user data.
            if (!r.Error && r.FunctionResult.is_object())
                if (auto it = r.FunctionResult.find("Gift"); it != r.FunctionResult.end() && it->is_string())
                    gift = ReadGift(it->get<std::string>());
            if (!gift) {
                Log::Warning("Fish gift not received: " + (r.Error ? r.Error->Message : std::string("no gift")));
                if (UIFunctions* ui = Ui()) ui->ShowMessage("This gift was received already", true, 5);
                self->CloseFishGiftMessage();
                return;
            }
            self->AddGiftedFishToTank(*gift);
        },
        [self](const backend::PlayFabError& f) {
            Log::Error("Failed to receive the fish gift: " + f.ErrorMessage);
            if (!self) return;
            // The window stays open with its gift, so the player can press accept again.
            self->claimInFlight_ = false;
            if (UIFunctions* ui = Ui()) ui->ShowMessage("Failed to receive the gift", true, 5);
        });
}

// The fish goes into the tank on show when the reply arrives, which may differ from the one on
// show at the press.
void FishGiftWindow::AddGiftedFishToTank(const Gift& gift) {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (player && tanks) {
        player->AddAndPlaceFish(Guid::NewGuid(), gift.FishName, tanks->currentTankNumber, 1, gift.FishType, true);
        const std::string key = Utility::RemoveNumbers(gift.FishType);
        auto it = player->FishCollectionStates.find(key);
        const bool known =
            it != player->FishCollectionStates.end() && (it->second.State == Config::FishCollectionState::Seen ||
                                                         it->second.State == Config::FishCollectionState::Owned);
        const std::string location = known ? it->second.LastSeenLocation.value_or("???") : "???";
        player->FishCollectionStates.insert_or_assign(
            key, Config::FishCollectionData(Config::FishCollectionState::Owned, location));
        if (RankUpManager* ranks = RankUpManager::Instance()) ranks->CheckIfRankUp();
        if (CompletionWindowBehaviour* completion = CompletionWindowBehaviour::Instance()) completion->SetRankImage();
        // Received for good: saved now, so a closed game cannot lose the fish the server gave up.
        SaveSystem::SavePlayerAsync(*player);
    }
    CloseFishGiftMessage();
}

void FishGiftWindow::LoadFishGiftRewardedAd() {
    if (ad_) ad_->Destroy();
    ad_.reset();
    Ref<FishGiftWindow> self(this);
    RewardedAd::Load(kAdUnitId, [self](std::shared_ptr<RewardedAd> ad, const std::string& error) {
        if (!ad) {
            Log::Error("Fish gift rewarded ad failed to load: " + error);
            return;
        }
        // With the window gone nobody would own the advert, so it is destroyed here.
        if (!self) {
            ad->Destroy();
            return;
        }
        // Loads can overlap, for instance one begun as the gift shows and one begun by accepting;
        // the later arrival replaces the earlier.
        if (self->ad_) self->ad_->Destroy();
        self->ad_ = std::move(ad);
    });
}

namespace FishGifts {

// The hook is static and can outlast the window, so it holds a `Ref` and does nothing once the
// window is gone. Without a tank manager only the message object's hand-over is skipped.
void Install(FishGiftWindow& window) {
    Ref<FishGiftWindow> self(&window);
    if (TankManager* tanks = TankManager::Existing()) tanks->fishGiftMessage = window.fishGiftMessage;
    TankManager::hooks().checkForGiftedFish = [self] {
        if (self) self->CheckForGiftedFish();
    };
}

}  // namespace FishGifts
