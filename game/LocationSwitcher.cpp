/*
 * Runs the location screen around one index into the names copied from the config table.
 * ShowLocation moves that index and redraws picture, title, extra layers and the buy or select
 * button; the step methods call it and then UpdateNavigation, which sets what the arrows allow.
 * Buying changes the player's data and refreshes the same controls. Selecting locks the screen
 * through the choosing flag, plays the slide and loads the fishing scene after a delay.
 */
#include "game/LocationSwitcher.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/Backdrop.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/StageView.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;
using engine::GameObject;

namespace {

std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void SetActive(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

// Looks the price up without inserting anything; a name that is not in the table gives 0.
int Price(const std::string& location) {
    const auto& table = Config::LocationsDict();
    auto it = table.find(location);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

void LocationSwitcher::Start() {
    locationNames.clear();
    for (const auto& [key, price] : Config::LocationsDict()) locationNames.push_back(key);
    // The first location is the fallback when there is no player or the saved name is not in the
    // table.
    currentBackgroundIndex = 0;
    if (Player* player = Player::Instance())
        for (size_t i = 0; i < locationNames.size(); ++i)
            if (locationNames[i] == player->currentLocationName) currentBackgroundIndex = static_cast<int>(i);
    // The title's parent is kept because the whole panel, not just the text, slides away in
    // SelectBtnClicked.
    if (engine::Text* title = titleText.Get())
        if (engine::Transform* parent = title->transform()->parent())
            currentLocationPanel = parent->gameObject()->GetComponent<engine::RectTransform>();
    ShowLocation(currentBackgroundIndex);
    UpdateNavigation();

    // The listeners hold a Ref and test it before use, so a click that comes after this component
    // is gone does nothing.
    engine::Ref<LocationSwitcher> self(this);
    auto wire = [&](const engine::Ref<engine::Button>& b, void (LocationSwitcher::*action)()) {
        if (engine::Button* button = b.Get())
            button->onClick.AddListener([self, action] {
                // One test here covers all five buttons: once a location is chosen, none of them
                // starts another action.
                if (self && !self->choosing) (self.Get()->*action)();
            });
    };
    wire(selectBtn, &LocationSwitcher::SelectBtnClicked);
    wire(backButton, &LocationSwitcher::BackButtonClicked);
    wire(buyButton, &LocationSwitcher::PurchaseLocation);
    wire(nxtBtn, &LocationSwitcher::NextIsland);
    wire(prevBtn, &LocationSwitcher::PreviousIsland);

    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowCoinsOnly();
    if (engine::Button* buy = buyButton.Get()) buyBtnText = buy->GetComponentInChildren<engine::Text>(true);
    // ShowLocation already ran this, but before buyBtnText was found, so the price of a location
    // not yet owned could not be written then.
    UpdateBuyAndSelect();
    // The whole spot on every window shape: its trees, sun and lighthouse are never cut.
    if (engine::Camera* cam = engine::Camera::main()) cam->SetOrthographicSize(StageView::OrthoSize());

    Player* player = Player::Instance();
    HintManager* hints = HintManager::Instance();
    // The hint's callback goes through SelectBtnClicked like a real press, so the ownership test
    // there still applies.
    if (player && hints && player->IsFirstTime("FirstTimeLocationSelect"))
        hints->ShowHint("FirstTimeLocationSelect", [self] {
            if (self && !self->choosing) self->SelectBtnClicked();
        });
}

// An index outside the list changes nothing, which also covers an empty table, where Start asks
// for index 0.
void LocationSwitcher::ShowLocation(int index) {
    if (index < 0 || index >= static_cast<int>(locationNames.size())) return;
    currentBackgroundIndex = index;
    currentLocationName = locationNames[static_cast<size_t>(index)];
    auto sprite = AssetManager::GetFishingBackgroundSprite(currentLocationName);
    // The asset manager's sprite is preferred; loading by path is the second try.
    if (!sprite) sprite = engine::SpriteAssets::Load("Art/Backgrounds/Fishing/" + currentLocationName);
    if (sprite) {
        if (engine::SpriteRenderer* bg = backgroundImage.Get()) {
            bg->SetSprite(sprite);
            // Only z is kept from the old position, so the picture stays at its depth while x and
            // y are set anew.
            const engine::Vector3 p = bg->transform()->position();
            bg->transform()->SetPosition(engine::Vector3(0, yOffset, p.z));
            // Refresh comes last so that it runs with the new sprite and position in place.
            if (auto* cover = bg->GetComponent<BackdropCover>()) cover->Refresh();
        }
        if (engine::Text* title = titleText.Get()) title->SetText(Upper(currentLocationName));
    } else {
        Log::Error("Background sprite not found at path: " + currentLocationName);
    }
    UpdateBuyAndSelect();
    // The layers of the previous location go before the new ones are spawned; otherwise they would
    // pile up with each step. A layer that is already gone is skipped by its empty Ref.
    for (auto& layer : instantiatedElements)
        if (GameObject* go = layer.Get()) engine::Destroy(go);
    instantiatedElements.clear();
    if (UIFunctions* ui = UIFunctions::Instance())
        if (engine::SpriteRenderer* bg = backgroundImage.Get())
            instantiatedElements = ui->SpawnExtraFishingBgElements(currentLocationName, bg->gameObject());
}

void LocationSwitcher::UpdateBuyAndSelect() {
    Player* player = Player::Instance();
    // Without a player only "river" counts as owned, so the screen still offers one location to
    // select.
    const bool owned = player ? player->IsLocationPurchased(currentLocationName) : currentLocationName == "river";
    if (owned) {
        SetActive(buyButton, false);
        SetActive(selectBtn, true);
        if (engine::Button* select = selectBtn.Get())
            if (auto* text = select->GetComponentInChildren<engine::Text>(true)) {
                // Just the alpha is forced to full; the label keeps its own colour.
                engine::Color c = text->color();
                c.a = 1;
                text->SetColor(c);
            }
    } else {
        SetActive(selectBtn, false);
        SetActive(buyButton, true);
        if (engine::Text* text = buyBtnText.Get()) text->SetText(Utility::FormatPriceNumber(Price(currentLocationName)));
    }
}

// The first location always lets the player go on, owned or not; any later one must be owned. With
// locations 0 and 1 owned, the player can look at 2 but not step to 3. The first test comes before
// the one for the end of the list, so a table with a single entry gives true here, and callers
// must test the last index themselves.
bool LocationSwitcher::CanAccessNextLocation() const {
    if (currentBackgroundIndex == 0) return true;
    if (currentBackgroundIndex >= static_cast<int>(locationNames.size()) - 1) return false;
    Player* player = Player::Instance();
    return player && player->IsLocationPurchased(currentLocationName);
}

void LocationSwitcher::UpdateNavigation() {
    // An empty list gives -1, so both arrows are off: 0 is neither above 0 nor below -1.
    const int last = static_cast<int>(locationNames.size()) - 1;
    if (engine::Button* prev = prevBtn.Get()) prev->SetInteractable(currentBackgroundIndex > 0);
    if (engine::Button* next = nxtBtn.Get()) next->SetInteractable(currentBackgroundIndex < last && CanAccessNextLocation());
}

void LocationSwitcher::NextIsland() {
    // This bound is needed besides CanAccessNextLocation, which answers true at index 0 even when
    // that is the last one.
    if (currentBackgroundIndex >= static_cast<int>(locationNames.size()) - 1) return;
    // Never further than one past the owned locations, whatever calls this.
    if (!CanAccessNextLocation()) return;
    ShowLocation(currentBackgroundIndex + 1);
    UISoundManager::Play("click1");
    UpdateNavigation();
}

void LocationSwitcher::PreviousIsland() {
    if (currentBackgroundIndex <= 0) return;
    ShowLocation(currentBackgroundIndex - 1);
    UISoundManager::Play("click1");
    UpdateNavigation();
}

// Does nothing without a player or for a location already owned, so a second press cannot charge
// twice.
void LocationSwitcher::PurchaseLocation() {
    Player* player = Player::Instance();
    if (!player || player->IsLocationPurchased(currentLocationName)) return;
    const int price = Price(currentLocationName);
    // Coins equal to the price are enough: 500 coins buy a location that costs 500, 499 do not.
    if (player->Coins < price) {
        if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakeCoinsText();
        Log::Warning("Not enough money to buy location");
        // The shaking counter is far from the button that was pressed: say why nothing was bought.
        if (UIFunctions* ui = UIFunctions::Instance())
            ui->ShowMessage("Not enough coins: the " + currentLocationName + " costs " + Utility::FormatPriceNumber(price) + ".");
        return;
    }
    player->SpendMoney(price);
    player->PurchaseLocation(currentLocationName);
    player->IncrementAchievementProgress("LOCATION_UNLOCKED", 1);
    UpdateBuyAndSelect();
    if (player->IsFirstTime("FirstTimeLocationPurchased"))
        if (HintManager* hints = HintManager::Instance())
            hints->ShowHint("FirstTimeLocationPurchased", [] { UISoundManager::Play("click1"); });
    // Owning this location may open the step to the next one, so the arrow has to be set again.
    UpdateNavigation();
    // Saving comes last so that the payment, the location and the achievement progress are all in
    // place when it starts.
    player->SavePlayerAsync();
}

// The ownership test comes before the flag is set: a refused choice leaves every control working.
// Without a player the test is skipped and no name is stored later.
void LocationSwitcher::SelectBtnClicked() {
    if (choosing) return;
    Player* player = Player::Instance();
    if (player && !player->IsLocationPurchased(currentLocationName)) return;
    choosing = true;
    for (const auto* b : {&selectBtn, &buyButton, &nxtBtn, &prevBtn, &backButton})
        if (engine::Button* button = b->Get()) button->SetInteractable(false);

    const float d = slideDistance, t = animationDuration;
    // Moves a control by an offset from where it stands now, so the layout may place it anywhere.
    // A missing rectangle gives an empty tween.
    auto slide = [t](engine::RectTransform* rect, engine::Vector2 by) {
        if (!rect) return engine::Tween{};
        return engine::Tweens::AnchorPos(rect, engine::Vector2(rect->anchoredPosition()) + by, t).SetEase(engine::Ease::Linear);
    };
    auto rectOf = [](const engine::Ref<engine::Button>& b) {
        return b ? b->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    };
    slide(rectOf(backButton), {-d, 0});
    slide(rectOf(nxtBtn), {d, 0});
    slide(rectOf(prevBtn), {-d, 0});
    // The title panel goes twice as far as the buttons: 100 units for a slideDistance of 50.
    slide(currentLocationPanel.Get(), {2 * d, 0});
    slide(rectOf(selectBtn), {0, -d});
    // The scene changes when the slide has run its time.
    engine::Ref<LocationSwitcher> self(this);
    // A timer of the same length as the slides, not the end of one of them, triggers the load, so
    // it works even when some of the controls are missing.
    engine::Tweens::DelayedCall(t, [self] {
        if (!self) return;
        // The name must be on the player before the scene loads, since this component and its own
        // copy belong to the old scene.
        if (Player* p = Player::Instance()) p->currentLocationName = self->currentLocationName;
        UISoundManager::Play("click2");
        engine::SceneManager::LoadScene(GameScenes::kFishingScene);
    }).SetTarget(engine::TweenTarget(this, gameObject(), [self] { return static_cast<bool>(self); }));
}

// The transition manager is preferred when there is one. The direct load is the fallback, and the
// save here belongs to that path alone.
void LocationSwitcher::BackButtonClicked() {
    if (SceneTransitionManager* switcher = SceneTransitionManager::Instance()) {
        switcher->SwitchScene(GameScenes::kTankScene, false);
        return;
    }
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
    engine::SceneManager::LoadScene(GameScenes::kTankScene);
}

void LocationSwitcher::SetBuyBtnInteractable(bool interactable) {
    engine::Button* buy = buyButton.Get();
    if (!buy) return;
    buy->SetInteractable(interactable);
    // The button's own disabled colour supplies the faded alpha, which is then given to the
    // graphics found under the button, so label and background fade together.
    const float alpha = interactable ? 1.0f : buy->colors.disabledColor.a;
    for (auto* graphic : buy->GetComponentsInChildren<engine::Graphic>(true)) {
        engine::Color c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
    }
}
