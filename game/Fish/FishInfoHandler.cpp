/*
 * Runs the panel for a tapped fish: it slides in, shows the fish's data, price and hearts, and
 * offers selling, moving, breeding, gifting and play. Awake installs the hooks that FishInfo calls
 * on a tap; OpenFishInfo then lists the tank's fish and hands over to ShowFishInfo, which the next
 * and previous arrows use too. Update closes the panel on a press outside it and eases the camera
 * towards the fish or back to the middle. CloseFishInfo undoes what opening did, and the actions
 * that take the player elsewhere go through it. The flags for an open pane, hint or message decide
 * which input counts, and records are looked up again by uid at each step.
 */
#include "game/Fish/FishInfoHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/Data/Config.h"
#include "game/Core/GameManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/Save/Player.h"
#include "game/Fish/FishInfo.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/Food/FishFoodBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankNavigation.h"
#include "game/Tanks/TankView.h"
#include "game/UI/Components/FadeOutUI.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<FishInfoHandler> FishInfoHandler::instance_;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Matches the word anywhere in the type and in any letter case, so it covers more than BasePrice,
// which compares just the first word.
bool IsRare(const std::string& type) { return Lower(type).find("unique") != std::string::npos; }

// Null when the key has no row. Callers fall back: the species text shows the raw type and the
// base price becomes 0.
const Config::FishAttributes* Row(const std::string& key) {
    const auto& dict = Config::FishAttributesDict();
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// The pointer reaches into the player's own map, so NameEdit can rename through it. Do not use it
// once that fish has been erased, as a sale does.
Config::OwnedFishData* Record(const std::string& uid) {
    Player* player = Player::Instance();
    if (!player) return nullptr;
    auto it = player->OwnedFish.find(uid);
    return it == player->OwnedFish.end() ? nullptr : &it->second;
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

int CurrentTank() {
    TankManager* tanks = TankManager::Existing();
    return tanks ? tanks->currentTankNumber : 0;
}

// White at `alpha` on the button's own image and on its picture; with `everything`, every graphic
// below it takes the alpha too, keeping its colour.
void Dim(Button* button, Image* picture, float alpha, bool everything) {
    // Just colours change here. The button still takes clicks, so handlers such as MoveFishToTank
    // can tell the player why an action is refused.
    if (!button) return;
    GameObject* go = button->gameObject();
    if (auto* image = go->GetComponent<Image>()) image->SetColor(Color(1, 1, 1, alpha));
    if (picture) picture->SetColor(Color(1, 1, 1, alpha));
    if (!everything) return;
    for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) {
        // The button's own graphic was already set to white above; here it would merely take the
        // alpha again.
        if (g->gameObject() == go) continue;
        Color c = g->color();
        c.a = alpha;
        g->SetColor(c);
    }
}

// Binds a button to one action on the fish shown; the builder's own wiring stays.
void Bind(const Ref<Button>& button, std::function<void()> action) {
    if (!button) return;
    // ShowFishInfo binds the buttons again for each fish shown. Without this clearing, one click
    // would also run the actions bound for the fish shown before.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

// Spaces and control characters cut from both ends; at most `limit` code points kept.
std::string TidyName(const std::string& typed, int limit) {
    // Bytes of 0x80 and above are not spaces here, so trimming cannot cut into a multi-byte UTF-8
    // character.
    auto isSpace = [](unsigned char c) { return c <= 0x20 || c == 0x7f; };
    size_t b = 0, e = typed.size();
    while (b < e && isSpace(static_cast<unsigned char>(typed[b]))) ++b;
    while (e > b && isSpace(static_cast<unsigned char>(typed[e - 1]))) --e;
    std::string out;
    int points = 0;
    for (size_t i = b; i < e; ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx, so a point is counted at the first byte
        // of each character and the cut falls between characters. With limit 2, "aéb" keeps "aé",
        // which is three bytes.
        if ((c & 0xC0) != 0x80) {
            if (points == limit) break;
            ++points;
        }
        if (c < 0x20 || c == 0x7f) continue;  // no line breaks or tabs inside a name
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

void FishInfoHandler::Awake() {
    // An instance that fails the claim stops here and leaves the hooks of the one in place
    // untouched.
    if (!ClaimSingleton(instance_, this)) return;
    FishInfo::PanelHooks& hooks = FishInfo::panel();
    // The hooks sit in static slots and may be called after this component is gone, so they hold a
    // Ref and test it on each call instead of keeping a bare this.
    Ref<FishInfoHandler> self(this);
    hooks.infoPaneOpen = [self] { return self && self->infoPaneOpen; };
    hooks.lastCloseTime = [self] { return self ? self->lastCloseTime : -1e9f; };
    hooks.openFishInfo = [self](const std::string& uid) {
        if (self) self->OpenFishInfo(uid);
    };
    // The tank's controls stay put while the panel is up.
    FadeOutUI::isFishPanelOpen() = [self] { return self && self->infoPaneOpen; };
}

void FishInfoHandler::Start() {
    infoPaneOpen = false;
    hintPanelOpen = false;
    // Current and target size start equal, so Update has no zoom to do until a fish is opened.
    zoomedOutSize = currentOrthoSize = targetOrthoSize = Utility::GetCameraOrthoSize();
    zoomedInSize = zoomedOutSize * kZoomStep;
    currentInfoPageIdx = 1;
    Ref<FishInfoHandler> self(this);
    // Makes one click handler per text. It keeps just the pointer, so pass text that lives as long
    // as the program.
    auto info = [](const char* text) {
        return [text] {
            if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowMessage(text, false, 5);
        };
    };
    Bind(hungerBtn, info(kHungerInfo));
    Bind(playBtn, info(kPlayInfo));
    Bind(decBtn, info(kDecorInfo));
    Bind(nextInfoBtn, [self] {
        if (self) self->TogglePage();
    });
    Bind(prevInfoBtn, [self] {
        if (self) self->TogglePage();
    });
    Bind(detailsBtn, [self] {
        if (self) self->OpenFishDetails();
    });
    ResetSellBtn();
    ShowPage(1);
    if (Camera* cam = Camera::main()) originalCameraPosition = cam->transform()->position();
}

void FishInfoHandler::OnDestroy() {
    // Mirrors the claim in Awake: a duplicate that never held the singleton must not unhook the
    // live panel when it is destroyed.
    if (instance_.Get() == this) {
        instance_ = {};
        FishInfo::panel() = {};
        FadeOutUI::isFishPanelOpen() = nullptr;
    }
    rectTransformList.clear();
}

// The same two conditions a tap passes in FishInfo::OnPointerUp: pane closed and more than the
// cooldown gone by. A gap equal to the cooldown still says no.
bool FishInfoHandler::CanOpen() const { return !infoPaneOpen && Time::time() - lastCloseTime > CLOSE_COOLDOWN; }

// Opening puts the three parts at their closed places and tweens them in. Closing tweens from
// wherever they stand, so a pane closed halfway through its entry does not jump.
void FishInfoHandler::Slide(bool open) {
    const float d = infoPaneAnimDuration;
    auto slide = [d](const Ref<RectTransform>& r, float from, float to, bool snap) {
        if (!r) return Tween();
        // Stops a slide still running the other way, which would otherwise keep writing the same
        // position.
        Tweens::Kill(r.Get(), TweenProperty::AnchoredPosition);
        // The start value counts just when snapping, which is why the closing calls below can pass
        // 0 for it.
        if (snap) r->SetAnchoredPosition({from, r->anchoredPosition().y});
        return Tweens::AnchorPosX(r.Get(), to, d).SetEase(Ease::OutQuad);
    };
    // Opening reshapes the pane and takes its new scale; closing reads the scale it already has.
    // The offsets are multiplied by it, so a pane at scale 1.4 travels 1.4 times as far and still
    // clears the edge.
    const float s = open ? ShapePane() : (infoPaneRect ? infoPaneRect->transform()->localScale().x : 1.0f);
    if (open) {
        slide(infoPaneRect, INFO_PANE_CLOSED_X * s, INFO_PANE_OPEN_X * s, true);
        slide(sellBtnRect, SELL_BTN_CLOSED_X, SELL_BTN_OPEN_X, true);
        slide(priceBreakdownRect, PRICE_BREAKDOWN_CLOSED_X, PRICE_BREAKDOWN_OPEN_X, true);
        return;
    }
    Ref<GameObject> window = mainWindow;
    Ref<FishInfoHandler> self(this);
    Tween pane = slide(infoPaneRect, 0, INFO_PANE_CLOSED_X * s, false);
    slide(sellBtnRect, 0, SELL_BTN_CLOSED_X, false);
    slide(priceBreakdownRect, 0, PRICE_BREAKDOWN_CLOSED_X, false);
    auto hide = [window, self] {
        // A panel opened again during the slide stays up.
        if (window && !(self && self->infoPaneOpen)) window->SetActive(false);
    };
    // Without a pane there is no tween to wait for, so the window is hidden at once.
    if (pane.IsValid())
        pane.OnComplete(hide);
    else
        hide();
}

void FishInfoHandler::OpenFishInfo(const std::string& uid) {
    // A fish the player does not own changes nothing: this test comes before the first visible
    // step.
    if (!Record(uid)) return;
    if (auto* completion = CompletionWindowBehaviour::Instance()) completion->ToggleCompletionBtn(false);
    SetActive(mainWindow, true);
    // Set before Slide, because a hide callback left from an earlier close reads this flag to
    // decide whether the window stays up.
    infoPaneOpen = true;
    // CloseFishInfo switches off both controls, so each opening has to switch them on again.
    if (sellBtn) sellBtn->SetInteractable(true);
    if (nameEditable) nameEditable->SetInteractable(true);
    Slide(true);
    PopulateFishArray(uid);
    targetOrthoSize = zoomedInSize;
    if (Camera* cam = Camera::main()) originalCameraPosition = cam->transform()->position();
    if (UIFunctions* ui = UIFunctions::Instance()) ui->ToggleUI(false);
    ShowFishInfo(uid);
    Player* player = Player::Instance();
    HintManager* hints = HintManager::Instance();
    if (player && hints && player->IsFirstTime("FirstTimeFishInfo")) {
        Ref<FishInfoHandler> self(this);
        // While the lessons are up a tap on them must not close the panel.
        hintPanelOpen = hints->ShowHint("FirstTimeFishInfo", [self] {
            UISoundManager::Play("click1");
            HintManager* next = HintManager::Instance();
            // The second lesson is started from the first one's button, and the flag stays set
            // between the two so that no press in between closes the panel.
            const bool shown = next && next->ShowHint("FirstTimeFishInfo2", [self] {
                if (self) self->hintPanelOpen = false;
                UISoundManager::Play("click1");
            });
            // If the second lesson cannot be shown, nothing else would clear the flag, and presses
            // outside would no longer close the panel.
            if (self && !shown) self->hintPanelOpen = false;
        });
    }
    isTransitioningCamera = true;
}

// Rebuilds the list the arrows walk through, in the order of the fish group's children. The index
// points at the opened fish, or stays 0 if it is not among them.
void FishInfoHandler::PopulateFishArray(const std::string& uid) {
    fishToDisplay.clear();
    currentFishIndex = 0;
    if (GameObject* container = GameManager::Existing() ? GameManager::Existing()->fishGroup.Get() : nullptr) {
        for (Transform* child : container->transform()->children()) {
            // An object marked for destruction can still be listed as a child, and a fish just
            // sold must not turn up under the arrows.
            if (child->gameObject()->IsPendingDestroy()) continue;
            if (auto* info = child->gameObject()->GetComponent<FishInfo>()) {
                if (info->UID() == uid) currentFishIndex = static_cast<int>(fishToDisplay.size());
                fishToDisplay.push_back(info->UID());
            }
        }
    }
    const bool several = fishToDisplay.size() > 1;
    if (nextFishBtn) nextFishBtn->SetInteractable(several);
    if (prevFishBtn) prevFishBtn->SetInteractable(several);
}

void FishInfoHandler::ShowFishInfo(const std::string& uid) {
    // A sale waiting for its second click belongs to the fish shown before. Resetting first keeps
    // that click from selling the new one.
    ResetSellBtn();
    UIDSelected = uid;
    GameManager* gm = GameManager::Instance();
    // If no scene object is found the data is still shown, and MoveCamera heads for
    // originalCameraPosition instead of a fish.
    selectedFish = Ref<GameObject>(gm ? gm->FindFishByUID(uid) : nullptr);
    isTransitioningCamera = true;
    UpdateFishDisplayInfo(uid);
    UpdatePriceInfo(uid);
    UpdateHearts(uid);
    SetupButtons(uid);
}

void FishInfoHandler::UpdateFishDisplayInfo(const std::string& uid) {
    const Config::OwnedFishData* fish = Record(uid);
    if (!fish) return;
    const std::string& type = fish->Type;
    if (fishImage) {
        auto sprite = SpriteAssets::Load("Art/Fish/" + type);
        fishImage->SetSprite(sprite);
        fishImage->SetNativeSize();
        const float w = sprite ? sprite->rect().width : 0;
        // Sprites wider than 16 are moved left by half of the extra width: 24 gives -4. A width of
        // 16 or less, or no sprite, gives 0.
        if (auto* r = fishImage->gameObject()->GetComponent<RectTransform>())
            r->SetAnchoredPosition({w > 16 ? (w - 16) * -0.5f : 0, 0});
    }
    Player* player = Player::Instance();
    if (textNumOwned) textNumOwned->SetText(std::to_string(player ? player->GetNumFishOfType(type) : 0));
    // Filled in without a notification, so showing a stored name does not count as the player
    // editing it.
    if (nameEditable) nameEditable->SetTextWithoutNotify(fish->Name);
    const bool rare = IsRare(type);
    // An ordinary type is made of words: species, colour, markings. Its row is found by the first
    // word, while a rare type is itself the key and shows "N/A" for the other two.
    const Config::FishAttributes* row = Row(rare ? type : Utility::GetWordFromString(type, 0));
    if (speciesTxt) speciesTxt->SetText(row ? row->displayName : type);
    if (markingsTxt) markingsTxt->SetText(rare ? "N/A" : Utility::FormatMarkings(Utility::GetWordFromString(type, 2)));
    if (colorTxt) colorTxt->SetText(rare ? "N/A" : Utility::GetWordFromString(type, 1));
    if (infoPaneImage)
        infoPaneImage->SetSprite(SpriteAssets::Load(rare ? "Art/UI/Sliced/PanelGold" : "Art/UI/Sliced/PanelBlue"));
    DateTime created;
    std::string age = "Unknown";
    // The test for an empty date comes first, so just non-empty text reaches the parser. Either
    // failure leaves the age at "Unknown" and the rest of the panel filled.
    if (fish->CreationDate.empty() || !Utility::TryParseAnyDate(fish->CreationDate, created)) {
        Log::Warning("Invalid or missing CreationDate: '" + fish->CreationDate + "' for fish " + uid);
    } else {
        // Both times are taken in UTC, so the player's time zone does not shift the age. The
        // fraction is cut off: 2.9 days reads "2 days".
        const double days = (DateTime::UtcNow() - created.ToUniversalTime()).TotalDays();
        age = std::to_string(static_cast<long long>(std::trunc(days))) + " days";
    }
    if (textAge) textAge->SetText(age);
}

int FishInfoHandler::BasePrice(const std::string& type) {
    const std::string word0 = Utility::GetWordFromString(type, 0);
    // A type whose first word is "unique" is looked up whole, another one by that word alone. A
    // missing row makes the price 0.
    const Config::FishAttributes* row = Row(Lower(word0) == "unique" ? type : word0);
    return row ? row->basePrice : 0;
}

void FishInfoHandler::UpdatePriceInfo(const std::string& uid) {
    const Config::OwnedFishData* fish = Record(uid);
    if (!fish) return;
    const int base = BasePrice(fish->Type);
    TankManager* tanks = TankManager::Existing();
    const int hearts = tanks ? tanks->GetFishWellbeing(uid).WholeHearts : 0;
    const Ref<Text>* rows[] = {&txtPrice1, &txtPrice2, &txtPrice3};
    // The rows list the prices for one, two and three hearts. With base 100 they read 200, 300 and
    // 400, and at one whole heart the first is solid while the others fade to 0.3.
    for (int i = 0; i < 3; ++i) {
        Text* row = rows[i]->Get();
        if (!row) continue;
        row->SetText(Utility::FormatPriceNumber(base * (i + 2)));
        Color c = row->color();
        c.a = hearts < i + 1 ? 0.3f : 1.0f;
        row->SetColor(c);
    }
    // No hearts pays the base price and each whole heart adds it once more: base 100 with two
    // hearts gives 300. SellBtnClicked pays this stored value, so it must be set for the fish on
    // show before a sale.
    adjustedPrice = base * (hearts + 1);
    if (textPrice) textPrice->SetText(Utility::FormatPriceNumber(adjustedPrice));
}

void FishInfoHandler::UpdateHearts(const std::string& uid) {
    TankManager* tanks = TankManager::Existing();
    if (!tanks) return;
    const Config::WellbeingStatus w = tanks->GetFishWellbeing(uid);
    if (hungerHeart) hungerHeart->SetFillAmount(w.HungerHearts);
    if (playHeart) playHeart->SetFillAmount(w.PlayHearts);
    if (decHeart) decHeart->SetFillAmount(w.DecorHearts);
    // Maps a count of 0 to 10 onto a fill of 0.1 to 0.9, so 5 gives 0.5. The cast keeps the
    // division from dropping the fraction.
    if (decHeart2) decHeart2->SetFillAmount(static_cast<float>(tanks->GetTankDecCount(true)) / 10.0f * 0.8f + 0.1f);
}

void FishInfoHandler::NextFish() {
    if (fishToDisplay.empty()) return;
    // The remainder wraps the end round to the start: with three fish, index 2 goes to 0. The
    // empty list was turned away above, as a remainder by zero is undefined.
    currentFishIndex = (currentFishIndex + 1) % static_cast<int>(fishToDisplay.size());
    isTransitioningCamera = true;
    const std::string uid = fishToDisplay[static_cast<size_t>(currentFishIndex)];
    ShowFishInfo(uid);
    if (const Config::OwnedFishData* fish = Record(uid)) Utility::PlayFishSound(fish->Type);
}

void FishInfoHandler::PrevFish() {
    if (fishToDisplay.empty()) return;
    const int n = static_cast<int>(fishToDisplay.size());
    // Adding n first keeps the value from going negative, since % in C++ keeps the sign. With
    // three fish, index 0 becomes 2 instead of -1.
    currentFishIndex = (currentFishIndex - 1 + n) % n;
    isTransitioningCamera = true;
    const std::string uid = fishToDisplay[static_cast<size_t>(currentFishIndex)];
    ShowFishInfo(uid);
    if (const Config::OwnedFishData* fish = Record(uid)) Utility::PlayFishSound(fish->Type);
}

// Left and bottom edges count as inside, right and top ones as outside, so a point on a shared
// edge belongs to one rectangle. Hidden rectangles are passed over, and with none listed each
// press is outside.
bool FishInfoHandler::PointerInsidePanel(Vector2 screen) const {
    for (const auto& r : rectTransformList) {
        if (!r || !r->gameObject()->activeInHierarchy()) continue;
        const Rect w = r->worldRect();
        if (screen.x >= w.x && screen.x < w.x + w.width && screen.y >= w.y && screen.y < w.y + w.height) return true;
    }
    return false;
}

float FishInfoHandler::HorizontalOffset() const {
    if (!infoPaneRect) return 0;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (sw <= 0 || sh <= 0) return 0;
    const auto corners = infoPaneRect->GetWorldCorners();
    const float w = corners[2].x - corners[1].x;
    // Half the pane's width in world units. At zoomed-in size 3 on a 1600 by 800 screen, a 400
    // pixel pane gives 2 * 3 * 2 * 0.25 * 0.5 = 1.5. Moving the camera right by that much centres
    // the fish in the part left free. The final zoom is used, so the offset does not drift while
    // zooming.
    return 2 * zoomedInSize * (sw / sh) * (w / sw) * 0.5f;
}

float FishInfoHandler::ShapePane() {
    RectTransform* pane = infoPaneRect.Get();
    auto* parent = pane && pane->transform()->parent()
                       ? pane->transform()->parent()->gameObject()->GetComponent<RectTransform>()
                       : nullptr;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // Without a pane, a parent rectangle or a screen size nothing is reshaped, and 1 leaves the
    // caller's slide offsets unscaled.
    if (!pane || !parent || sw <= 0 || sh <= 0) return 1;
    // On a wide view the pane stands the whole height, hiding what the camera shows past the tank's
    // right edge beside a fish there; on a tall one it keeps its height, larger, so its words read.
    const float aspect = sw / sh;
    // Grows the pane on narrow views: an aspect of 0.6 gives 1.25, 0.5 gives 1.5 cut to 1.4, and
    // 0.8 stays at 1.
    const float s = aspect >= 1 ? 1.0f : std::clamp(0.75f / aspect, 1.0f, 1.4f);
    pane->SetSizeDelta({kPaneSize.x, aspect >= 1 ? std::max(kPaneSize.y, parent->rect().height) : kPaneSize.y});
    pane->transform()->SetLocalScale(Vector3(s, s, 1));
    return s;
}

// Width in pixels of the pane's visible part. On a 1000 pixel screen a pane from 800 to 1200
// covers 200; one that starts at 1000 or beyond covers 0.
float FishInfoHandler::PaneCover() const {
    if (!infoPaneRect || !infoPaneRect->gameObject()->activeInHierarchy()) return 0;
    const float sw = static_cast<float>(Screen::width());
    const auto corners = infoPaneRect->GetWorldCorners();
    // Only what is on screen of it: it slides in from the right edge.
    return std::clamp(std::min(corners[2].x, sw) - corners[1].x, 0.0f, sw);
}

Vector3 FishInfoHandler::ClampToBackground(Vector3 cameraPos, float orthoSize) const {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (sw <= 0 || sh <= 0) return cameraPos;
    // The tank's nominal size serves as the limit until a background sprite is found, whose real
    // bounds then replace it.
    Vector2 lo(-TankView::HalfWidth(), -TankView::HalfHeight()), hi(TankView::HalfWidth(), TankView::HalfHeight());
    if (TankManager* tanks = TankManager::Existing(); tanks && tanks->background)
        if (auto* r = tanks->background->GetComponent<SpriteRenderer>(); r && r->sprite()) {
            const Bounds b = r->bounds();
            lo = {b.min().x, b.min().y};
            hi = {b.max().x, b.max().y};
        }
    // The orthographic size is half the view's height, and the aspect turns it into half the
    // width. The pane's share is converted in the same way: 250 of 1000 pixels at a half width of
    // 4 moves the right limit out by 2.
    const float halfH = orthoSize, halfW = orthoSize * sw / sh;
    // While the pane is up, the strip of the view it covers may lie past the background's right
    // edge: nobody sees it, and a fish near that edge can then be seen beside the pane.
    hi.x += PaneCover() / sw * 2 * halfW;
    auto clamp = [](float v, float half, float a, float b) {
        // A background from -5 to 5 with a half view of 3 lets the camera centre go from -2 to 2.
        // With a half view of 6 there is no such range, and std::clamp is undefined when its
        // limits cross, so the middle is used.
        return b - a < 2 * half ? (a + b) * 0.5f : std::clamp(v, a + half, b - half);
    };
    return {clamp(cameraPos.x, halfW, lo.x, hi.x), clamp(cameraPos.y, halfH, lo.y, hi.y), cameraPos.z};
}

// Needs a main camera, which Update checks before calling. It follows a selected fish, else
// finishes a return trip, else leaves the camera alone.
void FishInfoHandler::MoveCamera() {
    Camera* cam = Camera::main();
    Transform* t = cam->transform();
    const Vector3 pos = t->position();
    const float dt = Time::deltaTime();
    if (selectedFish) {
        const Vector3 fish = selectedFish->transform()->position();
        // Near the tank's edges the fish leaves the middle of the free view rather than the
        // view showing past the background.
        const Vector3 target = ClampToBackground(Vector3(fish.x + HorizontalOffset(), fish.y, pos.z), currentOrthoSize);
        // Full speed while travelling to a fish, half once it has arrived, so later swimming is
        // followed more gently.
        const float speed = isTransitioningCamera ? cameraMoveSpeed : cameraMoveSpeed * 0.5f;
        // The factor is held to 1, so after a long frame the camera lands on the target instead of
        // shooting past it.
        t->SetPosition(Vector3::Lerp(pos, target, Mathf::Clamp01(speed * dt)));
        if (isTransitioningCamera && Vector3::Distance(t->position(), target) < 0.01f) isTransitioningCamera = false;
    } else if (isTransitioningCamera) {
        // With no fish selected this leads to the point stored by CloseFishInfo, and the flag
        // drops once the camera is within 0.01 of it.
        t->SetPosition(Vector3::Lerp(pos, originalCameraPosition, Mathf::Clamp01(dt * cameraMoveSpeed)));
        if (Vector3::Distance(t->position(), originalCameraPosition) < 0.01f) isTransitioningCamera = false;
    }
}

void FishInfoHandler::Update() {
    Camera* cam = Camera::main();
    if (!cam || !infoPaneRect) return;
    if (infoPaneOpen && !messageWindowOpen && !hintPanelOpen) {
        // While an error message is up this return also skips the camera work below, so pan and
        // zoom wait until it is gone.
        if (UIFunctions* ui = UIFunctions::Instance();
            ui && ui->errorMessages && ui->errorMessages->transform()->childCount() > 0)
            return;
        const Vector3 m = Input::mousePosition();
        // A detail window opened from the panel takes its own taps.
        FishInfoWindowManager* details = FishInfoWindowManager::Instance();
        const bool detailsOpen = details && details->IsAnyWindowOpen();
        // Reacts to the press, while a tap on a fish opens the panel on release. The close time
        // set here is what keeps a quick tap on another fish from opening the panel again straight
        // away.
        if (!detailsOpen && Input::GetMouseButtonDown(0) && !PointerInsidePanel({m.x, m.y})) {
            CloseFishInfo(true);
            FishFoodBehaviour::TeachFeeding();
        }
    }
    // Worked out before MoveCamera, which may clear the transition flag, so the last frame of a
    // trip is still clamped below. When nothing drives the camera it is left where other code puts
    // it.
    const bool driving = selectedFish || isTransitioningCamera || std::fabs(currentOrthoSize - targetOrthoSize) > 0.01f;
    MoveCamera();
    if (std::fabs(currentOrthoSize - targetOrthoSize) > 0.01f) {
        currentOrthoSize = Mathf::Lerp(currentOrthoSize, targetOrthoSize, Mathf::Clamp01(Time::deltaTime() * zoomSpeed));
        cam->SetOrthographicSize(currentOrthoSize);
    }
    // MoveCamera clamped with the size before this frame's zoom step. A larger size shows more, so
    // the position is checked again with the new one.
    if (driving) cam->transform()->SetPosition(ClampToBackground(cam->transform()->position(), currentOrthoSize));
}

void FishInfoHandler::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam || PaneCover() <= 0) return;
    // The pane's cover changes as it slides, and the range allowed to the camera with it. Clamping
    // again after the updates keeps the view in step until the pane has left the screen.
    cam->transform()->SetPosition(ClampToBackground(cam->transform()->position(), currentOrthoSize));
}

void FishInfoHandler::CloseFishInfo(bool playSFX) {
    if (auto* completion = CompletionWindowBehaviour::Instance()) completion->ToggleCompletionBtn(true);
    // Nothing on the pane acts again while it slides away.
    sellButtonClicked = false;
    if (sellBtn) sellBtn->SetInteractable(false);
    if (nameEditable) nameEditable->SetInteractable(false);
    Slide(false);
    isTransitioningCamera = true;
    // The way back leads to the middle of the tank at the camera's own depth, not to where it
    // stood when the panel opened.
    if (Camera* cam = Camera::main()) originalCameraPosition = Vector3(0, 0, cam->transform()->position().z);
    infoPaneOpen = false;
    // Starts the cooldown that both CanOpen and the tap on a fish measure against.
    lastCloseTime = Time::time();
    targetOrthoSize = zoomedOutSize;
    // Letting go of the fish sends MoveCamera down its return branch; otherwise it would go on
    // following.
    selectedFish = {};
    if (UIFunctions* ui = UIFunctions::Instance()) ui->ToggleUI(true);
    ShowPage(1);
    if (playSFX) UISoundManager::Play("click2");
}

void FishInfoHandler::ResetSellBtn() {
    sellButtonClicked = false;
    // An empty Ref stands in for a missing part, and the SetActive helper passes over it.
    SetActive(coinImg ? Ref<GameObject>(coinImg->gameObject()) : Ref<GameObject>(), true);
    SetActive(textPrice ? Ref<GameObject>(textPrice->gameObject()) : Ref<GameObject>(), true);
    SetActive(ConfirmText, false);
}

void FishInfoHandler::SellBtnClicked() {
    // The pane can still be seen while it slides away, so a late click must not start or complete
    // a sale.
    if (!infoPaneOpen) return;
    Player* player = Player::Instance();
    if (!player || !player->OwnedFish.contains(UIDSelected)) return;
    if (IsBreeding(UIDSelected)) {
        ShowMessage(kSellBreeding);
        return;
    }
    // The first click just swaps the price for the confirm text. The sale takes a second click on
    // the same fish, since ShowFishInfo and CloseFishInfo both clear this flag.
    if (!sellButtonClicked) {
        sellButtonClicked = true;
        SetActive(coinImg ? Ref<GameObject>(coinImg->gameObject()) : Ref<GameObject>(), false);
        SetActive(textPrice ? Ref<GameObject>(textPrice->gameObject()) : Ref<GameObject>(), false);
        SetActive(ConfirmText, true);
        UISoundManager::Play("click1");
        // A fish with fewer than two hearts sells for less: said while the sale can still be let go.
        const std::string& type = player->OwnedFish.find(UIDSelected)->second.Type;
        // Three times the base is the price at two hearts. With base 100, a fish at one heart
        // brings 200, which is below 300, so the hint may appear; at two hearts it does not.
        if (adjustedPrice < BasePrice(type) * 3 && player->IsFirstTime("FirstTimeSellFishBadPrice"))
            if (HintManager* hints = HintManager::Instance()) {
                // Its OK is a tap outside the panel, which must not close the panel.
                Ref<FishInfoHandler> self(this);
                hintPanelOpen = hints->ShowHint("FirstTimeSellFishBadPrice", [self] {
                    if (self) self->hintPanelOpen = false;
                    UISoundManager::Play("click1");
                });
            }
        return;
    }
    sellButtonClicked = false;
    GameManager* gm = GameManager::Instance();
    GameObject* fishObject = gm ? gm->FindFishByUID(UIDSelected) : nullptr;
    // From here Record finds nothing for this fish, so neither the map entry nor a reference into
    // it may be used below.
    player->OwnedFish.erase(UIDSelected);
    player->AddMoney(adjustedPrice);
    if (fishObject) engine::Destroy(fishObject);
    CloseFishInfo(true);
    // Checked last, when the fish is gone and the money is in, so the clues see the state after
    // the sale.
    if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
}

void FishInfoHandler::NameEdit() {
    if (!nameEditable) return;
    Config::OwnedFishData* fish = Record(UIDSelected);
    if (!fish) return;
    // Writes straight into the player's record. Text made of nothing but spaces becomes an empty
    // name.
    fish->Name = TidyName(nameEditable->text(), kNameLimit);
    // Puts the tidied name back in the field without a notification, so the correction does not
    // set off another edit.
    nameEditable->SetTextWithoutNotify(fish->Name);
    if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
}

void FishInfoHandler::TogglePage() {
    ShowPage(currentInfoPageIdx == 1 ? 2 : 1);
    UISoundManager::Play("click1");
}

void FishInfoHandler::ShowPage(int page) {
    // Any number other than 1 becomes 2, so exactly one page is on show and the label reads "1/2"
    // or "2/2".
    currentInfoPageIdx = page == 1 ? 1 : 2;
    SetActive(page1, currentInfoPageIdx == 1);
    SetActive(page2, currentInfoPageIdx == 2);
    if (pageNumberTxt) pageNumberTxt->SetText(std::to_string(currentInfoPageIdx) + "/2");
}

void FishInfoHandler::ShowMessage(const std::string& message) {
    UIFunctions* ui = UIFunctions::Instance();
    GameObject* parent = ui ? ui->errorMessages.Get() : nullptr;
    // The prefab is looked for before it is instantiated. Without it, or without a parent, the
    // text goes to the log and no flag is set that would block input.
    GameObject* window = parent && Templates::Exists("Prefabs/MessageWindow")
                             ? Instantiate("Prefabs/MessageWindow", parent->transform())
                             : nullptr;
    if (!window) {
        Log::Warning("No message window for: " + message);
        return;
    }
    if (auto* rt = window->GetComponent<RectTransform>()) {
        // Anchors at opposite corners with zero offsets stretch the window over its whole parent.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    if (auto* text = window->GetComponentInChildren<Text>(true)) text->SetText(message);
    UISoundManager::Play("error");
    if (auto* button = window->GetComponentInChildren<Button>(true)) {
        Ref<GameObject> ref(window);
        Ref<FishInfoHandler> self(this);
        // Both Refs are held by value because the click comes long after this method has returned,
        // when the panel may be gone.
        button->onClick.AddListener([ref, self] {
            if (self) self->messageWindowOpen = false;
            UISoundManager::Play("click1");
            engine::Destroy(ref.Get());
        });
    }
    // Set just when a window really exists. Until its button clears it, Update ignores presses
    // outside the panel.
    messageWindowOpen = true;
}

const Config::OwnedFishData* FishInfoHandler::GetFishData(const std::string& uid) const { return Record(uid); }

bool FishInfoHandler::IsBreeding(const std::string& uid) const {
    Player* player = Player::Instance();
    // Looks at the pair kept for the current tank alone. No player or no pair means not breeding.
    const Config::BreedingData* pair = player ? player->BreedingData.get(CurrentTank()) : nullptr;
    return pair && (pair->Fish1UID == uid || pair->Fish2UID == uid);
}

bool FishInfoHandler::HasBreedingPartner(const std::string& uid) const {
    const Config::OwnedFishData* fish = Record(uid);
    TankManager* tanks = TankManager::Existing();
    if (!fish || !tanks) return false;
    const std::string species = Utility::GetFishType(fish->Type);
    for (const auto& [other, data] : tanks->GetFishInTank())
        if (other != uid && Utility::GetFishType(data.Type) == species) return true;
    return false;
}

void FishInfoHandler::SetupButtons(const std::string& uid) {
    Ref<FishInfoHandler> self(this);
    // The uid is copied into each action, so a click acts on the fish these buttons were set up
    // for, and showing another fish replaces them all.
    Bind(miniGameBtn, [self, uid] {
        if (self) self->GoToMiniGameWithFish(uid);
    });
    Bind(moveBtn, [self, uid] {
        if (self) self->MoveFishToTank(uid);
    });
    Bind(breedBtn, [self, uid] {
        if (self) self->ClickedBreedBtn(uid);
    });
    Bind(giftBtn, [self, uid] {
        if (self) self->OnGiftFishClicked(uid);
    });
    if (sellBtn)
        if (auto* image = sellBtn->gameObject()->GetComponent<Image>()) image->SetSprite(SpriteAssets::Load("Art/UI/BtnsArrows/BtnRed"));
    UpdateButtonStates(uid);
}

void FishInfoHandler::UpdateButtonStates(const std::string& uid) {
    const bool breeding = IsBreeding(uid);
    BreedingManager* bm = BreedingManager::Instance();
    // Passing no uid asks about the tank as a whole, since one active pair rules out breeding for
    // its other fish too.
    const bool active = bm && bm->IsBreedingActive(CurrentTank(), std::nullopt);
    const bool partner = HasBreedingPartner(uid);
    const Config::OwnedFishData* fish = Record(uid);
    const bool rare = fish && IsRare(fish->Type);
    Player* player = Player::Instance();
    const size_t tanks = player ? player->OwnedTanks.size() : 0;
    auto alpha = [](bool dimmed) { return dimmed ? kDimmedAlpha : 1.0f; };
    // Moving needs a second tank to go to, the same limit MoveFishToTank applies on a click.
    Dim(moveBtn.Get(), moveIcon.Get(), alpha(tanks < 2 || breeding), false);
    // The price and coin lie on this button, so the graphics below it are dimmed along with it.
    Dim(sellBtn.Get(), nullptr, alpha(breeding), true);
    // Full strength needs a partner, no active breeding and a type that is not rare, the same
    // three tests ClickedBreedBtn makes.
    Dim(breedBtn.Get(), breedIcon.Get(), alpha(!(partner && !active && !rare)), false);
    Dim(miniGameBtn.Get(), miniGameIcon.Get(), alpha(breeding), false);
    Dim(giftBtn.Get(), giftIcon.Get(), alpha(breeding), false);
}

void FishInfoHandler::GoToMiniGameWithFish(const std::string& uid) {
    // The second flag covers the half second between the click and the scene change, so another
    // click cannot start a second switch.
    if (!infoPaneOpen || switchingToMiniGames_) return;
    BreedingManager* bm = BreedingManager::Instance();
    if (bm && bm->IsBreedingActive(CurrentTank(), uid)) {
        ShowMessage(kPlayBreeding);
        return;
    }
    Player* player = Player::Instance();
    if (!player || !Record(uid)) return;
    player->SetSelectedMiniGameFish(uid);
    // Stores 1 for a fish whose play need is already met and 0 for one that still needs play.
    PlayerPrefs::SetInt("IsFishPlayed", Utility::NeedsPlayWellbeing(uid) ? 0 : 1);
    PlayerPrefs::SetInt("LastTankNumber", CurrentTank());
    UISoundManager::Play("click1");
    UISoundManager::Play("MoveFish");
    switchingToMiniGames_ = true;
    GameManager* gm = GameManager::Instance();
    Ref<GameObject> fish(gm ? gm->FindFishByUID(uid) : nullptr);
    if (fish) {
        // Read before the shrink starts, because SwitchToMiniGames needs the full size to bring
        // the fish back.
        const Vector3 scale = fish->transform()->localScale();
        Tweens::Scale(fish->transform(), Vector3(0, 0, scale.z), 0.5f).SetEase(Ease::InBack);
        // Timed apart from the shrink, so a fish gone meanwhile still leads to the chooser.
        Ref<FishInfoHandler> self(this);
        Tweens::DelayedCall(0.5f, [self, fish, scale] {
            if (self) self->SwitchToMiniGames(fish, scale);
        });
    } else {
        // With no fish to shrink there is nothing to wait for. The scale passed is not used, as
        // the Ref is empty.
        SwitchToMiniGames({}, Vector3::One());
    }
    // This drops selectedFish, but the delayed call holds its own Ref and scale and is not
    // affected.
    CloseFishInfo(true);
}

void FishInfoHandler::SwitchToMiniGames(Ref<GameObject> fish, Vector3 scale) {
    // Cleared first, so that the play button works again if the scene turns out not to be
    // available.
    switchingToMiniGames_ = false;
    if (SceneManager::IsRegistered(kSceneMiniGameSelect)) {
        if (SceneTransitionManager* switcher = SceneTransitionManager::Instance())
            switcher->SwitchScene(kSceneMiniGameSelect, false);
        else
            SceneManager::LoadScene(kSceneMiniGameSelect);
        return;
    }
    // No chooser to go to: the fish comes back and the tank goes on.
    Log::Warning(std::string("Scene '") + kSceneMiniGameSelect + "' is not available; the fish stays in the tank");
    if (fish) {
        // The shrink lasts as long as the delay and may have a last step to go, which would fight
        // the growth back to full size.
        Tweens::Kill(fish->transform(), TweenProperty::Scale);
        Tweens::Scale(fish->transform(), scale, 0.3f).SetEase(Ease::OutBack);
    }
}

void FishInfoHandler::MoveFishToTank(const std::string& uid) {
    if (!infoPaneOpen) return;
    Player* player = Player::Instance();
    if (!player || !Record(uid)) return;
    // The button is merely dimmed in these cases, so the click arrives here and is answered with
    // the reason.
    if (player->OwnedTanks.size() < 2) {
        ShowMessage(kMoveOneTank);
        return;
    }
    if (IsBreeding(uid)) {
        ShowMessage(kMoveBreeding);
        return;
    }
    // Closed before the handover, so the tank switcher starts with the panel's state already
    // reset, and without the closing sound.
    CloseFishInfo(false);
    if (TankNavigation* nav = navigation.Get(); nav && nav->moveFishToTank)
        nav->moveFishToTank(uid);
    else
        Log::Warning("No tank switcher to move fish " + uid);
}

void FishInfoHandler::ClickedBreedBtn(const std::string& uid) {
    if (!infoPaneOpen) return;
    const Config::OwnedFishData* fish = Record(uid);
    if (!fish) return;
    BreedingManager* bm = BreedingManager::Instance();
    const bool active = bm && bm->IsBreedingActive(CurrentTank(), std::nullopt);
    const bool partner = HasBreedingPartner(uid);
    const bool rare = IsRare(fish->Type);
    UISoundManager::Play("open");
    // The first reason that holds is the one told: a rare fish hears that it is rare even when it
    // also lacks a partner.
    if (rare) {
        ShowMessage(kBreedRare);
    } else if (active) {
        ShowMessage(kBreedActive);
    } else if (!partner) {
        ShowMessage(kBreedNoPartner);
    } else {
        // The panel closes before breeding opens, so the two are not both active at once.
        CloseFishInfo(true);
        if (bm) bm->OpenBreeding(uid);
    }
}

void FishInfoHandler::OnGiftFishClicked(const std::string& uid) {
    if (!infoPaneOpen || !Record(uid)) return;
    PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
    // Gifting needs a signed-in account. The refusal leaves the panel open, and so does the one
    // for a breeding fish below.
    if (!auth || !auth->IsFullyAuthenticated()) {
        if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowMessage(kGiftLogin, true, 5);
        return;
    }
    if (IsBreeding(uid)) {
        ShowMessage(kGiftBreeding);
        return;
    }
    if (TankNavigation* nav = navigation.Get(); nav && nav->openGiftMode)
        nav->openGiftMode(uid);
    else
        Log::Warning("No friends panel to gift fish " + uid);
    // Reached with or without a friends panel to take the gift, so the fish panel closes in both
    // cases.
    CloseFishInfo(true);
}

void FishInfoHandler::OpenFishDetails() {
    const Config::OwnedFishData* fish = Record(UIDSelected);
    FishInfoWindowManager* windows = FishInfoWindowManager::Instance();
    if (!fish || !windows) return;
    // Passes the type rather than the uid, so the window is about the kind of fish. While it is
    // open, Update leaves presses outside the panel to it.
    windows->ShowFishCollectionInfo(fish->Type);
}
