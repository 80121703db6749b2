// The friends panel's two actions that reach beyond it: visiting a friend's tank, and gifting one
// of the player's fish to a friend (gift mode, the confirmation, "GiftFish").
#include "backend/client/Client.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/UIFunctions.h"

using namespace engine;

namespace {

UIFunctions* Ui() { return UIFunctions::Instance(); }

// Shows an error to the player through the shared UI; with no UI instance the message is dropped.
void Failure(const std::string& message) {
    if (UIFunctions* ui = Ui()) ui->ShowMessage(message, true, 5);
}

}  // namespace

// Asks the server for the friend's save through the "GetFriendSaveData" cloud function and hands
// the reply to loadFriendTank. The work finishes in callbacks, after this method has returned.
void SocialPanelBehaviour::OnVisitFriend(const std::string& friendPlayFabId) {
    UISoundManager::Play("click2");
    Log::Info("Visiting friend's tank: " + friendPlayFabId);
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    // Raised only once a client is known to exist, so the early return above can't leave it up.
    // Each failure path below takes it down again; the success path leaves it up while handing
    // over the data.
    if (UIFunctions* ui = Ui()) ui->ShowLoadingScreen();
    backend::ExecuteCloudScriptRequest request;
    request.FunctionName = "GetFriendSaveData";
    request.FunctionParameter = {{"friendPlayFabId", friendPlayFabId}};
    request.GeneratePlayStreamEvent = true;
    // The reply can arrive after the panel is gone, so the callback holds a Ref and tests it,
    // where a bare this could dangle.
    Ref<SocialPanelBehaviour> panel(this);
    client->ExecuteCloudScript(
        request,
        [panel, friendPlayFabId](const backend::ExecuteCloudScriptResult& r) {
            if (!panel) {
                if (UIFunctions* ui = Ui()) ui->HideLoadingScreen();
                return;
            }
            // A call that went through can still carry no data, and loadFriendTank may be unset;
            // both count as a failed load.
            if (r.FunctionResult.is_null() || !panel->loadFriendTank) {
                Failure("Failed to load friend's tank data");
                if (UIFunctions* ui = Ui()) ui->HideLoadingScreen();
                return;
            }
            panel->loadFriendTank(r.FunctionResult, friendPlayFabId);
            // Hidden without a sound; the visit keeps the player bar hidden.
            if (panel && panel->socialPanel) panel->socialPanel->SetActive(false);
        },
        [](const backend::PlayFabError& f) {
            Log::Error("Failed to get friend's save data: " + f.ErrorMessage);
            Failure("Failed to load friend's tank");
            if (UIFunctions* ui = Ui()) ui->HideLoadingScreen();
        });
}

// Remembers the fish and turns the friends tab into a recipient picker. ConfirmGift later reads
// fishToGiftUID, so this has to run before a friend is chosen.
void SocialPanelBehaviour::OpenGiftMode(const std::string& fishUID) {
    fishToGiftUID = fishUID;
    isGiftMode = true;
    if (socialPanel) socialPanel->SetActive(true);
    if (mainTitleText) mainTitleText->SetText("Choose a friend");
    if (UIFunctions* ui = Ui()) ui->TogglePlayerBar(false);
    SwitchTab(TabType::Friends, false);
    UISoundManager::Play("open");
}

// Opens the confirmation for one friend and binds its two buttons to that choice. Nothing is sent
// until yes is clicked.
void SocialPanelBehaviour::OnGiftFriendClicked(const std::string& friendPlayFabId) {
    UISoundManager::Play("click1");
    if (!giftConfirmPanel) return;
    giftConfirmPanel->SetActive(true);
    Ref<SocialPanelBehaviour> self(this);
    if (giftYesBtn) {
        // The buttons are reused for every friend. Without clearing, picking friend A, declining,
        // then picking B would leave both listeners on yes, and one click would call ConfirmGift
        // for A as well as B.
        giftYesBtn->onClick.RemoveAllListeners();
        giftYesBtn->onClick.AddListener([self, friendPlayFabId] {
            if (self) self->ConfirmGift(friendPlayFabId);
        });
    }
    if (giftNoBtn) {
        giftNoBtn->onClick.RemoveAllListeners();
        giftNoBtn->onClick.AddListener([self] {
            if (!self) return;
            if (self->giftConfirmPanel) self->giftConfirmPanel->SetActive(false);
            if (UIFunctions* ui = Ui()) ui->TogglePlayerBar(false);
            UISoundManager::Play("click1");
        });
    }
}

// Runs the gift as a chain of asynchronous steps: save to the cloud, fetch the sender's display
// name, call "GiftFish", then remove the fish locally. Each step starts only from the success
// callback of the one before, so a refusal along the way leaves the local fish untouched.
void SocialPanelBehaviour::ConfirmGift(const std::string& friendPlayFabId) {
    // One fish is gifted once: a second tap while the gift is on its way sends nothing.
    if (giftInFlight_) return;
    Player* player = Player::Instance();
    // Ownership is checked again here because the fish may have left the record since gift mode
    // opened. The check also guarantees that the at() below finds its key.
    if (!player || !player->OwnedFish.contains(fishToGiftUID)) {
        Failure("This fish is no longer yours to gift");
        if (giftConfirmPanel) giftConfirmPanel->SetActive(false);
        return;
    }
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    // The fish data and its id are copied because the callbacks run later, when the record or
    // fishToGiftUID may have changed. The later steps use uid, never the member.
    const Config::OwnedFishData fish = player->OwnedFish.at(fishToGiftUID);
    const std::string uid = fishToGiftUID;
    // Set after the early returns above, so none of them can block later gifts.
    giftInFlight_ = true;
    Ref<SocialPanelBehaviour> panel(this);
    // Shared failure path for the save, the account lookup and the cloud call: logs the detail,
    // shows the player a general message and clears the flag so that the gift can be tried again.
    auto refused = [panel](const std::string& log) {
        Log::Error(log);
        Failure("Failed to gift fish");
        if (panel) panel->giftInFlight_ = false;
    };
    // The server gives only a fish its stored copy of the game holds, and takes it out of that
    // copy: the cloud copy is brought up to date first.
    auto ask = [panel, friendPlayFabId, fish, uid, refused] {
        // Fetched anew because time has passed during the save; the client seen earlier may no
        // longer be there.
        backend::Client* client = GameBackend::Client();
        if (!panel || !client) {
            if (panel) panel->giftInFlight_ = false;
            return;
        }
        client->GetAccountInfo(
            {},
            [panel, friendPlayFabId, fish, uid, refused](const backend::GetAccountInfoResult& me) {
                backend::Client* c = GameBackend::Client();
                if (!panel || !c) return;
                // The reference points into the reply, which is enough because the request below
                // takes its own copy. An account with no display name is sent as "Unknown".
                const std::string& name = me.AccountInfo.TitleInfo.DisplayName;
                backend::ExecuteCloudScriptRequest request;
                request.FunctionName = "GiftFish";
                request.FunctionParameter = {{"friendPlayFabId", friendPlayFabId},
                                             {"senderName", name.empty() ? std::string("Unknown") : name},
                                             {"fishType", fish.Type},
                                             {"fishName", fish.Name},
                                             {"fishUID", uid}};
                request.GeneratePlayStreamEvent = true;
                c->ExecuteCloudScript(
                    request,
                    [panel, uid, refused](const backend::ExecuteCloudScriptResult& r) {
                        // An error raised inside the cloud script arrives in this success
                        // callback, while the error callback below handles a call that failed
                        // altogether. Both must be handled before the fish is removed.
                        if (r.Error) return refused("Failed to gift fish: " + r.Error->Message);
                        if (!panel) return;
                        panel->giftInFlight_ = false;
                        UISoundManager::Play("MoveFish");
                        // The fish leaves the record at once (the save below must not keep it); its
                        // object shrinks away.
                        Player* player = Player::Instance();
                        if (player) player->RemoveFish(uid);
                        TankManager* tanks = TankManager::Existing();
                        // The fish may have no object in a tank, in which case only the record
                        // changes.
                        if (GameObject* object = tanks ? tanks->FindFishObject(uid) : nullptr) {
                            // Keeps a checked handle for the end of the tween, since something
                            // else may destroy the object while it shrinks.
                            Ref<GameObject> fishObject(object);
                            Tweens::Scale(object->transform(), Vector3(0, 0, 0), 0.5f)
                                .SetEase(Ease::InBack)
                                .OnComplete([fishObject] {
                                    if (fishObject) Destroy(fishObject.Get());
                                });
                        }
                        if (player) {
                            // Comes before the save so that the achievement and the removal are
                            // already on the player when it starts.
                            player->CompleteComplexAchievement("GENEROUS_FRIEND");
                            SaveSystem::SavePlayerAsync(*player);
                        }
                        if (panel->giftConfirmPanel) panel->giftConfirmPanel->SetActive(false);
                        panel->ToggleSocialPanel();
                        UISoundManager::Play("click1");
                    },
                    [refused](const backend::PlayFabError& f) {
                        refused("Failed to execute CloudScript: " + f.ErrorMessage);
                    });
            },
            [refused](const backend::PlayFabError& f) { refused("Failed to get account info: " + f.ErrorMessage); });
    };
    // The chain starts here; the lambdas above have only been defined so far. The flag passed on
    // success is ignored, so either value goes on to the gift, and only the error callback stops
    // it.
    SaveSystem::SavePlayerToPlayFab(
        [ask](bool) { ask(); },
        [refused](const std::string& error) { refused("Failed to save before the gift: " + error); });
}
