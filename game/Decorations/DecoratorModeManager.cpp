/*
 * Runs the decorating mode as a small state machine of two flags: the mode itself and, inside it,
 * the background switcher. Start binds the buttons, and their clicks drive the other methods.
 * Browsing moves an index through the unlocked backgrounds and only previews the picture; buying
 * records the purchase, and setting writes the name to the current tank. Leaving the switcher or
 * the mode shows the tank's recorded background again, so a preview that was not set leaves no
 * trace.
 */
#include "game/Decorations/DecoratorModeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "game/Core/AssetManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Core/Save/Player.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/Backdrop.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<DecoratorModeManager> DecoratorModeManager::instance_;

void DecoratorModeManager::Awake() { ClaimSingleton(instance_, this); }

void DecoratorModeManager::OnDestroy() {
    // Only the instance that holds the slot empties it, so destroying a duplicate does not unhook
    // the live one.
    if (instance_.Get() == this) instance_ = nullptr;
}

void DecoratorModeManager::Start() {
    decoratorMode_ = false;
    if (GameObject* mode = decoratorModeGO.Get()) mode->SetActive(false);
    // References already bound are kept; the lookups here only fill the empty ones.
    if (!playerBar)
        if (PlayerBar* bar = PlayerBar::Instance()) playerBar = bar->playerBar;
    if (!shopBehaviour) shopBehaviour = FindObjectOfType<ShopBehaviour>(true);
    // The listeners hold this Ref instead of a raw pointer and test it at the click, so a button
    // that outlives the manager does nothing.
    Ref<DecoratorModeManager> self(this);
    // An unbound button is skipped, so a screen without one of them still gets the rest wired.
    auto bind = [](Button* b, std::function<void()> fn) {
        if (b) b->onClick.AddListener(std::move(fn));
    };
    bind(backBtn.Get(), [self] { if (self) self->ToggleDecoratorModeOff(); });
    bind(changeBackgroundBtn.Get(), [self] { if (self) self->BackgroundButtonPressed(); });
    bind(shopBtn.Get(), [self] {
        if (self && self->shopBehaviour) self->shopBehaviour->OpenShop();
    });
    bind(backgroundBackBtn.Get(), [self] { if (self) self->BackgroundModeBackButtonPressed(); });
    bind(backgroundNextBtn.Get(), [self] { if (self) self->NextBackground(); });
    bind(backgroundPrevBtn.Get(), [self] { if (self) self->PreviousBackground(); });
    bind(buyBtn.Get(), [self] { if (self) self->BuyBtnPressed(); });
    bind(setBtn.Get(), [self] { if (self) self->SetBtnPressed(); });
}

void DecoratorModeManager::ToggleDecoratorModeOn() {
    // A second call must stop here, or the sound, the fish and the home screen's controls would be
    // switched again.
    if (decoratorMode_) return;
    UISoundManager::Play("open");
    if (GameManager* gm = GameManager::Instance()) gm->ToggleFish(false);
    decoratorMode_ = true;
    if (GameObject* mode = decoratorModeGO.Get()) mode->SetActive(true);
    if (GameObject* hide = hideDecoratorUIBtn.Get()) hide->SetActive(true);
    // The mode opens on its main page with the switcher closed, whatever page was showing when it
    // was last left.
    if (GameObject* ui = UI.Get()) ui->SetActive(true);
    if (GameObject* bg = backgroundSwitchUI.Get()) bg->SetActive(false);
    backgroundSwitcherActive = false;
    if (UIFunctions* f = UIFunctions::Instance()) f->ToggleUI(false);
    if (HintManager* hints = HintManager::Instance())
        hints->ShowHintIfFirstTime("FirstTimeDecoratorMode", [] { UISoundManager::Play("click1"); });
}

void DecoratorModeManager::ToggleDecoratorModeOff() {
    if (!decoratorMode_) return;
    // A placement left open would keep its floating decoration over the tank.
    if (ShopBehaviour* shop = shopBehaviour.Get()) {
        // The placement is ended before the shop is closed, and both before the save at the end,
        // so the save sees the outcome.
        if (shop->IsPlacing()) shop->StopPlacement();
        if (shop->IsOpen()) shop->CloseShop(false);
    }
    UISoundManager::Play("close");
    if (GameManager* gm = GameManager::Instance()) gm->ToggleFish(true);
    decoratorMode_ = false;
    if (GameObject* mode = decoratorModeGO.Get()) mode->SetActive(false);
    if (UIFunctions* f = UIFunctions::Instance()) f->ToggleUI(true);
    if (GameObject* hide = hideDecoratorUIBtn.Get()) hide->SetActive(false);
    // The switcher may still be showing a background that was only browsed; the tank's own is put
    // back.
    if (backgroundSwitcherActive) {
        backgroundSwitcherActive = false;
        ShowBackground(CurrentTankBackground());
    }
    if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
}

// The player bar follows its own rule: HideButtons(true) hides the mode's controls but keeps the
// bar, HideButtons(false) hides both, and ShowButtons shows both.
void DecoratorModeManager::SetButtonsVisibility(bool visible, bool placingDec) {
    if (GameObject* ui = UI.Get()) {
        ui->SetActive(visible);
        if (GameObject* hide = hideDecoratorUIBtn.Get()) hide->SetActive(visible);
    }
    if (GameObject* bar = playerBar.Get()) bar->SetActive(placingDec ? true : visible);
}

bool DecoratorModeManager::IsButtonActive(const Button* button) {
    return button && button->gameObject()->activeInHierarchy();
}

// tankBackgroundIndex is a position in this list, so code that uses the index must take its list
// from here. The order is that of the player's Backgrounds container.
std::vector<std::string> DecoratorModeManager::GetAllUnlockedBackgrounds() const {
    std::vector<std::string> out;
    if (Player* player = Player::Instance())
        for (const auto& [name, data] : player->Backgrounds)
            if (data.IsUnlocked) out.push_back(name);
    return out;
}

// Gives an empty name when there is no player, no tank manager or no owned tank under the current
// number. ShowBackground takes an empty name as nothing to do.
std::string DecoratorModeManager::CurrentTankBackground() const {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !tanks) return {};
    auto it = player->OwnedTanks.find(tanks->currentTankNumber);
    return it == player->OwnedTanks.end() ? std::string() : it->second.BackgroundName;
}

void DecoratorModeManager::ShowBackground(const std::string& name) {
    TankManager* tanks = TankManager::Existing();
    GameObject* bg = tanks ? tanks->background.Get() : nullptr;
    if (!bg || name.empty()) return;
    auto art = AssetManager::GetTankBackgroundSprite(name);
    // The direct load is tried only for names in the price table; another name without art goes
    // straight to the error below, and the old picture stays.
    if (!art && Config::BackgroundPricesDict().contains(name)) art = SpriteAssets::Load("Art/Backgrounds/Tank/" + name);
    if (!art) {
        Log::Error("Failed to load background sprite for '" + name + "'");
        return;
    }
    if (auto* sprite = bg->GetComponent<SpriteRenderer>()) {
        sprite->SetSprite(art);
        // The cover is refreshed after the new sprite is in place, since it shares the object with
        // the renderer whose picture just changed.
        if (auto* cover = bg->GetComponent<BackdropCover>()) cover->Refresh();
    }
    if (auto* image = bg->GetComponent<Image>()) image->SetSprite(art);
}

void DecoratorModeManager::BackgroundButtonPressed() {
    const auto unlocked = GetAllUnlockedBackgrounds();
    // One background leaves nothing to switch to, so the switcher opens from two upwards.
    if (unlocked.size() < 2) {
        if (UIFunctions* f = UIFunctions::Instance()) f->ShowMessage("No backgrounds unlocked.\n Find them in chests!", true, 5);
        return;
    }
    if (GameObject* ui = UI.Get()) ui->SetActive(false);
    if (GameObject* bg = backgroundSwitchUI.Get()) bg->SetActive(true);
    backgroundSwitcherActive = true;
    if (GameObject* hide = hideDecoratorUIBtn.Get()) hide->SetActive(false);
    const std::string current = CurrentTankBackground();
    // Stays 0 when the tank's background is not among the unlocked ones, so browsing then starts
    // from the first entry.
    tankBackgroundIndex = 0;
    for (size_t i = 0; i < unlocked.size(); ++i)
        if (unlocked[i] == current) tankBackgroundIndex = static_cast<int>(i);
    ShowBackground(current);
    ShowPanel(BackgroundPanelType::Current);
    UISoundManager::Play("open");
}

void DecoratorModeManager::NextBackground() {
    ChangeBackground(1);
    UISoundManager::Play("click1");
}

void DecoratorModeManager::PreviousBackground() {
    ChangeBackground(-1);
    UISoundManager::Play("click1");
}

// Steps by one and wraps at both ends: with three backgrounds, index 2 plus 1 gives 3 and becomes
// 0, and index 0 minus 1 gives -1 and becomes 2. Nothing is stored for the tank here.
void DecoratorModeManager::ChangeBackground(int direction) {
    const auto unlocked = GetAllUnlockedBackgrounds();
    if (unlocked.empty()) return;
    const int n = static_cast<int>(unlocked.size());
    tankBackgroundIndex += direction;
    if (tankBackgroundIndex >= n) tankBackgroundIndex = 0;
    if (tankBackgroundIndex < 0) tankBackgroundIndex = n - 1;
    const std::string& name = unlocked[static_cast<size_t>(tankBackgroundIndex)];
    Player* player = Player::Instance();
    const bool bought = player && player->IsBackgroundPurchased(name);
    const bool current = name == CurrentTankBackground();
    const auto& prices = Config::BackgroundPricesDict();
    auto price = prices.find(name);
    // The 0 for a missing price is only for display; BuyBtnPressed looks the price up again and
    // refuses the sale without one.
    if (Text* t = backgroundPriceText.Get()) t->SetText(Utility::FormatPriceNumber(price == prices.end() ? 0 : price->second));
    ShowBackground(name);
    // Current is tested before bought, so the background in use offers neither a purchase nor a
    // second setting.
    ShowPanel(current ? BackgroundPanelType::Current : bought ? BackgroundPanelType::Set : BackgroundPanelType::Buy);
}

void DecoratorModeManager::BuyBtnPressed() {
    const auto unlocked = GetAllUnlockedBackgrounds();
    Player* player = Player::Instance();
    // The list is rebuilt at the click, so the index kept from browsing is checked against its
    // present size.
    if (!player || tankBackgroundIndex < 0 || tankBackgroundIndex >= static_cast<int>(unlocked.size())) return;
    const std::string& name = unlocked[static_cast<size_t>(tankBackgroundIndex)];
    // Prices are looked up by the part after the last slash: "A/B" gives "B", and a name without a
    // slash is used whole. The purchase below still records the full name.
    const std::string key = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    const auto& prices = Config::BackgroundPricesDict();
    auto price = prices.find(key);
    if (price == prices.end()) {
        // A background without a price cannot be sold; never give it away for nothing.
        Log::Error("No price for background " + key);
        return;
    }
    // Having exactly the price is enough: 100 coins buy a background that costs 100.
    if (player->Coins < price->second) {
        if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakeCoinsText();
        Log::Warning("Not enough money to buy background");
        return;
    }
    // Payment and purchase both run without a further test, so the checks for the price and the
    // coins must stay ahead of them.
    player->SpendMoney(price->second);
    player->PurchaseBackground(name);
    // Buying does not put the background on the tank; the player is offered the Set panel next.
    ShowPanel(BackgroundPanelType::Set);
}

void DecoratorModeManager::SetBtnPressed() {
    const auto unlocked = GetAllUnlockedBackgrounds();
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !tanks || tankBackgroundIndex < 0 || tankBackgroundIndex >= static_cast<int>(unlocked.size())) return;
    const std::string& name = unlocked[static_cast<size_t>(tankBackgroundIndex)];
    // Only a bought background can be set (the Set panel shows only for one).
    if (!player->IsBackgroundPurchased(name)) return;
    auto it = player->OwnedTanks.find(tanks->currentTankNumber);
    if (it == player->OwnedTanks.end()) return;
    // The name is kept in two places that must agree: the owned tank's record, which
    // CurrentTankBackground reads, and the tank manager's current name.
    it->second.BackgroundName = name;
    tanks->currentBackgroundName = name;
    ShowPanel(BackgroundPanelType::Current);
    UISoundManager::Play("click2");
    player->CompleteComplexAchievement("FIRST_BACKGROUND");
}

void DecoratorModeManager::BackgroundModeBackButtonPressed() {
    if (GameObject* ui = UI.Get()) ui->SetActive(true);
    if (GameObject* bg = backgroundSwitchUI.Get()) bg->SetActive(false);
    // While this flag is set, DecorationBehaviour ignores presses, so clearing it lets decorations
    // be picked up again.
    backgroundSwitcherActive = false;
    if (GameObject* hide = hideDecoratorUIBtn.Get()) hide->SetActive(true);
    ShowBackground(CurrentTankBackground());
    UISoundManager::Play("close");
}

// One type drives the three panels, so showing one hides the other two.
void DecoratorModeManager::ShowPanel(BackgroundPanelType type) {
    if (GameObject* p = buyPanel.Get()) p->SetActive(type == BackgroundPanelType::Buy);
    if (GameObject* p = currentPanel.Get()) p->SetActive(type == BackgroundPanelType::Current);
    if (GameObject* p = setPanel.Get()) p->SetActive(type == BackgroundPanelType::Set);
}
