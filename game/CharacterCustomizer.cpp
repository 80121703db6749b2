/*
 * Eases the camera between the fishing view and the angler, and lets the player preview, buy and
 * wear items meanwhile. ZoomIn and ZoomOut only set a target size and position; Update moves the
 * camera there over the following frames. Browsing changes the character's displays alone, while
 * the player's CurrentCustomization stays the worn look that PutWornLookBack restores.
 * UpdateUIState records the item and slot on view, and the buy and equip handlers act on that
 * pair. Coin purchases settle at once, pearl purchases later through callbacks, with the item held
 * in pending_ until then.
 */
#include "game/CharacterCustomizer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/ReelInGame.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/CharacterLook.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/StageView.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;
using Slot = CharacterCustomizer::Slot;
using Part = CharacterLook::Part;

Ref<CharacterCustomizer> CharacterCustomizer::instance_;

namespace {

constexpr const char* kSpendRefused = "The pearls could not be spent.\nNothing was bought.";

// Tables, worn names and purchases use this key, not the raw sprite name, so names that differ
// only in what RemoveNumbers strips count as one item. A null sprite gives an empty key.
std::string KeyOf(const CharacterCustomizer::SpritePtr& sprite) {
    return sprite ? Utility::RemoveNumbers(sprite->name()) : std::string();
}

// Compares full sprite names. A missing sprite and an empty list both give 0, so the result must
// be checked against the list's size before it is used as an index.
int IndexOfName(const CharacterCustomizer::SpriteList& list, const CharacterCustomizer::SpritePtr& shown) {
    if (!shown) return 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->name() == shown->name()) return static_cast<int>(i);
    return 0;
}

// Unlike IndexOfName this reports a miss as -1, which lets PutWornLookBack tell "not in the list"
// from "first in the list". The first sprite with the key wins.
int IndexOfKey(const CharacterCustomizer::SpriteList& list, const std::string& key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (KeyOf(list[i]) == key) return static_cast<int>(i);
    return -1;
}

// A colour outside the palette counts as entry 0, so the arrows still have a place to step from.
int PaletteIndex(Color c) {
    const auto& palette = CharacterLook::EyeColors();
    for (size_t i = 0; i < palette.size(); ++i)
        if (CharacterLook::SameColor(palette[i], c)) return static_cast<int>(i);
    return 0;
}

// Only heads and tops have a price row here. The null for other slots is what keeps
// OnBuyButtonClicked from going on with a face or an eye colour.
const Config::CustomizationItem* Row(const std::string& key, Slot slot) {
    switch (slot) {
        case Slot::Head: return Config::HeadCustomizationDict().get(key);
        case Slot::Top: return Config::TopCustomizationDict().get(key);
        default: return nullptr;
    }
}

// Pearls when the first of the head, top and boat tables holding the key prices it in pearls.
bool IsPearlPriced(const std::string& key) {
    for (const auto* table :
         {&Config::HeadCustomizationDict(), &Config::TopCustomizationDict(), &Config::BoatCustomizationDict()})
        if (const Config::CustomizationItem* row = table->get(key)) return row->IsPearls;
    return false;
}

void Save() {
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
}

}  // namespace

// ---------------------------------------------------------------- lifetime

void CharacterCustomizer::Awake() { ClaimSingleton(instance_, this); }

void CharacterCustomizer::Start() {
    // Only the instance holding the singleton sets up the scene; another one leaves the camera,
    // panel and character alone.
    if (instance_.Get() != this) return;
    if (Camera* cam = camera.Get()) {
        startCameraPosition_ = targetCameraPosition_ = cam->transform()->position();
    }
    // The fishing view's own size, whichever of the scene's starts ran first.
    zoomedOutSize_ = StageView::OrthoSize();
    // Half the orthographic size shows half the height, so the angler appears twice as large: a
    // view of size 5 closes in to 2.5.
    zoomedInSize_ = zoomedOutSize_ / 2;
    targetOrthoSize_ = zoomedOutSize_;
    if (characterCustomizerUI) characterCustomizerUI->SetActive(false);
    faces_ = AssetManager::GetAllFacesSprites();
    heads_ = AssetManager::GetAllHeadSprites();
    tops_ = AssetManager::GetAllTopSprites();
    boats_ = AssetManager::GetAllBoatSprites();
    if (Player* player = Player::Instance(); player && character) character->Wear(player->CurrentCustomization);
    // This also runs PutWornLookBack, which looks the worn items up in the lists, so the sprites
    // must be loaded before it.
    ToggleClothingButtons(true);
}

// ---------------------------------------------------------------- each frame

bool CharacterCustomizer::Blocked() const {
    // Update asks this before anything else, so while one of these conditions holds the camera
    // easing pauses too, not just the opening tap.
    Player* player = Player::Instance();
    if (player && player->IsFirstTime(FirstTimeActionKeys::FirstTimeFishOwned)) return true;
    if (FishingManager* m = fishingManager.Get();
        m && (m->IsFishing() || !m->IsBoatAnimFinished() || m->IsInPostFishingSequence()))
        return true;
    if (reelIn && reelIn->GameInProgress()) return true;
    if (FishInfoWindowManager* windows = FishInfoWindowManager::Instance();
        windows && windows->IsFishInfoWindowActive())
        return true;
    return rodCustomiser && rodCustomiser->IsCustomizerActive();
}

// Two tests in a row: the interface must let the press through, then the point, turned into world
// space, must lie on the tap target.
bool CharacterCustomizer::PressReachesTheAngler(Vector2 screen) const {
    // A press the interface takes above the view's tap layer (a hint, a message) is not for the angler.
    const std::vector<GameObject*> hits = EventSystem::RaycastAll(screen);
    // Only the first hit decides. A hit without a RectTransform is not interface and does not
    // block, and fishButton is the one interface object that lets the press pass.
    if (!hits.empty() && hits.front()->GetComponent<RectTransform>() && hits.front() != fishButton.Get()) return false;
    Camera* cam = camera.Get();
    if (!cam || !clickTarget) return false;
    const Vector3 world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    return clickTarget->isActiveAndEnabled() && clickTarget->OverlapPoint(Vector2(world.x, world.y));
}

void CharacterCustomizer::Update() {
    if (Blocked()) return;
    Camera* cam = camera.Get();
    if (cam) {
        // The share of the remaining way covered this frame. At speed 5 a frame of 0.02 s gives
        // 0.1; a hitch of 0.3 s would give 1.5 and carry the unclamped lerp past its target, hence
        // the upper limit of 1.
        const float step = std::clamp(Time::deltaTime() * zoomSpeed, 0.0f, 1.0f);
        // Close enough, the camera lands on its target: a view left a little off its resting place
        // would show past the edge of the spot's picture.
        const float size = cam->orthographicSize();
        // From size 5 towards 2.5 a step of 0.1 gives 4.75. Easing alone would only creep closer,
        // so within 0.01 the size is set to the target itself.
        cam->SetOrthographicSize(std::abs(size - targetOrthoSize_) > 0.01f ? size + (targetOrthoSize_ - size) * step
                                                                           : targetOrthoSize_);
        const Vector3 at = cam->transform()->position();
        // The distance is squared, so 0.01 here means the camera lands once it is within 0.1
        // units. CameraArrived uses the same limits, and the two must be changed together.
        cam->transform()->SetPosition((at - targetCameraPosition_).SqrMagnitude() > 0.01f
                                          ? Vector3::LerpUnclamped(at, targetCameraPosition_, step)
                                          : targetCameraPosition_);
    }
    std::optional<Vector2> press;
    // The touch is read only when there was no mouse press, so a frame that reports both still
    // yields one press.
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 m = Input::mousePosition();
        press = Vector2(m.x, m.y);
    } else if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        press = Input::GetTouch(0).position;
    }
    // The flag stays true until the camera is back out, so a tap during the way out does not open
    // the screen again.
    if (press && !isCustomizerActive && PressReachesTheAngler(*press)) ZoomIn();
}

// ---------------------------------------------------------------- zooming in and out

void CharacterCustomizer::ZoomIn() {
    Player* player = Player::Instance();
    if (player && player->IsFirstTime(FirstTimeActionKeys::FirstTimeCharCustomiser))
        if (HintManager* hints = HintManager::Instance()) hints->ShowHint(FirstTimeActionKeys::FirstTimeCharCustomiser);
    UISoundManager::Play("open");
    if (fishingManager) fishingManager->ToggleFishingUI(false);
    if (characterCustomizerUI) characterCustomizerUI->SetActive(true);
    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowCoinsAndPearls();
    targetOrthoSize_ = zoomedInSize_;
    if (characterSprite) {
        const Vector3 at = characterSprite->position();
        // Only x and y follow the angler; the depth stays the camera's own. YOffset raises the aim
        // a little: an angler at y 1 is framed around 1.3 with the default offset.
        const float z = camera ? camera->transform()->position().z : startCameraPosition_.z;
        targetCameraPosition_ = Vector3(at.x, at.y + YOffset, z);
    }
    // A wait left over from ZoomOut would take the arrival at the new, closer target for its own
    // end and clear isCustomizerActive while the panel is open.
    if (zoomOut_) StopCoroutine(zoomOut_);
    zoomOut_ = {};
    // Taken from what is on display, so the first arrow press steps on from the item the player
    // sees.
    SetIndicesFromDisplays();
    // The panel opens with the worn head as the current item, or the first loaded head when no
    // name is stored.
    std::string head = player ? player->CurrentCustomization.HeadName : std::string();
    if (head.empty()) head = KeyOf(heads_.empty() ? nullptr : heads_.front());
    UpdateUIState(head, Slot::Head);
    isCustomizerActive = true;
}

void CharacterCustomizer::ZoomOut() {
    UISoundManager::Play("close");
    // Drops whatever was only being previewed, so the angler returns to fishing in the worn look.
    PutWornLookBack();
    if (fishingManager) fishingManager->ToggleFishingUI(true);
    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowCoinsOnly();
    if (characterCustomizerUI) characterCustomizerUI->SetActive(false);
    targetOrthoSize_ = zoomedOutSize_;
    targetCameraPosition_ = startCameraPosition_;
    // Keeps a single wait running if ZoomOut is called again before the camera has arrived.
    if (zoomOut_) StopCoroutine(zoomOut_);
    zoomOut_ = StartCoroutine(WaitForZoomOut());
}

bool CharacterCustomizer::CameraArrived() const {
    Camera* cam = camera.Get();
    // Without a camera nothing would ever move, so this counts as arrived; otherwise
    // WaitForZoomOut would never end.
    if (!cam) return true;
    return std::abs(cam->orthographicSize() - targetOrthoSize_) <= 0.01f &&
           (cam->transform()->position() - targetCameraPosition_).SqrMagnitude() <= 0.01f;
}

Coroutine CharacterCustomizer::WaitForZoomOut() {
    while (!CameraArrived()) co_await NextFrame();
    // Cleared only now, since IsCustomizerActive has to report the screen as open for the whole
    // way out.
    isCustomizerActive = false;
    zoomOut_ = {};
}

// ---------------------------------------------------------------- the two modes and the displays

CharacterCustomizer::SpriteList CharacterCustomizer::GetUnlockedSprites(
    const SpriteList& sprites, const OrderedMap<std::string, Config::CustomizationItem>& table,
    const OrderedSet<std::string>& unlocked) {
    // Two groups are filled in one pass and then joined. Sprites A (pearls), B (coins), C (coins)
    // come out as B, C, A.
    SpriteList coins, pearls;
    for (const SpritePtr& sprite : sprites) {
        if (!sprite) continue;
        const std::string key = KeyOf(sprite);
        const Config::CustomizationItem* row = table.get(key);
        // A sprite whose key has no row is left out even if the player's set names it, since it
        // would have no price or currency.
        if (!row || !(row->IsUnlocked || unlocked.contains(key))) continue;
        (row->IsPearls ? pearls : coins).push_back(sprite);
    }
    coins.insert(coins.end(), pearls.begin(), pearls.end());
    return coins;
}

// Built anew on each call from the player's current sets. A new unlock can shift the items behind
// it, so an index is good only for the list as it stood when the index was set.
CharacterCustomizer::SpriteList CharacterCustomizer::ListOf(Slot slot) const {
    Player* player = Player::Instance();
    // Stands in for the player's set when there is no player; then only items the table itself
    // unlocks remain.
    static const OrderedSet<std::string> kNone;
    switch (slot) {
        case Slot::Head:
            return GetUnlockedSprites(heads_, Config::HeadCustomizationDict(), player ? player->UnlockedHeads : kNone);
        case Slot::Top:
            return GetUnlockedSprites(tops_, Config::TopCustomizationDict(), player ? player->UnlockedTops : kNone);
        case Slot::Face: return faces_;
        // Eyes have no sprites to list; Arrow steps through the colour palette for them instead.
        default: return {};
    }
}

// Returns a reference so that Arrow and PutWornLookBack can write the index through it. Slot::None
// also lands on the eye colour index, so callers must rule it out first.
int& CharacterCustomizer::IndexOf(Slot slot) {
    switch (slot) {
        case Slot::Face: return currentFaceIndex_;
        case Slot::Head: return currentHeadIndex_;
        case Slot::Top: return currentTopIndex_;
        default: return currentEyeColorIndex_;
    }
}

void CharacterCustomizer::SetIndicesFromDisplays() {
    if (!character) return;
    currentHeadIndex_ = IndexOfName(ListOf(Slot::Head), character->Shown(Part::Head));
    currentTopIndex_ = IndexOfName(ListOf(Slot::Top), character->Shown(Part::Top));
    currentFaceIndex_ = IndexOfName(faces_, character->Shown(Part::Face));
    currentEyeColorIndex_ = PaletteIndex(character->EyeColor());
}

// Resets displays and browse indices together from the worn look. Both have to move as a pair, or
// the next arrow press would step from an item that is not the one shown.
void CharacterCustomizer::PutWornLookBack() {
    Player* player = Player::Instance();
    CharacterLook* look = character.Get();
    if (!player || !look) return;
    const Config::CharacterCustomizationData& worn = player->CurrentCustomization;
    for (Slot slot : {Slot::Head, Slot::Top}) {
        const SpriteList list = ListOf(slot);
        const int at = IndexOfKey(list, slot == Slot::Head ? worn.HeadName : worn.TopName);
        // A worn item that is not in the browse list leaves that display and its index as they
        // are.
        if (at < 0) continue;
        look->Show(slot == Slot::Head ? Part::Head : Part::Top, list[static_cast<size_t>(at)]);
        IndexOf(slot) = at;
    }
    // The boat has no chooser; it is only put back as worn.
    look->Show(Part::Boat, CharacterLook::ItemSprite(Part::Boat, worn.BoatName));
    const int face = IndexOfKey(faces_, worn.FaceName);
    // An unknown face name gives -1, which becomes 0, so the first face is shown instead.
    currentFaceIndex_ = std::max(face, 0);
    if (!faces_.empty()) look->Show(Part::Face, faces_[static_cast<size_t>(currentFaceIndex_)]);
    look->SetEyeColor(worn.EyeColor);
    currentEyeColorIndex_ = PaletteIndex(worn.EyeColor);
    // Comes after the face has been shown, because the hands are matched to it.
    look->MatchHandsToFace();
}

// Switches between the slot buttons (true) and browsing one slot with arrows, back and buy
// controls (false).
void CharacterCustomizer::ToggleClothingButtons(bool showSlots) {
    if (clothingButtonsParent) clothingButtonsParent->SetActive(showSlots);
    if (btnBackToFishing) btnBackToFishing->gameObject()->SetActive(showSlots);
    for (Button* b : {arrowLeftBtn.Get(), arrowRightBtn.Get(), btnBack.Get()})
        if (b) b->gameObject()->SetActive(!showSlots);
    if (buyControls) buyControls->SetActive(!showSlots);
    // Runs on the way into browsing as well as out of it: browsing starts at the worn item, and
    // leaving it discards a preview that was not equipped.
    PutWornLookBack();
}

// ---------------------------------------------------------------- slots and arrows

void CharacterCustomizer::ShowItem(Slot slot) {
    // An eye colour has no key, so the name stays empty and UpdateUIState compares colours
    // instead.
    if (slot == Slot::Eyes) {
        UpdateUIState("", Slot::Eyes);
        return;
    }
    const SpriteList list = ListOf(slot);
    const int i = IndexOf(slot);
    // The index may be 0 for an empty list, so it is checked against the size before use.
    if (i >= 0 && i < static_cast<int>(list.size())) UpdateUIState(KeyOf(list[static_cast<size_t>(i)]), slot);
}

void CharacterCustomizer::OnEyesBtnClicked() {
    // The order matters in all four slot handlers: this call resets the indices to the worn look,
    // and ShowItem then reads the index to choose the item it reports.
    ToggleClothingButtons(false);
    ShowItem(Slot::Eyes);
    UISoundManager::Play("click1");
}

void CharacterCustomizer::OnFaceBtnClicked() {
    // With no faces loaded the click does nothing, rather than opening a browse view with nothing
    // in it.
    if (faces_.empty()) return;
    ToggleClothingButtons(false);
    ShowItem(Slot::Face);
    UISoundManager::Play("click1");
}

void CharacterCustomizer::OnHeadBtnClicked() {
    // Tests the browse list, not heads_, since sprites may be loaded while none of them is
    // unlocked.
    if (ListOf(Slot::Head).empty()) return;
    ToggleClothingButtons(false);
    ShowItem(Slot::Head);
    UISoundManager::Play("click1");
}

void CharacterCustomizer::OnTopBtnClicked() {
    if (ListOf(Slot::Top).empty()) return;
    ToggleClothingButtons(false);
    ShowItem(Slot::Top);
    UISoundManager::Play("click1");
}

void CharacterCustomizer::OnBackClicked() { ToggleClothingButtons(true); }

void CharacterCustomizer::OnArrowLeftClicked() { Arrow(-1); }
void CharacterCustomizer::OnArrowRightClicked() { Arrow(1); }

void CharacterCustomizer::Arrow(int step) {
    const Slot slot = currentItemType_;
    const int n = slot == Slot::Eyes ? static_cast<int>(CharacterLook::EyeColors().size())
                                     : static_cast<int>(ListOf(slot).size());
    // The count guards the division below, and None is kept from reaching IndexOf, which would
    // hand out the eye colour index.
    if (n > 0 && slot != Slot::None) {
        int& i = IndexOf(slot);
        // C++ keeps the sign in a remainder, so n is added before the second one. With 5 items,
        // left from 0 gives -1, then 4; right from 4 gives 0.
        i = ((i + step) % n + n) % n;
        CharacterLook* look = character.Get();
        if (slot == Slot::Eyes) {
            if (look) look->SetEyeColor(CharacterLook::EyeColors()[static_cast<size_t>(i)]);
        } else if (look) {
            const SpriteList list = ListOf(slot);
            look->Show(slot == Slot::Face   ? Part::Face
                       : slot == Slot::Head ? Part::Head
                                            : Part::Top,
                       list[static_cast<size_t>(i)]);
        }
        // Must follow the change of display, because for eyes the equipped test reads the colour
        // the character shows now.
        ShowItem(slot);
    }
    UISoundManager::Play("click1");
}

// ---------------------------------------------------------------- buying and wearing

bool CharacterCustomizer::Pending(Slot slot, const std::string& item) const {
    return std::find(pending_.begin(), pending_.end(), std::pair(slot, item)) != pending_.end();
}

// Makes the item current and shows at most one of three controls: buy for unlocked but not owned,
// equip for owned but not worn, the mark for worn.
void CharacterCustomizer::UpdateUIState(const std::string& itemName, Slot slot) {
    currentItemName_ = itemName;
    currentItemType_ = slot;
    Player* player = Player::Instance();
    // These defaults are the rule for faces and eyes: they count as unlocked and owned, so only
    // equip or the mark can appear for them.
    bool unlocked = true, purchased = true, equipped = false;
    const Config::CharacterCustomizationData worn =
        player ? player->CurrentCustomization : Config::CharacterCustomizationData();
    switch (slot) {
        case Slot::Head:
            unlocked = player && player->IsHeadUnlocked(itemName);
            purchased = player && player->IsHeadPurchased(itemName);
            equipped = itemName == worn.HeadName;
            break;
        case Slot::Top:
            unlocked = player && player->IsTopUnlocked(itemName);
            purchased = player && player->IsTopPurchased(itemName);
            equipped = itemName == worn.TopName;
            break;
        case Slot::Face: equipped = itemName == worn.FaceName; break;
        case Slot::Eyes: equipped = character && CharacterLook::SameColor(character->EyeColor(), worn.EyeColor); break;
        case Slot::None: unlocked = purchased = false; break;
    }
    // While a pearl purchase is pending the item is neither for sale nor owned, so none of the
    // three controls is shown.
    const bool showBuy = unlocked && !purchased && !Pending(slot, itemName);
    if (buyBtn) buyBtn->gameObject()->SetActive(showBuy);
    if (equipBtn) equipBtn->gameObject()->SetActive(unlocked && purchased && !equipped);
    if (equippedPanel) equippedPanel->SetActive(unlocked && purchased && equipped);
    if (showBuy) {
        const Config::CustomizationItem* row = Row(itemName, slot);
        if (priceText) priceText->SetText(Utility::FormatPriceNumber(row ? row->Price : 0));
        if (currencyIcon) currencyIcon->SetSprite(IsPearlPriced(itemName) ? pearlSprite : coinSprite);
    }
}

void CharacterCustomizer::OnBuyButtonClicked() {
    // Slot and name are copied because the pearl callbacks may run after the player has browsed on
    // to another item.
    const Slot slot = currentItemType_;
    const std::string item = currentItemName_;
    Player* player = Player::Instance();
    // The pending check stops a second press from paying twice for an item whose pearls are still
    // on their way.
    if (item.empty() || slot == Slot::None || !player || Pending(slot, item)) return;
    const Config::CustomizationItem* row = Row(item, slot);
    // Only an unlocked item of the tables that is not owned yet is for sale.
    if (!row) return;
    const bool unlocked = slot == Slot::Head ? player->IsHeadUnlocked(item) : player->IsTopUnlocked(item);
    const bool purchased = slot == Slot::Head ? player->IsHeadPurchased(item) : player->IsTopPurchased(item);
    if (!unlocked || purchased) return;
    const int price = row->Price;
    PlayerBar* bar = PlayerBar::Instance();
    // With 10 pearls, 7 of them in flight, an item priced at 5 is refused, as only 3 are free.
    if (IsPearlPriced(item)) {
        // Pearls already sent to be spent are spoken for.
        if (player->Pearls - player->PearlsInFlight() < price) {
            UISoundManager::Play("error");
            if (bar) bar->ShakePearlsText();
            return;
        }
        // The answer may come after this component is gone. The Ref lets the callbacks notice
        // that, while the purchase itself goes through Player::Instance and does not depend on
        // this screen.
        Ref<CharacterCustomizer> self(this);
        // Entered before the refresh, so that UpdateUIState hides the buy button, and before the
        // spend, so that the callbacks find an entry to remove.
        pending_.emplace_back(slot, item);
        UpdateUIState(item, slot);
        auto settled = [self, item, slot] {
            if (!self) return;
            std::erase(self->pending_, std::pair(slot, item));
            // Refreshes only if the item is still on view; UpdateUIState would otherwise make it
            // current again and pull the controls away from what the player is looking at.
            if (self->currentItemName_ == item && self->currentItemType_ == slot) self->UpdateUIState(item, slot);
        };
        // The item is the player's only once the backend took the pearls.
        const bool sent = player->SpendPearls(
            price,
            [item, slot, settled] {
                // The purchase is recorded before settled runs, so its refresh finds the item
                // owned and offers to equip it. Saving comes last and includes the new item.
                if (Player* p = Player::Instance()) {
                    if (slot == Slot::Head)
                        p->PurchaseHead(item);
                    else
                        p->PurchaseTop(item);
                }
                settled();
                Save();
            },
            [settled] {
                // Removing the pending entry first brings the buy button back, so the player can
                // try again.
                settled();
                if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowMessage(kSpendRefused, true, 5);
            });
        // When the spend could not even be sent, the entry made above is taken back here.
        if (!sent) {
            std::erase(pending_, std::pair(slot, item));
            UpdateUIState(item, slot);
            UISoundManager::Play("error");
            if (bar) bar->ShakePearlsText();
        }
        return;
    }
    // Having exactly the price is enough; only less is refused.
    if (player->Coins < price) {
        UISoundManager::Play("error");
        if (bar) bar->ShakeCoinsText();
        return;
    }
    player->SpendMoney(price);
    if (slot == Slot::Head)
        player->PurchaseHead(item);
    else
        player->PurchaseTop(item);
    // Buying does not put the item on. The refresh swaps the buy button for the equip button, and
    // the preview is lost on leaving unless the item is equipped.
    UpdateUIState(item, slot);
    Save();
}

// Ownership is checked again here instead of relying on the button being hidden. The displays need
// no change, as the preview already shows the item.
void CharacterCustomizer::OnEquipButtonClicked() {
    const Slot slot = currentItemType_;
    const std::string item = currentItemName_;
    Player* player = Player::Instance();
    if (slot == Slot::None || !player) return;
    switch (slot) {
        case Slot::Head:
            if (!player->IsHeadPurchased(item)) return;
            player->EquipHead(item);
            break;
        case Slot::Top:
            if (!player->IsTopPurchased(item)) return;
            player->EquipTop(item);
            break;
        case Slot::Face:
            // Faces are not bought, so being in the table is the only condition.
            if (!Config::FaceCustomizationDict().contains(item)) return;
            player->EquipFace(item);
            break;
        case Slot::Eyes:
            // The colour is read from the character's preview, because the current item name is
            // empty for eyes.
            if (character) player->EquipEyeColor(character->EyeColor());
            break;
        case Slot::None: return;
    }
    // Follows the equip call, so the comparison with the worn look now matches and the mark
    // replaces the button.
    UpdateUIState(item, slot);
    UISoundManager::Play("equip");
    Save();
}
