#pragma once
// The friends panel: the tank scene's overlay for a fully logged-in player. Tabs Friends, Requests
// and Search over one scrolling list, with loading dots, an empty-list text and the player's own
// name; friend items (visit, unfriend) with each friend's character or rank; the search by
// display name and the friend requests (send, withdraw, accept, reject, the pending badge); and
// gift mode, in which the friends list chooses who receives a fish.
//
// Every answer from the backend is checked on arrival: one for a list that was replaced, an item
// that was cleared or a panel that is gone does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class InputField;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// One list item, its parts bound by its template; which of them it has depends on its kind.
class SocialListItem : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> characterPreview, rankButton;
    engine::Ref<engine::GameObject> previewParent, loadingImg;
    engine::Ref<engine::Image> faceImg, eyesImg, headImg, topImg, rankImg;
    engine::Ref<engine::Button> visitBtn, unfriendBtn, giftBtn, addBtn, cancelBtn;
    std::vector<engine::Ref<engine::Button>> acceptBtns, rejectBtns;
    engine::Ref<engine::GameObject> panelSent;

    // The character-or-rank toggle, set up once the item is wired.
    bool hasToggle = false;
    bool showingCharacter = true;
    std::string playFabId;
};

class SocialPanelBehaviour : public engine::Component {
public:
    enum class TabType { Friends = 0, Requests = 1, Search = 2 };

    static constexpr const char* NO_FRIENDS_MESSAGE = "No friends yet,\nhead to search tab to find some";
    static constexpr const char* NO_REQUESTS_MESSAGE = "No friend requests yet";
    static constexpr const char* NO_RESULTS_MESSAGE = "No results found";
    static constexpr const char* LOADING_TEXT_BASE = "Loading";
    static constexpr const char* kSearchPrompt = "Search for players";
    // Templates of the four items.
    static constexpr const char* kFriendItem = "Prefabs/FriendItem";
    static constexpr const char* kGiftFriendItem = "Prefabs/GiftFriendItem";
    static constexpr const char* kRequestItem = "Prefabs/FriendRequestItem";
    static constexpr const char* kSearchItem = "Prefabs/SearchResultItem";
    // The scroll area's top edge below its anchored top: the search row needs more room.
    static constexpr float kListTopSearch = 32, kListTopOther = 20;

    // The live one, else null.
    static SocialPanelBehaviour* Instance() { return instance_.Get(); }

    // Where a visit goes: the tank, handed the answer of "GetFriendSaveData" ({"SaveData": text})
    // and the friend's id; unset, a visit reports that the tank could not be loaded.
    std::function<void(const nlohmann::json& wrapper, const std::string& friendId)> loadFriendTank;

    engine::Ref<engine::GameObject> socialPanel;
    engine::Ref<engine::Button> navBarBtn, closeBtn;
    std::string friendItemTemplate = kFriendItem, giftFriendItemTemplate = kGiftFriendItem,
                requestItemTemplate = kRequestItem, searchItemTemplate = kSearchItem;
    engine::Ref<engine::Button> friendsBtn, requestsBtn, searchPlayersBtn;
    std::shared_ptr<engine::Sprite> buttonUpSprite, buttonDownSprite;
    engine::Ref<engine::RectTransform> contentContainer, scrollArea;
    engine::Ref<engine::Text> listEmptyText, yourUsernameText, loadingText, mainTitleText;
    engine::Ref<engine::InputField> searchInputField;
    engine::Ref<engine::Button> searchBtn;
    engine::Ref<engine::GameObject> searchUI;
    engine::Ref<engine::GameObject> giftConfirmPanel;
    engine::Ref<engine::Button> giftYesBtn, giftNoBtn;
    // The Requests tab's badge, and the same on the navigation bar's friends button.
    engine::Ref<engine::GameObject> requestsNotification, navBarNotification;
    std::string fishToGiftUID;
    bool isGiftMode = false;
    bool isLoading = false;
    TabType currentTab = TabType::Friends;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- the frame ----
    void ToggleSocialPanel();
    bool IsOpen() const;
    void SwitchTab(TabType selectedTab, bool playSFX);
    void SetButtonState(engine::Button* button, bool isDown);
    TabType GetCurrentTab() const;
    void RefreshCurrentTab();
    void ClearContent();
    void UpdateEmptyTextVisibility();
    void StartLoadingAnimation();
    void StopLoadingAnimation();
    void UpdateNavBarButtonState();
    void UpdateCurrentUsername();
    void OnAuthStateChanged(const std::string& message);
    // The list's items on show (not being destroyed), in order.
    std::vector<SocialListItem*> Items() const;

    // ---- friends ----
    void GetFriendsList();
    void CreateFriendItem(const std::string& displayName, const std::string& playFabId);
    void OnUnfriend(const std::string& friendPlayFabId);
    void SetupToggleFunctionality(SocialListItem& item);
    void ToggleCharacterRank(SocialListItem& item);
    // Dresses the item's preview from a friend save wrapper ({"SaveData": text}).
    static void UpdateCharacterPreviewFromSaveData(SocialListItem& item, const nlohmann::json& wrapper);

    // ---- search and requests (SocialRequests.cpp) ----
    void PopulateSearch();
    void SearchPlayers();
    void CreateSearchResultItem(const std::string& displayName, const std::string& playFabId);
    void OnAddFriend(const std::string& targetPlayFabId);
    void OnCancelRequest(const std::string& playFabId);
    void GetFriendRequests();
    void CreateRequestItem(const std::string& requesterName, const std::string& playFabId);
    void OnAcceptRequest(const std::string& requesterPlayFabId);
    void OnRejectRequest(const std::string& requesterPlayFabId);
    void CheckForPendingRequests();

    // ---- visits and gifts ----
    void OnVisitFriend(const std::string& friendPlayFabId);
    void OpenGiftMode(const std::string& fishUID);
    void OnGiftFriendClicked(const std::string& friendPlayFabId);
    bool GiftInFlight() const { return giftInFlight_; }

private:
    SocialListItem* MakeItem(const std::string& templatePath, const std::string& name, const std::string& playFabId);
    // Fetches the other player's save for the item's preview; `failure` is the log line's start.
    void FetchPreview(SocialListItem& item, const std::string& failure);
    void SetBadge(bool shown);
    void SetOtherTabsUsable(bool usable);
    void ShowEmptyText(const std::string& text);
    void ConfirmGift(const std::string& friendPlayFabId);
    engine::Coroutine AnimateLoadingText();
    // A new list is asked for: answers for an older one are stale.
    uint64_t NextList() { return ++listGeneration_; }
    bool IsCurrentList(uint64_t generation) const { return generation == listGeneration_; }

    static engine::Ref<SocialPanelBehaviour> instance_;
    uint64_t listGeneration_ = 0;
    engine::CoroutineHandle loadingDots_;
    bool subscribed_ = false;
    engine::Event<const std::string&>::Token authToken_ = 0;
    bool giftInFlight_ = false;
};

// The two social link buttons' actions (the community page and the contact mail).
class SocialBtn : public engine::Component {
public:
    static constexpr const char* kCommunityUrl = "https://aquarium-game.example.org/community";
    static constexpr const char* kContactAddress = "support@aquarium-game.example.org";
    void Openrd();
    void SendEmail();
};
