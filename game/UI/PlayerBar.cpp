#include "game/UI/PlayerBar.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/UI/UiBuild.h"
#include "game/UI/UiPlayer.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<PlayerBar> PlayerBar::Instance;
std::function<void()> PlayerBar::openPearlWindow;

namespace {
constexpr float kBarHeight = 13;
constexpr Vector2 kPearlsTextBoth{8.8f, -0.23f};
constexpr Vector2 kPearlIconBoth{48.1f, 0};
constexpr Vector2 kPearlsTextOnly{-4.5f, -0.23f};
constexpr Vector2 kPearlIconOnly{24.32f, 0};

RectTransform* RectOf(const Ref<GameObject>& go) { return go ? go->GetComponent<RectTransform>() : nullptr; }
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void PlayerBar::Awake() {
    if (!ClaimSingleton(Instance, this)) return;
    DontDestroyOnLoad(gameObject());
}

void PlayerBar::Start() {
    AddListeners();
    ShowCoinsAndPearls();
}

void PlayerBar::AddListeners() {
    if (!playerBar) return;
    if (auto* button = playerBar->GetComponent<Button>()) {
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

void PlayerBar::ShowCoinsOnly() { Layout(true, false, 33); }

void PlayerBar::ShowPearlsOnly() {
    Layout(false, true, 33);
    if (auto* t = RectOf(txtPearls)) t->SetAnchoredPosition(kPearlsTextOnly);
    if (auto* i = RectOf(imgPearls)) i->SetAnchoredPosition(kPearlIconOnly);
}

void PlayerBar::ShakeCoinsText() {
    UIAnimationUtility::ShakeText(txtCoins.Get(), 0.5f, 2);
    UISoundManager::Play("error");
}

void PlayerBar::ShakePearlsText() {
    UIAnimationUtility::ShakeText(txtPearls.Get(), 0.5f, 2);
    UISoundManager::Play("error");
}

void PlayerBar::UpdatePearlsText() {
    Player* player = UiPlayer::Current();
    if (!player || !txtPearls) return;
    if (auto* text = txtPearls->GetComponent<Text>()) text->SetText(Utility::FormatPriceNumber(player->Pearls));
}

void PlayerBar::PearlsClicked() {
    Log::Info("PearlsClicked");
    if (openPearlWindow) {
        openPearlWindow();
    } else {
        Log::Error("PearlShopUI instance not found in the scene");
    }
}

GameObject* PlayerBar::Build(GameObject* parent) {
    // The carrier fills the screen's top-left corner; the visible bar grows to the right from it.
    GameObject* root = uibuild::Rect("PlayerBarCanvas", parent, {4, -4}, {55, kBarHeight}, {0, 1});
    Image* barImage = uibuild::Image("PlayerBar", root, "Art/UI/Sliced/PanelBlueDark", {0, 0}, {55, kBarHeight}, {0, 0.5f});
    barImage->gameObject()->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    GameObject* bar = barImage->gameObject();
    bar->AddComponent<Button>();

    auto icon = [&](const char* name, const char* sprite, Vector2 pos) {
        Image* img = uibuild::Image(name, bar, sprite, pos, {9, 9}, {0, 0.5f});
        img->gameObject()->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        img->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
        img->raycastTarget = false;
        return img->gameObject();
    };
    GameObject* coinIcon = icon("CoinIcon", "Art/UI/Currency/CoinMed", {6.5f, 0});
    Text* coins = uibuild::Text("CoinsText", bar, "0", 7, {19.5f, -0.23f}, {15, 11}, TextAnchor::MiddleCenter);
    auto* coinsRect = coins->gameObject()->GetComponent<RectTransform>();
    coinsRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    coinsRect->SetAnchoredPosition({19.5f, -0.23f});
    Text* pearls = uibuild::Text("PearlsText", bar, "0", 7, kPearlsTextBoth, {15, 11}, TextAnchor::MiddleCenter);
    GameObject* pearlIcon = icon("PearlIcon", "Art/UI/Currency/Pearl", kPearlIconBoth);
    // Big balances run wider than the box rather than breaking onto a second line.
    coins->horizontalOverflow = HorizontalWrapMode::Overflow;
    pearls->horizontalOverflow = HorizontalWrapMode::Overflow;

    auto* component = root->AddComponent<PlayerBar>();
    component->playerBar = bar;
    component->txtCoins = coins->gameObject();
    component->txtPearls = pearls->gameObject();
    component->imgCoins = coinIcon;
    component->imgPearls = pearlIcon;
    return root;
}
