#include "game/Fish/FishInfoHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/Data/Config.h"
#include "game/Core/GameManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Core/Save/Player.h"
#include "game/Fish/FishInfo.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/Food/FishFoodBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<FishInfoHandler> FishInfoHandler::instance_;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsRare(const std::string& type) { return Lower(type).find("unique") != std::string::npos; }

const Config::FishAttributes* Row(const std::string& key) {
    const auto& dict = Config::FishAttributesDict();
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

Config::OwnedFishData* Record(const std::string& uid) {
    Player* player = Player::Instance();
    if (!player) return nullptr;
    auto it = player->OwnedFish.find(uid);
    return it == player->OwnedFish.end() ? nullptr : &it->second;
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Spaces and control characters cut from both ends; at most `limit` code points kept.
std::string TidyName(const std::string& typed, int limit) {
    auto isSpace = [](unsigned char c) { return c <= 0x20 || c == 0x7f; };
    size_t b = 0, e = typed.size();
    while (b < e && isSpace(static_cast<unsigned char>(typed[b]))) ++b;
    while (e > b && isSpace(static_cast<unsigned char>(typed[e - 1]))) --e;
    std::string out;
    int points = 0;
    for (size_t i = b; i < e; ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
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
    if (!ClaimSingleton(instance_, this)) return;
    FishInfo::PanelHooks& hooks = FishInfo::panel();
    Ref<FishInfoHandler> self(this);
    hooks.infoPaneOpen = [self] { return self && self->infoPaneOpen; };
    hooks.lastCloseTime = [self] { return self ? self->lastCloseTime : -1e9f; };
    hooks.openFishInfo = [self](const std::string& uid) {
        if (self) self->OpenFishInfo(uid);
    };
}

void FishInfoHandler::Start() {
    infoPaneOpen = false;
    hintPanelOpen = false;
    zoomedOutSize = currentOrthoSize = targetOrthoSize = Utility::GetCameraOrthoSize();
    ResetSellBtn();
    if (Camera* cam = Camera::main()) originalCameraPosition = cam->transform()->position();
}

void FishInfoHandler::OnDestroy() {
    if (instance_.Get() == this) {
        instance_ = {};
        FishInfo::panel() = {};
    }
    rectTransformList.clear();
}

bool FishInfoHandler::CanOpen() const { return !infoPaneOpen && Time::time() - lastCloseTime > CLOSE_COOLDOWN; }

void FishInfoHandler::Slide(bool open) {
    const float d = infoPaneAnimDuration;
    auto slide = [d](const Ref<RectTransform>& r, float from, float to, bool snap) {
        if (!r) return Tween();
        Tweens::Kill(r.Get(), TweenProperty::AnchoredPosition);
        if (snap) r->SetAnchoredPosition({from, r->anchoredPosition().y});
        return Tweens::AnchorPosX(r.Get(), to, d).SetEase(Ease::OutQuad);
    };
    if (open) {
        slide(infoPaneRect, INFO_PANE_CLOSED_X, INFO_PANE_OPEN_X, true);
        slide(sellBtnRect, SELL_BTN_CLOSED_X, SELL_BTN_OPEN_X, true);
        slide(priceBreakdownRect, PRICE_BREAKDOWN_CLOSED_X, PRICE_BREAKDOWN_OPEN_X, true);
        return;
    }
    Ref<GameObject> window = mainWindow;
    Ref<FishInfoHandler> self(this);
    Tween pane = slide(infoPaneRect, 0, INFO_PANE_CLOSED_X, false);
    slide(sellBtnRect, 0, SELL_BTN_CLOSED_X, false);
    slide(priceBreakdownRect, 0, PRICE_BREAKDOWN_CLOSED_X, false);
    auto hide = [window, self] {
        // A panel opened again during the slide stays up.
        if (window && !(self && self->infoPaneOpen)) window->SetActive(false);
    };
    if (pane.IsValid())
        pane.OnComplete(hide);
    else
        hide();
}

void FishInfoHandler::OpenFishInfo(const std::string& uid) {
    if (!Record(uid)) return;
    if (auto* completion = CompletionWindowBehaviour::Instance()) completion->ToggleCompletionBtn(false);
    SetActive(mainWindow, true);
    infoPaneOpen = true;
    if (sellBtn) sellBtn->SetInteractable(true);
    if (nameEditable) nameEditable->SetInteractable(true);
    Slide(true);
    PopulateFishArray(uid);
    targetOrthoSize = zoomedInSize;
    if (Camera* cam = Camera::main()) originalCameraPosition = cam->transform()->position();
    if (UIFunctions* ui = UIFunctions::Instance.Get()) ui->ToggleUI(false);
    ShowFishInfo(uid);
    isTransitioningCamera = true;
}

void FishInfoHandler::PopulateFishArray(const std::string& uid) {
    fishToDisplay.clear();
    currentFishIndex = 0;
    if (GameObject* container = GameObject::Find("Fish")) {
        for (Transform* child : container->transform()->children()) {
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
    ResetSellBtn();
    UIDSelected = uid;
    GameManager* gm = GameManager::Instance();
    selectedFish = Ref<GameObject>(gm ? gm->FindFishByUID(uid) : nullptr);
    isTransitioningCamera = true;
    UpdateFishDisplayInfo(uid);
    UpdatePriceInfo(uid);
    UpdateHearts(uid);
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
        if (auto* r = fishImage->gameObject()->GetComponent<RectTransform>())
            r->SetAnchoredPosition({w > 16 ? (w - 16) * -0.5f : 0, 0});
    }
    Player* player = Player::Instance();
    if (textNumOwned) textNumOwned->SetText(std::to_string(player ? player->GetNumFishOfType(type) : 0));
    if (nameEditable) nameEditable->SetTextWithoutNotify(fish->Name);
    const bool rare = IsRare(type);
    const Config::FishAttributes* row = Row(rare ? type : Utility::GetWordFromString(type, 0));
    if (speciesTxt) speciesTxt->SetText(row ? row->displayName : type);
    if (markingsTxt) markingsTxt->SetText(rare ? "N/A" : Utility::FormatMarkings(Utility::GetWordFromString(type, 2)));
    if (colorTxt) colorTxt->SetText(rare ? "N/A" : Utility::GetWordFromString(type, 1));
    if (infoPaneImage)
        infoPaneImage->SetSprite(SpriteAssets::Load(rare ? "Art/UI/Sliced/PanelGold" : "Art/UI/Sliced/PanelBlue"));
    DateTime created;
    std::string age = "Unknown";
    if (fish->CreationDate.empty() || !Utility::TryParseAnyDate(fish->CreationDate, created)) {
        Log::Warning("Invalid or missing CreationDate: '" + fish->CreationDate + "' for fish " + uid);
    } else {
        const double days = (DateTime::UtcNow() - created.ToUniversalTime()).TotalDays();
        age = std::to_string(static_cast<long long>(std::trunc(days))) + " days";
    }
    if (textAge) textAge->SetText(age);
}

int FishInfoHandler::BasePrice(const std::string& type) {
    const std::string word0 = Utility::GetWordFromString(type, 0);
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
    for (int i = 0; i < 3; ++i) {
        Text* row = rows[i]->Get();
        if (!row) continue;
        row->SetText(Utility::FormatPriceNumber(base * (i + 2)));
        Color c = row->color();
        c.a = hearts < i + 1 ? 0.3f : 1.0f;
        row->SetColor(c);
    }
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
    if (decHeart2) decHeart2->SetFillAmount(static_cast<float>(tanks->GetTankDecCount(true)) / 10.0f * 0.8f + 0.1f);
}

void FishInfoHandler::NextFish() {
    if (fishToDisplay.empty()) return;
    currentFishIndex = (currentFishIndex + 1) % static_cast<int>(fishToDisplay.size());
    isTransitioningCamera = true;
    const std::string uid = fishToDisplay[static_cast<size_t>(currentFishIndex)];
    ShowFishInfo(uid);
    if (const Config::OwnedFishData* fish = Record(uid)) Utility::PlayFishSound(fish->Type);
}

void FishInfoHandler::PrevFish() {
    if (fishToDisplay.empty()) return;
    const int n = static_cast<int>(fishToDisplay.size());
    currentFishIndex = (currentFishIndex - 1 + n) % n;
    isTransitioningCamera = true;
    const std::string uid = fishToDisplay[static_cast<size_t>(currentFishIndex)];
    ShowFishInfo(uid);
    if (const Config::OwnedFishData* fish = Record(uid)) Utility::PlayFishSound(fish->Type);
}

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
    return 2 * zoomedInSize * (sw / sh) * (w / sw) * 0.5f;
}

void FishInfoHandler::MoveCamera() {
    Camera* cam = Camera::main();
    Transform* t = cam->transform();
    const Vector3 pos = t->position();
    const float dt = Time::deltaTime();
    if (selectedFish) {
        const Vector3 fish = selectedFish->transform()->position();
        const Vector3 target(fish.x + HorizontalOffset(), fish.y, pos.z);
        const float speed = isTransitioningCamera ? cameraMoveSpeed : cameraMoveSpeed * 0.5f;
        t->SetPosition(Vector3::Lerp(pos, target, Mathf::Clamp01(speed * dt)));
        if (isTransitioningCamera && Vector3::Distance(t->position(), target) < 0.01f) isTransitioningCamera = false;
    } else if (isTransitioningCamera) {
        t->SetPosition(Vector3::Lerp(pos, originalCameraPosition, Mathf::Clamp01(dt * cameraMoveSpeed)));
        if (Vector3::Distance(t->position(), originalCameraPosition) < 0.01f) isTransitioningCamera = false;
    }
}

void FishInfoHandler::Update() {
    Camera* cam = Camera::main();
    if (!cam || !infoPaneRect) return;
    if (infoPaneOpen && !messageWindowOpen && !hintPanelOpen) {
        if (GameObject* errors = GameObject::Find("ErrorMessages"); errors && errors->transform()->childCount() > 0)
            return;
        const Vector3 m = Input::mousePosition();
        if (Input::GetMouseButtonDown(0) && !PointerInsidePanel({m.x, m.y})) {
            CloseFishInfo(true);
            if (Player* player = Player::Instance(); player && player->IsFirstTime("FirstTimeFeeding1")) {
                // The lesson's free feeding drops when the player closes it, then the next lesson.
                if (HintManager* hints = HintManager::Instance.Get())
                    hints->ShowHint("FirstTimeFeeding1", [] {
                        if (FishFoodBehaviour* food = FishFoodBehaviour::Instance.Get()) food->SpawnFishFood(true);
                        Player* p = Player::Instance();
                        HintManager* h = HintManager::Instance.Get();
                        if (p && h && p->IsFirstTime("FirstTimeExplore"))
                            h->ShowHint("FirstTimeExplore", [] { UISoundManager::Play("click1"); });
                    });
            }
        }
    }
    MoveCamera();
    if (std::fabs(currentOrthoSize - targetOrthoSize) > 0.01f) {
        currentOrthoSize = Mathf::Lerp(currentOrthoSize, targetOrthoSize, Mathf::Clamp01(Time::deltaTime() * zoomSpeed));
        cam->SetOrthographicSize(currentOrthoSize);
    }
}

void FishInfoHandler::CloseFishInfo(bool playSFX) {
    if (auto* completion = CompletionWindowBehaviour::Instance()) completion->ToggleCompletionBtn(true);
    // Nothing on the pane acts again while it slides away.
    sellButtonClicked = false;
    if (sellBtn) sellBtn->SetInteractable(false);
    if (nameEditable) nameEditable->SetInteractable(false);
    Slide(false);
    isTransitioningCamera = true;
    if (Camera* cam = Camera::main()) originalCameraPosition = Vector3(0, 0, cam->transform()->position().z);
    infoPaneOpen = false;
    lastCloseTime = Time::time();
    targetOrthoSize = zoomedOutSize;
    selectedFish = {};
    if (UIFunctions* ui = UIFunctions::Instance.Get()) ui->ToggleUI(true);
    if (playSFX) UISoundManager::Play("click2");
}

void FishInfoHandler::ResetSellBtn() {
    sellButtonClicked = false;
    SetActive(coinImg ? Ref<GameObject>(coinImg->gameObject()) : Ref<GameObject>(), true);
    SetActive(textPrice ? Ref<GameObject>(textPrice->gameObject()) : Ref<GameObject>(), true);
    SetActive(ConfirmText, false);
}

void FishInfoHandler::SellBtnClicked() {
    if (!infoPaneOpen) return;
    Player* player = Player::Instance();
    if (!player || !player->OwnedFish.contains(UIDSelected)) return;
    if (!sellButtonClicked) {
        sellButtonClicked = true;
        SetActive(coinImg ? Ref<GameObject>(coinImg->gameObject()) : Ref<GameObject>(), false);
        SetActive(textPrice ? Ref<GameObject>(textPrice->gameObject()) : Ref<GameObject>(), false);
        SetActive(ConfirmText, true);
        UISoundManager::Play("click1");
        return;
    }
    sellButtonClicked = false;
    GameManager* gm = GameManager::Instance();
    GameObject* fishObject = gm ? gm->FindFishByUID(UIDSelected) : nullptr;
    const std::string type = player->OwnedFish.find(UIDSelected)->second.Type;
    player->OwnedFish.erase(UIDSelected);
    const int base = BasePrice(type);
    if (adjustedPrice < base * 3 && player->IsFirstTime("FirstTimeSellFishBadPrice")) {
        if (HintManager* hints = HintManager::Instance.Get())
            hints->ShowHint("FirstTimeSellFishBadPrice", [] { UISoundManager::Play("click1"); });
    }
    player->AddMoney(adjustedPrice);
    if (fishObject) engine::Destroy(fishObject);
    CloseFishInfo(true);
    if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
}

void FishInfoHandler::NameEdit() {
    if (!nameEditable) return;
    Config::OwnedFishData* fish = Record(UIDSelected);
    if (!fish) return;
    fish->Name = TidyName(nameEditable->text(), kNameLimit);
    nameEditable->SetTextWithoutNotify(fish->Name);
    if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
}
