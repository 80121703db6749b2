// The friends panel's search and friend requests: each action a chain of backend calls, each
// started by the answer of the one before. A chain whose panel is gone stops; its refreshes act
// on the list shown when they arrive.
#include <algorithm>

#include "backend/client/Client.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/Sound/UISoundManager.h"
#include "game/Utils/Helpers/DateTime.h"

using namespace engine;

namespace {

// Prefixes of keys in a player's user data; the rest of the key is the other player's id, as in
// "friend_requests_AB12". Neither prefix begins the other, so a starts-with test tells the two
// kinds apart.
constexpr const char* kIncoming = "friend_requests_";
constexpr const char* kOutgoing = "outgoing_requests_";

backend::ExecuteCloudScriptRequest Script(const char* name, nlohmann::json args) {
    backend::ExecuteCloudScriptRequest r;
    r.FunctionName = name;
    r.FunctionParameter = std::move(args);
    r.GeneratePlayStreamEvent = true;
    return r;
}

std::string NameOr(const backend::UserAccountInfo& info) {
    return info.TitleInfo.DisplayName.empty() ? info.PlayFabId : info.TitleInfo.DisplayName;
}

// An empty string is blank too, since all_of holds for an empty range. The unsigned char parameter
// keeps bytes above 127 from reaching isspace as negative values, which would be undefined.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Only resets the tab to its prompt and asks the backend for nothing; a search starts with
// SearchPlayers.
void SocialPanelBehaviour::PopulateSearch() {
    ClearContent();
    if (searchInputField) searchInputField->SetText("");
    ShowEmptyText(kSearchPrompt);
}

// Looks up one account by display name, then reads the player's own friends list to decide whether
// that account should be offered. The result is therefore one row or none.
void SocialPanelBehaviour::SearchPlayers() {
    ClearContent();
    // Taken before the input is examined, so even a blank search makes an earlier answer stale.
    const uint64_t list = NextList();
    const std::string text = searchInputField ? searchInputField->text() : "";
    if (Blank(text)) {
        Log::Warning("Search input is null or empty");
        ShowEmptyText("Enter a username to search");
        return;
    }
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    StartLoadingAnimation();
    // The own id is copied now and carried along, so the answer can be compared without asking the
    // client again.
    const std::string self = client->PlayFabId();
    Ref<SocialPanelBehaviour> panel(this);
    backend::GetAccountInfoRequest request;
    request.TitleDisplayName = text;  // exactly as typed
    client->GetAccountInfo(
        request,
        [panel, list, self](const backend::GetAccountInfoResult& r) {
            SocialPanelBehaviour* p = panel.Get();
            if (!p || !p->IsCurrentList(list)) return;
            // Players cannot befriend themselves, so finding oneself is reported as no result.
            if (r.AccountInfo.PlayFabId == self) {
                Log::Info("Search found the current player, excluding from results");
                p->ClearContent();
                p->ShowEmptyText(NO_RESULTS_MESSAGE);
                p->StopLoadingAnimation();
                return;
            }
            p->StopLoadingAnimation();
            const std::string target = r.AccountInfo.PlayFabId;
            const std::string name = NameOr(r.AccountInfo);
            backend::Client* c = GameBackend::Client();
            if (!c) return;
            c->GetFriendsList(
                {},
                [panel, list, target, name](const backend::GetFriendsListResult& friends) {
                    SocialPanelBehaviour* p = panel.Get();
                    // The generation is tested again here because the player can switch tabs or
                    // search anew between the two answers.
                    if (!p || !p->IsCurrentList(list)) return;
                    auto it = std::find_if(friends.Friends.begin(), friends.Friends.end(),
                                           [&](const backend::FriendInfo& f) { return f.FriendPlayFabId == target; });
                    // An entry tagged "request" is not a friendship yet. So an account absent from
                    // the list or present with the tag gets a row, while one present without the
                    // tag is already a friend and gives "No results found".
                    const bool pending = it != friends.Friends.end() &&
                                         std::find(it->Tags.begin(), it->Tags.end(), "request") != it->Tags.end();
                    if (it != friends.Friends.end() && !pending) {
                        Log::Info("[OnSearchSuccess] already friends with " + target);
                        p->ShowEmptyText(NO_RESULTS_MESSAGE);
                        return;
                    }
                    Log::Info("[OnSearchSuccess] listing " + target);
                    p->CreateSearchResultItem(name, target);
                    if (p->listEmptyText) p->listEmptyText->gameObject()->SetActive(false);
                },
                [](const backend::PlayFabError& f) {
                    Log::Error("[OnSearchSuccess] Failed to check friend status: " + f.ErrorMessage);
                });
        },
        [panel, list](const backend::PlayFabError& f) {
            Log::Error("[SearchPlayers] Error: " + f.ErrorMessage);
            SocialPanelBehaviour* p = panel.Get();
            if (!p || !p->IsCurrentList(list)) return;
            p->ClearContent();
            p->ShowEmptyText(NO_RESULTS_MESSAGE);
            p->StopLoadingAnimation();
        });
}

// Builds the row hidden and shows it once the player's own data tells whether a request to this
// player is already out, so that the add button does not appear and then change.
void SocialPanelBehaviour::CreateSearchResultItem(const std::string& displayName, const std::string& playFabId) {
    SocialListItem* item = MakeItem(searchItemTemplate, displayName, playFabId);
    if (!item) return;
    FetchPreview(*item, "Failed to get searched player's character data: ");
    Ref<SocialPanelBehaviour> self(this);
    if (item->cancelBtn) {
        item->cancelBtn->onClick.AddListener([self, playFabId] {
            if (self) self->OnCancelRequest(playFabId);
        });
    } else {
        Log::Warning("Cancel button not found in PanelSent of the search result");
    }
    item->gameObject()->SetActive(false);
    Ref<SocialListItem> target(item);
    // Runs once per row, whichever way the check ends. True shows the sent panel and hides the add
    // button, false does the reverse, and nullopt, meaning the check could not be made, leaves
    // both as the template has them.
    auto finish = [self, target, playFabId](std::optional<bool> sent) {
        SocialListItem* it = target.Get();
        // The row may have been cleared while the check was under way; then there is nothing left
        // to show or wire.
        if (!self || !it) return;
        if (sent) {
            if (it->addBtn) it->addBtn->gameObject()->SetActive(!*sent);
            if (it->panelSent) it->panelSent->SetActive(*sent);
        }
        it->gameObject()->SetActive(true);
        if (it->addBtn)
            it->addBtn->onClick.AddListener([self, playFabId] {
                if (self) self->OnAddFriend(playFabId);
            });
        self->SetupToggleFunctionality(*it);
    };
    backend::Client* client = GameBackend::Client();
    // Without a client the check cannot run, but the row must still be shown, so finish is called
    // at once.
    if (!client) return finish(std::nullopt);
    // Copied as text for the log line, because the row itself may be gone when the answer arrives.
    const std::string name = item->nameText ? item->nameText->text() : playFabId;
    client->GetUserData(
        {},
        [finish, playFabId, name](const backend::GetUserDataResult& r) {
            // The presence of the key is enough; the record stored under it is not read.
            // OnAddFriend writes this key and OnCancelRequest removes it.
            const bool sent = r.Data.count(kOutgoing + playFabId) > 0;
            Log::Info("[CreateSearchResultItem] " + name + ": requestSent = " + (sent ? "True" : "False"));
            finish(sent);
        },
        [finish](const backend::PlayFabError& f) {
            Log::Error("[CreateSearchResultItem] Failed to check outgoing requests: " + f.ErrorMessage);
            finish(std::nullopt);
        });
}

// Works in four steps: read the own account for id and name, run SendFriendRequest, read the
// target's account, and store an outgoing record in the own user data. The record is written after
// the script has succeeded, so a request that failed to go out does not appear as sent.
void SocialPanelBehaviour::OnAddFriend(const std::string& targetPlayFabId) {
    Log::Info("[OnAddFriend] Sending friend request to: " + targetPlayFabId);
    UISoundManager::Play("click1");
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    Ref<SocialPanelBehaviour> panel(this);
    const std::string target = targetPlayFabId;
    client->GetAccountInfo(
        {},
        [panel, target](const backend::GetAccountInfoResult& me) {
            backend::Client* c = GameBackend::Client();
            if (!panel || !c) return;
            const std::string timestamp = DateTime::UtcNow().ToRoundTripString();
            c->ExecuteCloudScript(
                Script("SendFriendRequest", {{"targetPlayFabId", target},
                                             {"requesterId", me.AccountInfo.PlayFabId},
                                             {"requesterName", NameOr(me.AccountInfo)},
                                             {"timestamp", timestamp}}),
                [panel, target](const backend::ExecuteCloudScriptResult& r) {
                    // A call can come back as answered although the script itself failed; that
                    // failure is in r.Error. The chain ends here with nothing stored and the row
                    // unchanged.
                    if (r.Error) {
                        Log::Error("[OnAddFriend] CloudScript Error: " + r.Error->Message);
                        return;
                    }
                    Log::Info("[OnAddFriend] Successfully sent friend request to: " + target);
                    backend::Client* c = GameBackend::Client();
                    if (!panel || !c) return;
                    backend::GetAccountInfoRequest byId;
                    byId.PlayFabId = target;
                    c->GetAccountInfo(
                        byId,
                        [panel, target](const backend::GetAccountInfoResult& them) {
                            backend::Client* c = GameBackend::Client();
                            if (!panel || !c) return;
                            // Built as JSON, never pasted together: a name cannot add members.
                            nlohmann::ordered_json record = {{"requester_id", target},
                                                             {"requester_name", NameOr(them.AccountInfo)},
                                                             {"timestamp", DateTime::UtcNow().ToRoundTripString()}};
                            backend::UpdateUserDataRequest store;
                            // User data values are strings, so the record is stored as JSON text.
                            // The key must be built exactly as CreateSearchResultItem builds it,
                            // or the request would not be recognised as sent.
                            store.Data[kOutgoing + target] = record.dump();
                            c->UpdateUserData(
                                store,
                                [panel](const backend::UpdateUserDataResult&) {
                                    Log::Info("[OnAddFriend] Successfully stored outgoing request");
                                    // On the Search tab this clears the row and the input; a new
                                    // search then finds the stored key and shows the row as sent.
                                    if (panel) panel->RefreshCurrentTab();
                                },
                                [panel](const backend::PlayFabError& f) {
                                    Log::Error("[OnAddFriend] Failed to store outgoing request: " + f.ErrorMessage);
                                    // The request has already gone out at this point, so the panel
                                    // is refreshed even though storing the record failed.
                                    if (panel) panel->RefreshCurrentTab();
                                });
                        },
                        [panel](const backend::PlayFabError& f) {
                            Log::Error("[OnAddFriend] Failed to get target info: " + f.ErrorMessage);
                            if (panel) panel->RefreshCurrentTab();
                        });
                },
                [](const backend::PlayFabError& f) {
                    Log::Error("[OnAddFriend] Failed to execute CloudScript: " + f.ErrorMessage);
                });
        },
        [](const backend::PlayFabError& f) { Log::Error("[OnAddFriend] Failed to get self info: " + f.ErrorMessage); });
}

// Undoes OnAddFriend in two places: the outgoing key in the player's own data goes first, then
// CancelFriendRequest is run with both ids. If the first removal fails, the script is not called
// and the row stays as it is.
void SocialPanelBehaviour::OnCancelRequest(const std::string& playFabId) {
    UISoundManager::Play("click1");
    Log::Info("[OnCancelRequest] Canceling friend request to: " + playFabId);
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    Ref<SocialPanelBehaviour> panel(this);
    backend::UpdateUserDataRequest remove;
    remove.KeysToRemove = {kOutgoing + playFabId};
    client->UpdateUserData(
        remove,
        [panel, playFabId](const backend::UpdateUserDataResult&) {
            Log::Info("[OnCancelRequest] Successfully removed outgoing request from our data");
            backend::Client* c = GameBackend::Client();
            if (!panel || !c) return;
            // The script needs the sender's id, which is read from the own account with an empty
            // request.
            c->GetAccountInfo(
                {},
                [panel, playFabId](const backend::GetAccountInfoResult& me) {
                    backend::Client* c = GameBackend::Client();
                    if (!panel || !c) return;
                    c->ExecuteCloudScript(
                        Script("CancelFriendRequest",
                               {{"targetPlayFabId", playFabId}, {"requesterId", me.AccountInfo.PlayFabId}}),
                        [panel, playFabId](const backend::ExecuteCloudScriptResult& r) {
                            if (r.Error) {
                                Log::Error("[OnCancelRequest] CloudScript Error: " + r.Error->Message);
                                return;
                            }
                            Log::Info("[OnCancelRequest] Successfully canceled friend request to: " + playFabId);
                            if (panel) panel->RefreshCurrentTab();
                        },
                        [panel](const backend::PlayFabError& f) {
                            Log::Error("[OnCancelRequest] Failed to execute CloudScript: " + f.ErrorMessage);
                            // The own key is already removed by now, so the list is refreshed on
                            // failure as well.
                            if (panel) panel->RefreshCurrentTab();
                        });
                },
                [panel](const backend::PlayFabError& f) {
                    Log::Error("[OnCancelRequest] Failed to get self info: " + f.ErrorMessage);
                    if (panel) panel->RefreshCurrentTab();
                });
        },
        [](const backend::PlayFabError& f) {
            Log::Error("[OnCancelRequest] Failed to remove outgoing request data: " + f.ErrorMessage);
        });
}

void SocialPanelBehaviour::GetFriendRequests() {
    // Rows go at once, unlike in GetFriendsList, where they stay until the answer arrives.
    ClearContent();
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    StartLoadingAnimation();
    Log::Info("[GetFriendRequests] Checking for incoming friend requests...");
    Ref<SocialPanelBehaviour> panel(this);
    const uint64_t list = NextList();
    // Shared by both backend steps. The error is logged in any case, but the panel is touched only
    // if this list is still the one wanted.
    auto failed = [panel, list](const std::string& what, const backend::PlayFabError& f) {
        Log::Error("[GetFriendRequests] " + what + f.ErrorMessage);
        SocialPanelBehaviour* p = panel.Get();
        if (!p || !p->IsCurrentList(list)) return;
        // The dots are stopped first because StopLoadingAnimation sets the tab's usual empty text
        // on Requests; the error text has to be written after it or it would be replaced.
        p->StopLoadingAnimation();
        p->ShowEmptyText("Error checking friend requests");
    };
    client->GetAccountInfo(
        {},
        [panel, list, failed](const backend::GetAccountInfoResult& me) {
            backend::Client* c = GameBackend::Client();
            // Only the panel and client are tested here. The generation is compared in the next
            // answer, before anything on show is changed.
            if (!panel || !c) return;
            backend::GetUserDataRequest own;
            own.PlayFabId = me.AccountInfo.PlayFabId;
            c->GetUserData(
                own,
                [panel, list](const backend::GetUserDataResult& r) {
                    SocialPanelBehaviour* p = panel.Get();
                    if (!p || !p->IsCurrentList(list)) return;
                    // On this tab the call also shows the "no requests" text, as the list is still
                    // empty; it is hidden again below once rows are built.
                    p->StopLoadingAnimation();
                    if (p->GetCurrentTab() != TabType::Requests) return;
                    if (r.Data.empty()) {
                        Log::Info("[GetFriendRequests] No user data found");
                        p->ShowEmptyText(NO_REQUESTS_MESSAGE);
                        return;
                    }
                    struct Info {
                        std::string PlayFabId, DisplayName;
                    };
                    // Requests are gathered before any row is made, so an outcome with none can be
                    // told apart and reported first.
                    std::vector<Info> requests;
                    for (const auto& [key, record] : r.Data) {
                        // With a start position of 0, rfind matches only at the beginning, so this
                        // is a starts-with test. Other user data, outgoing requests included, is
                        // passed over.
                        if (key.rfind(kIncoming, 0) != 0) continue;
                        // With exceptions turned off, broken text yields a discarded value that is
                        // not an object. One bad record is then logged and skipped while the
                        // others are still listed.
                        nlohmann::json value = nlohmann::json::parse(record.Value, nullptr, false);
                        if (!value.is_object()) {
                            Log::Error("[GetFriendRequests] Error parsing friend request data: " + key);
                            continue;
                        }
                        // A member that is missing or not a string reads as empty, so get is not
                        // called on a value of the wrong type.
                        auto text = [&](const char* member) {
                            auto it = value.find(member);
                            return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
                        };
                        // The key names who asked; a record that names someone else cannot be answered.
                        const std::string id = key.substr(std::string(kIncoming).size());
                        requests.push_back({id, text("requester_name")});
                        Log::Info("[GetFriendRequests] Found friend request from: " + requests.back().DisplayName);
                    }
                    if (requests.empty()) {
                        Log::Info("[GetFriendRequests] No pending requests found");
                        p->ShowEmptyText(NO_REQUESTS_MESSAGE);
                        return;
                    }
                    Log::Info("[GetFriendRequests] Found " + std::to_string(requests.size()) + " pending requests");
                    // Without a usable name in the record, the row shows the player's id.
                    for (const Info& info : requests)
                        p->CreateRequestItem(info.DisplayName.empty() ? info.PlayFabId : info.DisplayName,
                                             info.PlayFabId);
                    if (p->listEmptyText) p->listEmptyText->gameObject()->SetActive(false);
                },
                [failed](const backend::PlayFabError& f) { failed("Failed to get user data: ", f); });
        },
        [failed](const backend::PlayFabError& f) { failed("Failed to get self info: ", f); });
}

void SocialPanelBehaviour::CreateRequestItem(const std::string& requesterName, const std::string& playFabId) {
    SocialListItem* item = MakeItem(requestItemTemplate, requesterName, playFabId);
    if (!item) return;
    FetchPreview(*item, "Failed to get requester's character data: ");
    Ref<SocialPanelBehaviour> self(this);
    // A template may bind several accept and several reject buttons; those of one kind do the same
    // thing.
    for (const Ref<Button>& b : item->acceptBtns)
        if (b)
            b->onClick.AddListener([self, playFabId] {
                if (self) self->OnAcceptRequest(playFabId);
            });
    for (const Ref<Button>& b : item->rejectBtns)
        if (b)
            b->onClick.AddListener([self, playFabId] {
                if (self) self->OnRejectRequest(playFabId);
            });
    SetupToggleFunctionality(*item);
}

// Adds the friend first, then removes the incoming record, then tells the requester's side through
// a script. Were the record removed first, a failed AddFriend would lose the request; in this
// order it stays listed and can be accepted again.
void SocialPanelBehaviour::OnAcceptRequest(const std::string& requesterPlayFabId) {
    Log::Info("[OnAcceptRequest] Accepting friend request from: " + requesterPlayFabId);
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    Ref<SocialPanelBehaviour> panel(this);
    const std::string requester = requesterPlayFabId;
    client->GetAccountInfo(
        {},
        [panel, requester](const backend::GetAccountInfoResult& me) {
            backend::Client* c = GameBackend::Client();
            if (!panel || !c) return;
            const std::string ownId = me.AccountInfo.PlayFabId, ownName = NameOr(me.AccountInfo);
            // The rest of the chain, kept in one place because two outcomes of AddFriend lead to
            // it: newly added, and already a friend.
            auto afterAdd = [panel, requester, ownId, ownName] {
                backend::Client* c = GameBackend::Client();
                if (!panel || !c) return;
                backend::UpdateUserDataRequest remove;
                // This is the key GetFriendRequests and CheckForPendingRequests look for, so
                // removing it takes the request off both the list and the badge.
                remove.KeysToRemove = {kIncoming + requester};
                c->UpdateUserData(
                    remove,
                    [panel, requester, ownId, ownName](const backend::UpdateUserDataResult&) {
                        Log::Info("[OnAcceptRequest] Successfully removed friend request data");
                        backend::Client* c = GameBackend::Client();
                        if (!panel || !c) return;
                        c->ExecuteCloudScript(
                            Script("AcceptFriendRequest", {{"requesterPlayFabId", requester},
                                                           {"acceptorPlayFabId", ownId},
                                                           {"acceptorDisplayName", ownName}}),
                            [panel](const backend::ExecuteCloudScriptResult& r) {
                                if (r.Error)
                                    Log::Error("[OnAcceptRequest] CloudScript Error: " + r.Error->Message);
                                else
                                    Log::Info("[OnAcceptRequest] Successfully notified requester of acceptance");
                                // Reached with or without a script error, because the friend is
                                // added and the record removed by now, and the panel has to show
                                // that.
                                if (!panel) return;
                                panel->CheckForPendingRequests();
                                // The tab may have changed during the chain. GetFriendRequests
                                // clears the rows as it starts, so calling it on another tab would
                                // empty that tab's list.
                                if (panel->GetCurrentTab() == TabType::Requests) panel->GetFriendRequests();
                            },
                            [panel](const backend::PlayFabError& f) {
                                Log::Error("[OnAcceptRequest] Failed to execute CloudScript: " + f.ErrorMessage);
                                if (panel && panel->GetCurrentTab() == TabType::Requests) panel->GetFriendRequests();
                            });
                    },
                    [panel](const backend::PlayFabError& f) {
                        Log::Error("[OnAcceptRequest] Failed to remove friend request data: " + f.ErrorMessage);
                        // The record is still stored, so the reloaded list can show the request
                        // again for another attempt.
                        if (panel && panel->GetCurrentTab() == TabType::Requests) panel->GetFriendRequests();
                    });
            };
            c->AddFriend(
                {requester},
                [requester, afterAdd](const backend::AddFriendResult&) {
                    Log::Info("[OnAcceptRequest] Successfully added friend: " + requester);
                    afterAdd();
                },
                [requester, afterAdd](const backend::PlayFabError& f) {
                    // Already in the list (a friendship one side kept after the other ended it):
                    // the request can still be accepted, or it would stay listed for good.
                    if (f.Error == backend::Code(backend::ErrorCode::UsersAlreadyFriends)) {
                        Log::Info("[OnAcceptRequest] Already in the friend list: " + requester);
                        afterAdd();
                        return;
                    }
                    // For any other error the chain ends with the incoming record untouched, so
                    // the request remains open.
                    Log::Error("[OnAcceptRequest] Failed to add friend: " + f.ErrorMessage);
                });
        },
        [](const backend::PlayFabError& f) {
            Log::Error("[OnAcceptRequest] Failed to get self info: " + f.ErrorMessage);
        });
}

// Checks that the request still exists, removes it from the player's own data, then has a script
// remove the matching outgoing record on the requester's side. The loading dots run through the
// whole chain.
void SocialPanelBehaviour::OnRejectRequest(const std::string& requesterPlayFabId) {
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    StartLoadingAnimation();
    Ref<SocialPanelBehaviour> panel(this);
    const std::string requester = requesterPlayFabId;
    const std::string key = kIncoming + requester;
    // Stopping comes before refreshing. The refresh starts the dots for its own fetch, and that
    // start does nothing while isLoading is set; in the reverse order the stop would end the dots
    // during the new fetch.
    auto done = [panel] {
        if (!panel) return;
        panel->StopLoadingAnimation();
        panel->RefreshCurrentTab();
    };
    client->GetUserData(
        {},
        [panel, requester, key, done](const backend::GetUserDataResult& r) {
            backend::Client* c = GameBackend::Client();
            if (!panel || !c) return;
            // The record may have gone since the row was built. There is nothing left to remove,
            // so the list is only brought up to date.
            if (!r.Data.count(key)) {
                Log::Warning("[OnRejectRequest] Request not found in user data");
                return done();
            }
            backend::UpdateUserDataRequest remove;
            remove.KeysToRemove = {key};
            c->UpdateUserData(
                remove,
                [panel, requester, done](const backend::UpdateUserDataResult&) {
                    Log::Info("[OnRejectRequest] Successfully removed incoming request");
                    backend::Client* c = GameBackend::Client();
                    if (!panel || !c) return;
                    // Runs after the own record is gone, so a failure here no longer keeps the
                    // request in this player's list. The own id comes from the client, so no
                    // account lookup is needed.
                    c->ExecuteCloudScript(
                        Script("removeOutgoingFriendRequest",
                               {{"targetPlayFabId", requester}, {"currentPlayerId", c->PlayFabId()}}),
                        [panel, done](const backend::ExecuteCloudScriptResult&) {
                            Log::Info("[OnRejectRequest] Successfully removed outgoing request from requester's data");
                            if (!panel) return;
                            panel->StopLoadingAnimation();
                            // Looks at the remaining records, so the badge stays on if other
                            // requests are waiting.
                            panel->CheckForPendingRequests();
                            panel->RefreshCurrentTab();
                        },
                        [done](const backend::PlayFabError& f) {
                            Log::Error("[OnRejectRequest] Failed to remove outgoing request: " + f.ErrorMessage);
                            // The incoming record was already removed, so the refresh drops the
                            // row even though the script failed.
                            done();
                        });
                },
                [done](const backend::PlayFabError& f) {
                    Log::Error("[OnRejectRequest] Failed to remove incoming request: " + f.ErrorMessage);
                    done();
                });
        },
        [done](const backend::PlayFabError& f) {
            Log::Error("[OnRejectRequest] Failed to get user data: " + f.ErrorMessage);
            done();
        });
}

// Sets the badge from the player's own user data and leaves the rows alone, so it takes no list
// generation and can run while the panel is closed.
void SocialPanelBehaviour::CheckForPendingRequests() {
    const PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
    backend::Client* client = GameBackend::Client();
    // Without a full login or a client the badge is turned off instead of keeping an earlier
    // state.
    if (!auth || !auth->IsFullyAuthenticated() || !client) {
        SetBadge(false);
        return;
    }
    Ref<SocialPanelBehaviour> panel(this);
    client->GetUserData(
        {},
        [panel](const backend::GetUserDataResult& r) {
            if (!panel) return;
            // One key with the incoming prefix is enough. Values are not parsed here, so a record
            // GetFriendRequests would skip as unreadable still counts.
            const bool any = std::any_of(r.Data.begin(), r.Data.end(),
                                         [](const auto& entry) { return entry.first.rfind(kIncoming, 0) == 0; });
            panel->SetBadge(any);
        },
        [panel](const backend::PlayFabError& f) {
            Log::Error("Failed to check pending requests: " + f.ErrorMessage);
            // When the data cannot be read, no request is claimed; the next check can turn the
            // badge on again.
            if (panel) panel->SetBadge(false);
        });
}
