/*
 * Drives two windows: one offers an owned fish for keeping or selling, the other shows what is
 * known of a type in the collection. ShowFishInfo finds the fish by uid, fills the window and
 * wires new button handlers, which lock the buttons, act, and end in CloseWindow. Both windows
 * share UpdateFishAnimation, with fishAnimations holding one running animation per image. Handlers
 * hold a Ref to the manager and test it, since they may run after it is gone.
 */
#include "game/UI/FishInfoWindowManager.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Ui.h"
#include "game/Core/Data/Config.h"
#include "game/Core/GameManager.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<FishInfoWindowManager> FishInfoWindowManager::instance_;

namespace {

// Searching backwards from position 0 tests only the start of the string, so "Unique" further on
// does not count.
bool IsRare(const std::string& type) { return type.rfind("Unique", 0) == 0; }

const Config::FishAttributes* Row(const std::string& key) {
    const auto& dict = Config::FishAttributesDict();
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// The row a type's facts and price come from: the whole type for a rare fish, else its species.
const Config::FishAttributes* RowOf(const std::string& type) {
    return Row(IsRare(type) ? type : Utility::GetFishType(type));
}

// A fact the window has no field for is passed over silently, so callers need not know which
// fields are bound.
void SetText(const FishInfoWindowManager::WindowParts& parts, const std::string& fact, const std::string& text) {
    for (const auto& [name, field] : parts.facts)
        if (name == fact && field) field->SetText(text);
}

void SetPanel(const FishInfoWindowManager::WindowParts& parts, const std::shared_ptr<Sprite>& sprite) {
    if (Image* image = parts.panel.Get()) image->SetSprite(sprite);
}

void ShowBarCounters(bool on) {
    if (PlayerBar::Instance() && PlayerBar::Instance()->playerBar) PlayerBar::Instance()->playerBar->SetActive(on);
}

}  // namespace

void FishInfoWindowManager::Awake() { ClaimSingleton(instance_, this); }

void FishInfoWindowManager::Start() {
    panelBlue = SpriteAssets::Load("Art/UI/Sliced/PanelBlue");
    panelGold = SpriteAssets::Load("Art/UI/Sliced/PanelGold");
    if (Button* button = collectionFishInfoCloseBtn.Get()) {
        Ref<FishInfoWindowManager> self(this);
        button->onClick.AddListener([self] {
            if (self) self->CloseCollectionFishInfoWindow();
        });
    }
}

void FishInfoWindowManager::OnDestroy() {
    // Only the holder clears the slot; a duplicate being destroyed must not unset the real
    // instance.
    if (instance_.Get() == this) instance_ = {};
    fishAnimations.clear();
}

// A letter is upper-cased when `start` is set and lower-cased otherwise. Digits and apostrophes
// clear the flag and other characters set it, so "crab's 2nd BAY" becomes "Crab's 2nd Bay".
std::string FishInfoWindowManager::TitleCase(const std::string& text) {
    std::string out = text;
    bool start = true;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else {
            start = !std::isdigit(u) && u != '\'';
        }
    }
    return out;
}

void FishInfoWindowManager::ShowFishInfo(const std::string& uid, std::function<void()> keepAction,
                                         std::function<void()> sellAction, const std::string& windowTitle) {
    Player* player = Player::Instance();
    // Without a player this is an empty iterator, which must not be compared or read; the next
    // line tests `player` first for that reason.
    auto owned = player ? player->OwnedFish.find(uid) : decltype(player->OwnedFish.end()){};
    const Config::FishAttributes* row = player && owned != player->OwnedFish.end() ? RowOf(owned->second.Type) : nullptr;
    if (!fishInfoWindow || !row) {
        // Nothing to show: the fish stays with the player and the caller goes on as after keep.
        Log::Warning("Cannot show " + windowTitle + " window for fish " + uid + "; it is kept");
        if (keepAction) keepAction();
        return;
    }
    const std::string type = owned->second.Type;
    ShowBarCounters(false);
    fishInfoWindow->SetActive(true);
    for (const Ref<Button>& b : {keepButton, sellButton}) {
        if (!b) continue;
        // Handlers left from the fish shown before would otherwise run as well and act on its uid.
        // The buttons are enabled again because the last choice left them locked.
        b->onClick.RemoveAllListeners();
        b->SetInteractable(true);
    }
    UpdateFishAnimation(fishInfoWindow.Get(), type);
    Ref<FishInfoWindowManager> self(this);
    // Both handlers call this first, so a second tap or the other button cannot start another
    // action for the same fish.
    auto lock = [self] {
        if (!self) return;
        for (const Ref<Button>& b : {self->keepButton, self->sellButton})
            if (b) b->SetInteractable(false);
    };
    if (keepButton)
        keepButton->onClick.AddListener([self, lock, keepAction] {
            lock();
            UISoundManager::Play("click2");
            // The caller's action runs before the window closes, and `self` is tested afterwards
            // because that action may have destroyed the manager.
            if (keepAction) keepAction();
            if (self) self->CloseWindow();
        });
    SetFishCaughtAttributes(type);
    const int price = row->basePrice;
    if (sellButton)
        if (auto* text = sellButton->gameObject()->GetComponentInChildren<Text>(true)) text->SetText(std::to_string(price));
    // The uid and price are captured by value: the player is paid the price shown on the button,
    // and the fish is looked up afresh instead of through an iterator that may have gone stale.
    if (sellButton)
        sellButton->onClick.AddListener([self, lock, sellAction, uid, price] {
            lock();
            Player* p = Player::Instance();
            // Paid once, for a fish still held; the fish leaves with the payment even when the
            // caller's action forgot to take it.
            if (p && p->OwnedFish.contains(uid)) {
                p->AddMoney(price);
                if (sellAction) sellAction();
                // When sellAction has already removed the fish, this second test fails and nothing
                // is removed twice.
                if (p->OwnedFish.contains(uid)) {
                    GameManager* gm = GameManager::Instance();
                    if (GameObject* fish = gm ? gm->FindFishByUID(uid) : nullptr) Destroy(fish);
                    p->OwnedFish.erase(uid);
                }
            }
            // Reached also when the fish was no longer held: the window closes and nothing is
            // paid.
            if (self) self->CloseWindow();
        });
}

bool FishInfoWindowManager::IsFishInfoWindowActive() const { return fishInfoWindow && fishInfoWindow->activeSelf(); }

bool FishInfoWindowManager::IsAnyWindowOpen() const {
    return IsFishInfoWindowActive() || (fishCollectionInfoWindow && fishCollectionInfoWindow->activeSelf());
}

// Clearing the animations also forgets which type was shown, so the next opening loads its frames
// again even for the same fish. The counters hidden by ShowFishInfo come back here.
void FishInfoWindowManager::CloseWindow() {
    StopAllAnimations();
    if (fishInfoWindow) fishInfoWindow->SetActive(false);
    ShowBarCounters(true);
}

void FishInfoWindowManager::ShowFishCollectionInfo(const std::string& fishType) {
    if (!fishCollectionInfoWindow) return;
    fishCollectionInfoWindow->SetActive(true);
    UISoundManager::Play("click1");
    UpdateFishAnimation(fishCollectionInfoWindow.Get(), fishType);
    SetFishCollectionAttributes(fishType);
}

// Unlike CloseWindow, this leaves the entry in fishAnimations and does not touch the bar counters.
void FishInfoWindowManager::CloseCollectionFishInfoWindow() {
    if (fishCollectionInfoWindow) fishCollectionInfoWindow->SetActive(false);
    UISoundManager::Play("close");
}

// The pointer leads into the vector, so it holds only until an entry is added or removed.
FishInfoWindowManager::AnimationEntry* FishInfoWindowManager::EntryFor(const Image* image) {
    for (AnimationEntry& e : fishAnimations)
        if (e.image.Get() == image) return &e;
    return nullptr;
}

// Null is turned away first, because an unbound window reference also yields null and would match
// it.
const FishInfoWindowManager::WindowParts* FishInfoWindowManager::PartsOf(const GameObject* window) const {
    if (!window) return nullptr;
    if (window == fishInfoWindow.Get()) return &fishInfoParts;
    if (window == fishCollectionInfoWindow.Get()) return &collectionParts;
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> FishInfoWindowManager::LoadFishAnimationFrames(const std::string& fishType) {
    return SpriteAssets::LoadAll("Art/Fish/" + fishType);
}

void FishInfoWindowManager::UpdateFishAnimation(GameObject* window, const std::string& fishType) {
    const WindowParts* parts = PartsOf(window);
    Image* image = parts ? parts->fishImg.Get() : nullptr;
    if (!image) return;
    // The tint follows the type's state now, also over a picture already running.
    if (window == fishCollectionInfoWindow.Get()) {
        Player* player = Player::Instance();
        // Without a player the type counts as unseen and is drawn as a black, half-transparent
        // silhouette.
        const auto state = player ? player->GetFishCollectionState(fishType) : Config::FishCollectionState::Unseen;
        image->SetColor(state == Config::FishCollectionState::Owned  ? Color(1, 1, 1, 1)
                        : state == Config::FishCollectionState::Seen ? Color(1, 1, 1, 0.5f)
                                                                     : Color(0, 0, 0, 0.5f));
    }
    AnimationEntry* entry = EntryFor(image);
    // The same type already running on this image is left alone, so it does not jump back to its
    // first frame.
    if (entry && entry->data.CurrentFishType == fishType) return;
    // The old animation stops before a new picture is set, or it would go on writing its own
    // frames to the image.
    if (entry) StopCoroutine(entry->data.AnimationCoroutine);
    std::vector<std::shared_ptr<Sprite>> frames = LoadFishAnimationFrames(fishType);
    // The first frame is set at once, since the native size below is taken from the sprite. With
    // no frames the picture is cleared, and the size test below allows for a null sprite.
    image->SetSprite(frames.empty() ? nullptr : frames[0]);
    image->SetNativeSize();
    // A 16 by 16 picture is shown at 25 by 25. This has to follow SetNativeSize, which would undo
    // it.
    if (const auto& sprite = image->sprite(); sprite && sprite->rect().width == 16 && sprite->rect().height == 16)
        if (auto* r = image->gameObject()->GetComponent<RectTransform>()) r->SetSizeDelta({25, 25});
    // A single frame needs no coroutine. The entry must go as well: it still names the old type,
    // and asking for that type again would return early with the wrong picture left on screen.
    if (frames.size() < 2) {
        std::erase_if(fishAnimations, [image](const AnimationEntry& e) { return e.image.Get() == image; });
        return;
    }
    // The animation is started before the frames are moved into the entry, because the move
    // empties the local vector.
    CoroutineHandle handle = UIAnimationUtility::AnimateFish(this, image, frames, 1);
    FishAnimationData data{std::move(frames), handle, fishType};
    // Updating the entry in place keeps to one per image, which EntryFor relies on when it returns
    // the first match.
    if (entry = EntryFor(image); entry)
        entry->data = std::move(data);
    else
        fishAnimations.push_back({Ref<Image>(image), std::move(data)});
}

void FishInfoWindowManager::SetFishCaughtAttributes(const std::string& fishType) {
    const bool rare = IsRare(fishType);
    const Config::FishAttributes* row = RowOf(fishType);
    Player* player = Player::Instance();
    const int owned = player ? player->GetNumFishOfType(fishType) : 0;
    // The fish in the window is already in the player's count, so it is taken off: holding 3 shows
    // 2.
    SetText(fishInfoParts, "NumOwned", std::to_string(owned - 1));
    SetText(fishInfoParts, "Age", "0");
    if (newDiscovery) {
        // A count of one means this fish is the first of its type now held. The badge is switched
        // on before its wobble starts, because that coroutine ends at once on an inactive badge.
        newDiscovery->SetActive(owned == 1);
        StopCoroutine(wobble_);
        if (owned == 1) wobble_ = StartCoroutine(AnimateNewDiscoveryRotation(newDiscovery));
    }
    if (rare) {
        SetText(fishInfoParts, "Markings", "N/A");
        SetText(fishInfoParts, "Species", row ? row->displayName : fishType);
        SetText(fishInfoParts, "Color", "N/A");
        SetPanel(fishInfoParts, panelGold);
    } else {
        SetText(fishInfoParts, "Species", Utility::GetFishType(fishType));
        // An ordinary type's string carries its facts as words: word 1 is the colour and word 2
        // the markings.
        SetText(fishInfoParts, "Markings", Utility::FormatMarkings(Utility::GetWordFromString(fishType, 2)));
        SetText(fishInfoParts, "Color", Utility::GetWordFromString(fishType, 1));
        SetPanel(fishInfoParts, panelBlue);
    }
}

void FishInfoWindowManager::SetFishCollectionAttributes(const std::string& fishType) {
    const bool rare = IsRare(fishType);
    Player* player = Player::Instance();
    // Without a player there is no location and the state is unseen, so the window still fills,
    // with "Uncaught" and question marks.
    const std::optional<std::string> lastSeen = player ? player->GetFishLastSeenLocation(fishType) : std::nullopt;
    const auto state = player ? player->GetFishCollectionState(fishType) : Config::FishCollectionState::Unseen;
    SetText(collectionParts, "Status", state == Config::FishCollectionState::Owned ? "Caught" : "Uncaught");
    // A missing location and an empty one look the same to the player.
    SetText(collectionParts, "LastSeen", !lastSeen || lastSeen->empty() ? "????" : TitleCase(*lastSeen));
    if (rare) {
        SetText(collectionParts, "Markings", "N/A");
        SetText(collectionParts, "Species", Utility::GetWordFromString(fishType, 1));
        SetText(collectionParts, "Color", "N/A");
        SetPanel(collectionParts, panelGold);
    } else {
        SetText(collectionParts, "Species", Utility::GetFishType(fishType));
        SetText(collectionParts, "Markings", Utility::FormatMarkings(Utility::GetWordFromString(fishType, 2)));
        SetText(collectionParts, "Color", Utility::GetWordFromString(fishType, 1));
        SetPanel(collectionParts, panelBlue);
    }
}

Coroutine FishInfoWindowManager::AnimateNewDiscoveryRotation(Ref<GameObject> badge) {
    // Ends by itself once the badge is destroyed or switched off, as happens when a later fish is
    // not the first of its type.
    while (badge && badge->activeSelf()) {
        // Swings 5 degrees either way, one full swing taking 4/3 seconds: at 1/3 of a second the
        // sine's argument is half of pi and the angle is 5. The angle comes from the clock, so no
        // state is kept between frames.
        const float angle = 5.0f * std::sin(Time::time() * 1.5f * std::numbers::pi_v<float>);
        badge->transform()->SetLocalEulerAngles(Vector3(0, 0, angle));
        co_await NextFrame{};
    }
}

void FishInfoWindowManager::StopAllAnimations() {
    // The handles live in the entries, so each coroutine is stopped before the list is cleared;
    // afterwards nothing could reach them.
    for (AnimationEntry& e : fishAnimations) StopCoroutine(e.data.AnimationCoroutine);
    fishAnimations.clear();
}
