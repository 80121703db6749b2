/*
 * Keeps one currency bar alive across scenes and switches it between three layouts. Start hooks up
 * the click and shows both currencies; the Show methods go through Layout for visibility and
 * width, then place the pearls. A click runs whatever function the current scene has put in the
 * openPearlWindow slot.
 */
#include "game/UI/PlayerBar.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/UI/UiPlayer.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<PlayerBar> PlayerBar::instance_;
// Returned by reference, so a scene can assign or clear the slot; PearlsClicked tests it before
// calling.
std::function<void()>& PlayerBar::openPearlWindow() {
    static engine::EngineStatic<std::function<void()>> slot;
    return *slot;
}

namespace {
constexpr Vector2 kPearlsTextOnly{-4.5f, -0.23f};
constexpr Vector2 kPearlIconOnly{24.32f, 0};

RectTransform* RectOf(const Ref<GameObject>& go) { return go ? go->GetComponent<RectTransform>() : nullptr; }
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void PlayerBar::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    DontDestroyOnLoad(gameObject());
}

void PlayerBar::Start() {
    AddListeners();
    ShowCoinsAndPearls();
}

// Call this once per bar: a second call would add a second listener and run PearlsClicked twice
// for a click.
void PlayerBar::AddListeners() {
    if (!playerBar) return;
    if (auto* button = playerBar->GetComponent<Button>()) {
        // The listener holds a Ref and tests it, so a click after this component is gone does
        // nothing.
        Ref<PlayerBar> self(this);
        button->onClick.AddListener([self] {
            if (self) self->PearlsClicked();
        });
    }
}

void PlayerBar::Layout(bool coins, bool pearls, float width) {
    SetActive(txtCoins, coins);
    SetActive(imgCoins, coins);
    SetActive(txtPearls, pearls);
    SetActive(imgPearls, pearls);
    if (auto* bar = RectOf(playerBar)) bar->SetSizeDelta({width, kBarHeight});
}

void PlayerBar::ShowCoinsAndPearls() {
    Layout(true, true, 55);
    if (auto* t = RectOf(txtPearls)) t->SetAnchoredPosition(kPearlsTextBoth);
    if (auto* i = RectOf(imgPearls)) i->SetAnchoredPosition(kPearlIconBoth);
}

// The pearl positions are left alone because the pearls are hidden; both layouts that show pearls
// set them again.
void PlayerBar::ShowCoinsOnly() { Layout(true, false, 33); }

void PlayerBar::ShowPearlsOnly() {
    Layout(false, true, 33);
    if (auto* t = RectOf(txtPearls)) t->SetAnchoredPosition(kPearlsTextOnly);
    if (auto* i = RectOf(imgPearls)) i->SetAnchoredPosition(kPearlIconOnly);
}

void PlayerBar::ShakeCoinsText() {
    UIAnimationUtility::ShakeText(txtCoins.Get(), 0.5f, 2);
    // The result of ShakeText is not used, so the sound plays even when the cool-down refuses the
    // shake.
    UISoundManager::Play("error");
}

void PlayerBar::ShakePearlsText() {
    UIAnimationUtility::ShakeText(txtPearls.Get(), 0.5f, 2);
    UISoundManager::Play("error");
}

// Copies the count at the time of the call; the text does not follow later changes to Pearls until
// this runs again.
void PlayerBar::UpdatePearlsText() {
    Player* player = UiPlayer::Current();
    if (!player || !txtPearls) return;
    if (auto* text = txtPearls->GetComponent<Text>()) text->SetText(Utility::FormatPriceNumber(player->Pearls));
}

void PlayerBar::PearlsClicked() {
    Log::Info("PearlsClicked");
    if (const auto& open = openPearlWindow()) {
        open();
    } else {
        Log::Error("PearlShopUI instance not found in the scene");
    }
}
