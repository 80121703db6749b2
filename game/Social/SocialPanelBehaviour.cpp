/*
 * Opens and closes the social overlay, switches its tabs, fills the friends list from the backend
 * and dresses rows from other players' saves. Start wires the buttons and the login event; clicks
 * then lead to SwitchTab, which clears the rows, advances the list generation and asks for the new
 * tab's content. Backend answers arrive later, so callbacks that touch the panel or a row hold a
 * Ref and test it first, and list answers also compare their generation number. The loading flag,
 * current tab and gift mode are shared state, so the order in which they are set decides which
 * texts and buttons show.
 */
#include "game/Social/SocialPanelBehaviour.h"

#include <algorithm>

#include "backend/client/Client.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Progression/PlayerRank.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/CharacterLook.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiWindows.h"

using namespace engine;

Ref<SocialPanelBehaviour> SocialPanelBehaviour::instance_;

namespace {

// A missing auth manager counts as not logged in, so callers need no null check of their own.
bool FullyLoggedIn() {
    const PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
    return auth && auth->IsFullyAuthenticated();
}

void SetImageColor(Image* image, Color c) {
    if (image) image->SetColor(c);
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}

UIFunctions* Ui() { return UIFunctions::Instance(); }

// A colour from another player's save, kept within what a colour can be.
Color Clamped(const PlayerData::SerializableColor& c) {
    // In range values pass through; 1.7 becomes 1 and -0.2 becomes 0. NaN fails both comparisons
    // and so falls to the last branch.
    auto unit = [](float v) { return v >= 0 && v <= 1 ? v : (v > 1 ? 1.0f : 0.0f); };  // NaN reads as 0
    return Color(unit(c.r), unit(c.g), unit(c.b), unit(c.a));
}

}  // namespace

void SocialPanelBehaviour::Awake() {
    // An instance that does not get the singleton slot stops here and is not registered as a
    // window.
    if (!ClaimSingleton(instance_, this)) return;
    UiWindows::Register(this, [this] { return IsOpen(); });
}

void SocialPanelBehaviour::Start() {
    Ref<SocialPanelBehaviour> self(this);
    // Unset buttons are skipped, so a scene may leave some out. The listener keeps a Ref instead
    // of a bare pointer and tests it at click time, because a button can outlive the panel.
    auto bind = [&](const Ref<Button>& b, std::function<void(SocialPanelBehaviour&)> fn) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) fn(*self);
            });
    };
    // The navigation bar's button reaches the panel through the tank's navigation slot.
    bind(closeBtn, [](SocialPanelBehaviour& p) { p.ToggleSocialPanel(); });
    bind(friendsBtn, [](SocialPanelBehaviour& p) { p.SwitchTab(TabType::Friends, true); });
    bind(requestsBtn, [](SocialPanelBehaviour& p) { p.SwitchTab(TabType::Requests, true); });
    bind(searchPlayersBtn, [](SocialPanelBehaviour& p) { p.SwitchTab(TabType::Search, true); });
    bind(searchBtn, [](SocialPanelBehaviour& p) { p.SearchPlayers(); });
    UpdateNavBarButtonState();
    if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) {
        // The token is kept because OnDestroy needs it to unsubscribe; subscribed_ records that
        // there is a token to give back, as the manager may be absent here.
        authToken_ = auth->OnAuthSuccess.Subscribe([self](const std::string& m) {
            if (self) self->OnAuthStateChanged(m);
        });
        subscribed_ = true;
    }
    UpdateCurrentUsername();
    // The badge is shown from the start of the scene, so a waiting request is seen without
    // opening the panel first.
    CheckForPendingRequests();
}

void SocialPanelBehaviour::OnDestroy() {
    if (subscribed_)
        if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) auth->OnAuthSuccess.Unsubscribe(authToken_);
    subscribed_ = false;
    // Clears the slot only if it still points at this object, so a duplicate that is destroyed
    // does not unseat the live panel.
    if (instance_.Get() == this) instance_ = nullptr;
}

void SocialPanelBehaviour::OnAuthStateChanged(const std::string&) {
    UpdateNavBarButtonState();
    UpdateCurrentUsername();
}

bool SocialPanelBehaviour::IsOpen() const { return socialPanel && socialPanel->activeSelf(); }

// ---- the frame ----------------------------------------------------------------------------

void SocialPanelBehaviour::UpdateNavBarButtonState() {
    const bool full = FullyLoggedIn();
    // The button is drawn at half opacity without a full login, but it is not disabled: a press
    // still reaches ToggleSocialPanel, which explains what is needed.
    const Color look = full ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0.5f);
    if (Button* nav = navBarBtn.Get()) {
        SetImageColor(nav->gameObject()->GetComponent<Image>(), look);
        if (!nav->transform()->children().empty())
            SetImageColor(nav->transform()->children().front()->gameObject()->GetComponent<Image>(), look);
    }
    // A panel left open without a full login is hidden directly, not through ToggleSocialPanel, so
    // no closing sound plays. The player bar has to be brought back here, since opening the panel
    // hid it.
    if (!full && IsOpen()) {
        socialPanel->SetActive(false);
        if (UIFunctions* ui = Ui()) ui->TogglePlayerBar(true);
    }
}

void SocialPanelBehaviour::UpdateCurrentUsername() {
    if (!yourUsernameText) return;
    if (!FullyLoggedIn()) {
        yourUsernameText->SetText("Not logged in");
        return;
    }
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    Ref<SocialPanelBehaviour> self(this);
    // An empty request asks for the caller's own account. The label is tested again in both
    // answers because it may be gone by then.
    client->GetAccountInfo(
        {},
        [self](const backend::GetAccountInfoResult& r) {
            if (!self || !self->yourUsernameText) return;
            const std::string& name = r.AccountInfo.TitleInfo.DisplayName;
            self->yourUsernameText->SetText("Your username: " + (name.empty() ? std::string("No username set") : name));
        },
        [self](const backend::PlayFabError& f) {
            Log::Error("Failed to get account info: " + f.ErrorMessage);
            if (self && self->yourUsernameText) self->yourUsernameText->SetText("Error getting username");
        });
}

void SocialPanelBehaviour::ToggleSocialPanel() {
    if (!socialPanel) return;
    // The login test applies to opening only; an open panel can be closed whatever the login
    // state.
    if (!IsOpen() && !FullyLoggedIn()) {
        if (UIFunctions* ui = Ui())
            ui->ShowMessage(
                "Please login to use social features",
                [] {
                    if (SettingsManager* settings = SettingsManager::Instance()) settings->OpenLoginPanelExternal();
                },
                true, 5);
        return;
    }
    const bool open = !IsOpen();
    socialPanel->SetActive(open);
    if (UIFunctions* ui = Ui()) ui->TogglePlayerBar(!open);
    if (!open) {
        UISoundManager::Play("close");
        return;
    }
    // Gift mode is dropped before SwitchTab runs, because SwitchTab reads it to choose the tab and
    // to disable the others. An ordinary opening thus starts on Friends with no fish chosen.
    isGiftMode = false;
    if (mainTitleText) mainTitleText->SetText("Social");
    fishToGiftUID.clear();
    SetOtherTabsUsable(true);
    CheckForPendingRequests();
    UISoundManager::Play("open");
    SwitchTab(TabType::Friends, false);
}

void SocialPanelBehaviour::SwitchTab(TabType selectedTab, bool playSFX) {
    // In gift mode the list is there to choose a receiver, so a request for another tab is ignored
    // before any state changes.
    if (isGiftMode && selectedTab != TabType::Friends) return;
    currentTab = isGiftMode ? TabType::Friends : selectedTab;
    // Opening the Requests tab counts as having seen them, so the badge goes off at once without
    // waiting for the backend.
    if (currentTab == TabType::Requests) SetBadge(false);
    if (playSFX) UISoundManager::Play("click1");
    if (RectTransform* area = scrollArea.Get()) {
        Vector2 max = area->offsetMax();
        // The offset is measured from the top anchor and negative is downwards, so the search tab
        // gets -32 and the others -20, which leaves the search row its space.
        max.y = -(currentTab == TabType::Search ? kListTopSearch : kListTopOther);
        area->SetOffsetMax(max);
    }
    for (const Ref<Button>& b : {friendsBtn, requestsBtn, searchPlayersBtn}) SetButtonState(b.Get(), false);
    ClearContent();
    // Whatever list was on its way is for a tab no longer shown.
    NextList();
    // The outdated answer returns before it reaches its own StopLoadingAnimation, so the dots must
    // be stopped here. Otherwise isLoading would stay set and the next StartLoadingAnimation would
    // return without doing anything.
    if (isLoading) StopLoadingAnimation();
    if (currentTab == TabType::Search) {
        SetShown(searchUI, true);
        ShowEmptyText(kSearchPrompt);
        SetButtonState(searchPlayersBtn.Get(), true);
        PopulateSearch();
    } else {
        // Hiding the search row also matters to RefreshCurrentTab, which takes its visibility as
        // the sign that a search is on show.
        SetShown(searchUI, false);
        UpdateEmptyTextVisibility();
        if (currentTab == TabType::Requests) {
            SetButtonState(requestsBtn.Get(), true);
            GetFriendRequests();
        } else {
            SetButtonState(friendsBtn.Get(), true);
            GetFriendsList();
        }
    }
    // This has to come last: the loop above released all three tab buttons through SetButtonState,
    // which made Requests and Search interactable again.
    if (isGiftMode) SetOtherTabsUsable(false);
}

// The Requests and Search tabs: usable, or (gift mode) not, their labels faded.
void SocialPanelBehaviour::SetOtherTabsUsable(bool usable) {
    for (const Ref<Button>& b : {requestsBtn, searchPlayersBtn}) {
        if (!b) continue;
        b->SetInteractable(usable);
        if (Text* label = b->gameObject()->GetComponentInChildren<Text>(true)) {
            Color c = label->color();
            c.a = usable ? 1.0f : 0.3f;
            label->SetColor(c);
        }
    }
}

void SocialPanelBehaviour::SetButtonState(Button* button, bool isDown) {
    if (!button) return;
    if (Image* image = button->gameObject()->GetComponent<Image>())
        if (const auto& sprite = isDown ? buttonDownSprite : buttonUpSprite) image->SetSprite(sprite);
    button->SetInteractable(!isDown);
    if (Text* label = button->gameObject()->GetComponentInChildren<Text>(true)) {
        if (auto* rect = label->gameObject()->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({0, isDown ? -0.5f : 0.5f});
        Color c = label->color();
        c.a = isDown ? 0.3f : 1.0f;
        label->SetColor(c);
    }
}

SocialPanelBehaviour::TabType SocialPanelBehaviour::GetCurrentTab() const { return currentTab; }

// Called after an action has changed the data. With the search row showing, it does not repeat the
// search but returns to the empty prompt, and NextList makes a search still under way stale. The
// other tabs are fetched again, and their fetch methods advance the generation themselves.
void SocialPanelBehaviour::RefreshCurrentTab() {
    if (searchUI && searchUI->activeSelf()) {
        ClearContent();
        NextList();
        if (searchInputField) searchInputField->SetText("");
        ShowEmptyText(kSearchPrompt);
        return;
    }
    ClearContent();
    if (currentTab == TabType::Requests)
        GetFriendRequests();
    else
        GetFriendsList();
}

void SocialPanelBehaviour::ClearContent() {
    if (!contentContainer) return;
    // Destroyed children can still be found under the container for a while, which is why Items
    // filters on IsPendingDestroy. Count rows through Items, not through the child list.
    for (Transform* child : contentContainer->transform()->children()) Destroy(child->gameObject());
}

std::vector<SocialListItem*> SocialPanelBehaviour::Items() const {
    std::vector<SocialListItem*> out;
    if (!contentContainer) return out;
    for (Transform* child : contentContainer->transform()->children())
        if (!child->gameObject()->IsPendingDestroy())
            if (auto* item = child->gameObject()->GetComponent<SocialListItem>()) out.push_back(item);
    return out;
}

void SocialPanelBehaviour::ShowEmptyText(const std::string& text) {
    if (!listEmptyText) return;
    listEmptyText->SetText(text);
    listEmptyText->gameObject()->SetActive(true);
}

// Chooses the text from the current tab and the rows on show. While loading it stays hidden, so
// that "no friends" is not claimed before the answer is in.
void SocialPanelBehaviour::UpdateEmptyTextVisibility() {
    if (!listEmptyText) return;
    if (isLoading) {
        listEmptyText->gameObject()->SetActive(false);
        return;
    }
    const bool empty = Items().empty();
    listEmptyText->gameObject()->SetActive(empty);
    if (!empty) return;
    switch (currentTab) {
        case TabType::Friends: listEmptyText->SetText(NO_FRIENDS_MESSAGE); break;
        case TabType::Requests: listEmptyText->SetText(NO_REQUESTS_MESSAGE); break;
        case TabType::Search: listEmptyText->SetText(kSearchPrompt); break;
    }
}

void SocialPanelBehaviour::StartLoadingAnimation() {
    // A second start while loading shares the dots already running, so one StopLoadingAnimation
    // ends them for both.
    if (isLoading) return;
    isLoading = true;
    if (loadingText) {
        loadingText->SetText(LOADING_TEXT_BASE);
        loadingText->gameObject()->SetActive(true);
    }
    if (listEmptyText) listEmptyText->gameObject()->SetActive(false);
    StopCoroutine(loadingDots_);
    loadingDots_ = StartCoroutine(AnimateLoadingText());
}

void SocialPanelBehaviour::StopLoadingAnimation() {
    if (!isLoading) return;
    // The flag is cleared before the empty text is updated, because UpdateEmptyTextVisibility
    // hides the text as long as isLoading is set.
    isLoading = false;
    if (loadingText) loadingText->gameObject()->SetActive(false);
    StopCoroutine(loadingDots_);
    // The search tab is left out because its callers set their own text; updating here would
    // replace "No results found" with the search prompt.
    if (GetCurrentTab() != TabType::Search) UpdateEmptyTextVisibility();
}

Coroutine SocialPanelBehaviour::AnimateLoadingText() {
    int dots = 0;
    while (isLoading) {
        // Counts 1, 2, 3 and back to 1, since 3 % 3 + 1 is 1. The loop also ends by itself once
        // isLoading is cleared.
        dots = dots % 3 + 1;
        if (loadingText)
            loadingText->SetText(std::string(LOADING_TEXT_BASE) + std::string(static_cast<size_t>(dots), '.'));
        co_await WaitForSeconds{0.5f};
    }
}

void SocialPanelBehaviour::SetBadge(bool shown) {
    SetShown(requestsNotification, shown);
    SetShown(navBarNotification, shown);
}

// ---- friends ------------------------------------------------------------------------------

void SocialPanelBehaviour::GetFriendsList() {
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    StartLoadingAnimation();
    Ref<SocialPanelBehaviour> self(this);
    // The number taken here travels with the request. If another list is asked for meanwhile,
    // listGeneration_ moves on and this answer no longer matches.
    const uint64_t list = NextList();
    client->GetFriendsList(
        {},
        [self, list](const backend::GetFriendsListResult& r) {
            if (!self || !self->IsCurrentList(list)) return;
            // Old rows stay visible until the answer is here. They are cleared before the dots
            // stop, so that the empty text is judged on the emptied list.
            self->ClearContent();
            self->StopLoadingAnimation();
            if (self->GetCurrentTab() != TabType::Friends) return;
            int built = 0;
            for (const backend::FriendInfo& f : r.Friends) {
                // Entries tagged "request" are not yet friends and get no row: three entries with
                // one tagged give two rows.
                if (std::find(f.Tags.begin(), f.Tags.end(), "request") != f.Tags.end()) continue;
                self->CreateFriendItem(f.TitleDisplayName, f.FriendPlayFabId);
                ++built;
            }
            if (built == 0) {
                self->ShowEmptyText(NO_FRIENDS_MESSAGE);
            } else if (self->listEmptyText) {
                // StopLoadingAnimation ran while the list was empty and so showed the empty text;
                // it has to be hidden again now that rows exist.
                self->listEmptyText->gameObject()->SetActive(false);
            }
        },
        [self, list](const backend::PlayFabError& f) {
            Log::Error("Get friends failed: " + f.ErrorMessage);
            if (self && self->IsCurrentList(list)) self->StopLoadingAnimation();
        });
}

// Returns null when there is no container or the template has no SocialListItem; in the latter
// case the stray instance is destroyed. The row belongs to the container, so callers must not keep
// the bare pointer past the current call.
SocialListItem* SocialPanelBehaviour::MakeItem(const std::string& templatePath, const std::string& name,
                                               const std::string& playFabId) {
    if (!contentContainer) return nullptr;
    GameObject* go = Instantiate(templatePath, contentContainer->transform());
    auto* item = go ? go->GetComponent<SocialListItem>() : nullptr;
    if (!item) {
        Log::Error("List item template missing: " + templatePath);
        if (go) Destroy(go);
        return nullptr;
    }
    item->playFabId = playFabId;
    // Names are other players' text: shown literally (the template's texts are plain).
    if (item->nameText) item->nameText->SetText(name.empty() ? playFabId : name);
    return item;
}

// Needs item.playFabId to be set, which MakeItem does. Each way out, whether no client, a null
// result, a failure or a dressed preview, also turns the loading image off.
void SocialPanelBehaviour::FetchPreview(SocialListItem& item, const std::string& failure) {
    backend::Client* client = GameBackend::Client();
    if (!item.previewParent || !client) {
        SetShown(item.loadingImg, false);
        return;
    }
    backend::ExecuteCloudScriptRequest request;
    request.FunctionName = "GetFriendSaveData";
    request.FunctionParameter = {{"friendPlayFabId", item.playFabId}};
    request.GeneratePlayStreamEvent = true;
    Ref<SocialListItem> target(&item);
    client->ExecuteCloudScript(
        request,
        [target](const backend::ExecuteCloudScriptResult& r) {
            SocialListItem* it = target.Get();
            if (!it) return;  // the item was cleared: its loading image went with it
            if (r.FunctionResult.is_null()) {
                SetShown(it->loadingImg, false);
                return;
            }
            UpdateCharacterPreviewFromSaveData(*it, r.FunctionResult);
        },
        [target, failure](const backend::PlayFabError& f) {
            Log::Error(failure + f.ErrorMessage);
            if (SocialListItem* it = target.Get()) SetShown(it->loadingImg, false);
        });
}

void SocialPanelBehaviour::CreateFriendItem(const std::string& displayName, const std::string& playFabId) {
    // The mode at building time decides both template and wiring: a gift row gets only the gift
    // button, an ordinary row gets visit and unfriend.
    SocialListItem* item = MakeItem(isGiftMode ? giftFriendItemTemplate : friendItemTemplate, displayName, playFabId);
    if (!item) return;
    FetchPreview(*item, "Failed to get friend's character data: ");
    Ref<SocialPanelBehaviour> self(this);
    if (isGiftMode) {
        if (item->giftBtn)
            item->giftBtn->onClick.AddListener([self, playFabId] {
                if (self) self->OnGiftFriendClicked(playFabId);
            });
    } else {
        if (item->visitBtn)
            item->visitBtn->onClick.AddListener([self, playFabId] {
                if (self) self->OnVisitFriend(playFabId);
            });
        if (item->unfriendBtn)
            item->unfriendBtn->onClick.AddListener([self, playFabId] {
                if (self) self->OnUnfriend(playFabId);
            });
    }
    SetupToggleFunctionality(*item);
}

void SocialPanelBehaviour::OnUnfriend(const std::string& friendPlayFabId) {
    UISoundManager::Play("click1");
    backend::Client* client = GameBackend::Client();
    if (!client) return;
    Ref<SocialPanelBehaviour> self(this);
    client->RemoveFriend(
        {friendPlayFabId},
        [self, friendPlayFabId](const backend::EmptyResult&) {
            Log::Info("Successfully unfriended: " + friendPlayFabId);
            // Only while the friends list is what the panel shows.
            if (self && self->IsOpen() && self->GetCurrentTab() == TabType::Friends) self->GetFriendsList();
        },
        [](const backend::PlayFabError& f) { Log::Error("Failed to unfriend: " + f.ErrorMessage); });
}

// Needs the preview button, the rank image and the rank button. If one is missing, hasToggle stays
// false and the row simply has no toggle.
void SocialPanelBehaviour::SetupToggleFunctionality(SocialListItem& item) {
    if (!item.characterPreview || !item.rankImg) {
        Log::Warning("CharacterPreview or RankImg not found in item " + item.gameObject()->name());
        return;
    }
    if (!item.rankButton) {
        Log::Warning("Button component not found on CharacterPreview in item " + item.gameObject()->name());
        return;
    }
    item.hasToggle = true;
    item.showingCharacter = true;
    item.characterPreview->gameObject()->SetActive(true);
    item.rankImg->gameObject()->SetActive(false);
    Ref<SocialListItem> target(&item);
    Ref<SocialPanelBehaviour> self(this);
    for (Button* b : {item.characterPreview.Get(), item.rankButton.Get()}) {
        // Earlier listeners are removed because two on one button would flip the view twice per
        // click and leave it unchanged.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, target] {
            if (self && target) self->ToggleCharacterRank(*target);
        });
    }
}

void SocialPanelBehaviour::ToggleCharacterRank(SocialListItem& item) {
    if (!item.hasToggle) {
        Log::Warning("Toggle state not found for item");
        return;
    }
    item.showingCharacter = !item.showingCharacter;
    // These pointers are used without a test; hasToggle above stands for the check made in
    // SetupToggleFunctionality.
    item.characterPreview->gameObject()->SetActive(item.showingCharacter);
    item.rankImg->gameObject()->SetActive(!item.showingCharacter);
    UISoundManager::Play("click1");
}

void SocialPanelBehaviour::UpdateCharacterPreviewFromSaveData(SocialListItem& item, const nlohmann::json& wrapper) {
    const char* trace = "[UpdateCharacterPreviewFromSaveData] ";
    GameObject* parent = item.previewParent.Get();
    // Static and handed only the row, so it works without the panel. A preview that is not visible
    // in the hierarchy is not dressed.
    if (!parent || !parent->activeInHierarchy()) {
        SetShown(item.loadingImg, false);
        return;
    }
    const auto save = wrapper.is_object() ? wrapper.find("SaveData") : wrapper.end();
    if (!wrapper.is_object() || save == wrapper.end() || !save->is_string() ||
        save->get_ref<const std::string&>().empty()) {
        Log::Error("Failed to parse save data wrapper");
        SetShown(item.loadingImg, false);
        return;
    }
    std::string error;
    // The friend's save is outside input: the bounded reader takes it or refuses it whole.
    std::shared_ptr<PlayerData> record = PlayerData::FromJson(save->get_ref<const std::string&>(), &error);
    if (!record) {
        Log::Error("Failed to parse save data: " + error);
        SetShown(item.loadingImg, false);
        return;
    }
    Log::Info(std::string(trace) + "save record read");
    if (const auto& look = record->characterCustomization) {
        // Only items the character tables know are looked up (CharacterLook, the one dressing); an
        // unknown one leaves the template's picture.
        auto dress = [](const Ref<Image>& image, std::shared_ptr<Sprite> sprite) {
            if (!image || !sprite) return;
            image->SetSprite(std::move(sprite));
            image->SetColor(Color(1, 1, 1, 1));
        };
        dress(item.faceImg, CharacterLook::ItemSprite(CharacterLook::Part::Face, look->faceName));
        dress(item.headImg, CharacterLook::ItemSprite(CharacterLook::Part::Head, look->headName));
        dress(item.topImg, CharacterLook::ItemSprite(CharacterLook::Part::Top, look->topName));
        if (item.eyesImg && look->eyeColor) item.eyesImg->SetColor(Clamped(*look->eyeColor));
        Log::Info(std::string(trace) + "character dressed");
    }
    if (const auto& states = record->fishCollectionStatesList) {
        // The rank is not read from the save but derived from it: a list of five fish states with
        // three Owned passes 3 to GetPlayerRank.
        const auto owned = std::count_if(states->begin(), states->end(),
                                         [](const auto& s) { return s.State == Config::FishCollectionState::Owned; });
        const int rank = PlayerRank::GetPlayerRank(static_cast<int>(owned));
        if (item.rankImg)
            if (auto sprite = AssetManager::GetRankSprite(rank)) item.rankImg->SetSprite(std::move(sprite));
        Log::Info(std::string(trace) + "rank " + std::to_string(rank));
    }
    SetShown(item.loadingImg, false);
}

// ---- the social links ----------------------------------------------------------------------

void SocialBtn::Openrd() { Application::OpenURL(kCommunityUrl); }
void SocialBtn::SendEmail() { Application::OpenURL(std::string("mailto:") + kContactAddress); }
