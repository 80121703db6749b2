// The pearl window and its rewarded ads.
#include "game/Prefabs/PearlWindow.h"

#include "backend/client/Client.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RewardedAds.h"
#include "engine/ui/RewardedAdScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Save/Player.h"
#include "game/Prefabs/Composites.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiTheme.h"
#include "game/UI/UiWindows.h"

using namespace engine;
namespace Log = engine::Log;

Ref<PearlShopUI> PearlShopUI::instance_;

namespace {

// The backend grants an ad's pearls only once the ad's length has passed since it issued the
// token, on its own clock: the claim waits for that much real time from the token's arrival
// (which is after the issue), however quickly the ad itself ended. Hosted by the persistent player
// state, so leaving the scene does not lose it.
Coroutine ClaimWhenDue(std::string token, std::chrono::steady_clock::time_point due) {
    co_await WaitUntil([due] { return std::chrono::steady_clock::now() >= due; });
    if (Player* player = Player::Instance()) player->AddPearls(PearlShopUI::PearlsPerAd, {"AdReward", token});
}

}  // namespace

PearlShopUI* PearlShopUI::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PearlShopUI>(true);
    if (!instance_) Log::Error("No PearlShopUI found in scene!");
    return instance_.Get();
}

bool PearlShopUI::IsPearlsWindowActive() const {
    const GameObject* window = pearlsWindow.Get();
    return window && window->activeSelf();
}

void PearlShopUI::Awake() {
    Ref<PearlShopUI> self(this);
    UiWindows::Register(this, [self] { return self && self->IsPearlsWindowActive(); });
}

void PearlShopUI::Start() {
    RewardedAd::Initialize([] {});
    Ref<PearlShopUI> self(this);
    if (Button* close = closeButton.Get()) close->onClick.AddListener([self] {
            if (self) self->ClosePearlsWindow();
        });
    if (Button* watch = watchAdButton.Get()) watch->onClick.AddListener([self] {
            if (self) self->ShowRewardedAd();
        });
}

void PearlShopUI::OnDestroy() {
    // Ads are the service's to give back; the scene's end must not strand them.
    Release(rewardedAd);
    Release(showingAd_);
    if (instance_.Get() == this) instance_ = {};
}

void PearlShopUI::Release(std::shared_ptr<RewardedAd>& ad) {
    if (ad) ad->Destroy();
    ad.reset();
}

void PearlShopUI::OpenPearlsWindow() {
    if (GameObject* window = pearlsWindow.Get()) {
        window->SetActive(true);
        if (auto* canvas = window->GetComponent<Canvas>()) canvas->SetSortingOrder(5);
    }
    if (UIFunctions* ui = UIFunctions::Instance()) ui->ToggleBlueScreen(true);
    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowPearlsOnly();
    UISoundManager::Play("open");
    LoadRewardedAd();
}

void PearlShopUI::ClosePearlsWindow() {
    if (GameObject* window = pearlsWindow.Get()) window->SetActive(false);
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(false);
        ui->TogglePlayerBar(true);
    }
    UISoundManager::Play("close");
    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowCoinsAndPearls();
}

void PearlShopUI::LoadRewardedAd() {
    Release(rewardedAd);
    Ref<PearlShopUI> self(this);
    RewardedAd::Load(RewardedAdUnitId, [self](std::shared_ptr<RewardedAd> ad, const std::string& error) {
        if (!ad || !error.empty()) {
            Log::Error("Rewarded ad failed to load: " + error);
            if (ad) ad->Destroy();
            return;
        }
        if (PearlShopUI* ui = self.Get()) {
            ui->KeepLoadedAd(std::move(ad));
        } else {
            ad->Destroy();  // the window went while the ad loaded
        }
    });
}

void PearlShopUI::KeepLoadedAd(std::shared_ptr<RewardedAd> ad) {
    // Loads overlap when the watch button is pressed early: the latest answer is kept and the one
    // it replaces is given back.
    Release(rewardedAd);
    rewardedAd = std::move(ad);
    RegisterRewardedAdEvents();
}

void PearlShopUI::RegisterRewardedAdEvents() {
    RewardedAd* ad = rewardedAd.get();
    if (!ad) return;
    Ref<PearlShopUI> self(this);
    ad->OnAdFullScreenContentClosed.Subscribe([self] {
        if (!self) return;
        self->EndShowing();
        self->LoadRewardedAd();
    });
    ad->OnAdFullScreenContentFailed.Subscribe([self](const std::string& error) {
        Log::Error("Rewarded ad failed to show: " + error);
        if (!self) return;
        self->EndShowing();
        self->LoadRewardedAd();
    });
}

void PearlShopUI::ShowRewardedAd() {
    if (startingAd_) return;  // the backend has not answered the last press yet
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        Log::Info("Rewarded ad not ready yet");
        LoadRewardedAd();
        return;
    }
    backend::Client* client = GameBackend::Client();
    if (!client) {
        Log::Error("Rewarded ad not started: the backend cannot be reached");
        return;
    }
    // The backend learns of the ad before it plays: its token is the only proof of the reward.
    startingAd_ = true;
    Ref<PearlShopUI> self(this);
    std::weak_ptr<RewardedAd> pressed = rewardedAd;
    client->StartRewardedAd(
        [self, pressed](const backend::StartRewardedAdResult& r) {
            PearlShopUI* ui = self.Get();
            if (!ui) return;
            ui->startingAd_ = false;
            if (!ui->IsPearlsWindowActive()) return;  // closed while the backend answered: no ad after all
            if (ui->rewardedAd != pressed.lock() || !ui->rewardedAd || !ui->rewardedAd->CanShowAd()) {
                Log::Info("Rewarded ad not ready yet");  // replaced or given back while the backend answered
                return;
            }
            ui->StartShowing(r.Token, r.WaitSeconds);
        },
        [self](const backend::PlayFabError& e) {
            Log::Error("Rewarded ad not started: " + e.ErrorMessage);
            PearlShopUI* ui = self.Get();
            if (!ui) return;
            ui->startingAd_ = false;
            if (e.Error != static_cast<int>(backend::ErrorCode::TooManyAttempts)) return;
            // Nothing more to watch today: the window makes way for the message, which the
            // shared interface draws beneath it.
            ui->ClosePearlsWindow();
            if (UIFunctions* f = UIFunctions::Instance()) f->ShowMessage(kNoMoreAdsMessage, false);
        });
}

void PearlShopUI::StartShowing(const std::string& token, int waitSeconds) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds < 0 ? 0 : waitSeconds);
    // Out of the ready slot while it plays, so an answer of a later load cannot take it off the screen.
    showingAd_ = std::move(rewardedAd);
    showingAd_->Show([token, due](const AdReward&) {
        Player* player = Player::Instance();
        if (!player) {
            Log::Error("Rewarded ad watched with no player state to reward");
            return;
        }
        player->StartCoroutine(ClaimWhenDue(token, due));
        Log::Info("User earned " + std::to_string(PearlsPerAd) + " pearls from watching an ad!");
    });
}

void PearlShopUI::EndShowing() { Release(showingAd_); }

namespace PearlWindow {

void Open() {
    if (PearlShopUI* ui = PearlShopUI::Instance()) ui->OpenPearlsWindow();
}

PearlShopUI* Build() {
    using namespace UiTheme;
    DefineTextStyles();
    GameObject* host = GameObject::Create("PearlShopUI");
    auto* ui = host->AddComponent<PearlShopUI>();
    UiNode canvas = UiNode::Canvas("PearlsWindow", 5).Bind(ui->pearlsWindow);
    UiNode p = canvas.Child("PearlsPanel").Size(150, 100).Image(kPanel).Taps();
    p.Child("Title").Pos(0, 36).Size(120, 14).Text("PEARLS", "Heading");
    p.Child("PearlIcon").Pos(0, 14).Size(22, 22).Image(kPearl);
    p.Child("Offer").Pos(0, -8).Size(130, 12).Text("Watch an ad to earn " + std::to_string(PearlShopUI::PearlsPerAd) +
                                                       " pearls!", "Large");
    UiNode watch = p.Child("WatchAdBtn").Pos(0, -30).Size(80, 16).Image(kBtnGreen).Button().Bind(ui->watchAdButton);
    watch.Child("Text").Pos(-5, 0).Size(56, 16).Text("Watch Ad", "Button");
    watch.Child("Icon").Pos(29, 0).Size(9, 9).Image(kPearl);
    Prefabs::CloseButton(p, 14, 10).Pos(68, 43).Bind(ui->closeButton);
    canvas.Active(false);
    return ui;
}

void Register() {
    PlayerBar::openPearlWindow() = &Open;
    RewardedAdScreen::Install();
}

}  // namespace PearlWindow
