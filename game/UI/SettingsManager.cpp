#include "game/UI/SettingsManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/Sound/VolumeController.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiBuild.h"
#include "game/UI/UiPlayer.h"

using namespace engine;

Ref<SettingsManager> SettingsManager::Instance;
SettingsManager::Services SettingsManager::services;

namespace {
void SetTextAlpha(Text* text, bool clickable) {
    if (!text) return;
    Color c = text->color();
    c.a = clickable ? 1.0f : 0.15f;
    text->SetColor(c);
}
}  // namespace

void SettingsManager::Awake() { ClaimSingleton(Instance, this); }

void SettingsManager::Start() {
    Ref<SettingsManager> self(this);
    auto bind = [&](const Ref<Button>& b, void (SettingsManager::*fn)()) {
        if (b) b->onClick.AddListener([self, fn] {
                if (self) (self.Get()->*fn)();
            });
    };
    bind(deleteSaveBtn, &SettingsManager::OnDeleteSaveBtnClick);
    bind(closeBtn, &SettingsManager::CloseSettings);
    bind(loginBtn, &SettingsManager::OnLoginBtnClick);
    bind(signOutBtn, &SettingsManager::SignOutBtnClicked);
    if (deleteSaveBtn) deleteSaveBtnText = deleteSaveBtn->gameObject()->GetComponentInChildren<Text>(true);
    if (loginBtn) loginBtnText = loginBtn->gameObject()->GetComponentInChildren<Text>(true);
    UpdateAuthenticationUI();
}

void SettingsManager::OpenSettings() {
    UISoundManager::Play("open");
    if (settingsPanel) settingsPanel->SetActive(true);
    settingsOpen = true;
    InitializeResetBtn();
    UpdateAuthenticationUI();
    if (UIFunctions* ui = UIFunctions::Instance.Get()) {
        ui->ToggleBlueScreen(true);
        ui->ToggleUI(false);
        ui->TogglePlayerBar(false);
    }
}

void SettingsManager::CloseSettings() {
    UISoundManager::Play("close");
    if (settingsPanel) settingsPanel->SetActive(false);
    settingsOpen = false;
    if (UIFunctions* ui = UIFunctions::Instance.Get()) {
        ui->ToggleBlueScreen(false);
        ui->ToggleUI(true);
        ui->TogglePlayerBar(true);
    }
}

void SettingsManager::OnLoginBtnClick() {
    if (loginPanel) loginPanel->SetActive(true);
}

void SettingsManager::SignOutBtnClicked() {
    if (services.signOut) services.signOut();
    UpdateAuthenticationUI();
}

void SettingsManager::OpenLoginPanelExternal() {
    if (loginBtn && !loginBtn->interactable()) {
        if (UIFunctions::Instance) UIFunctions::Instance->ShowMessage("You are already logged in", true, 5);
        return;
    }
    OpenSettings();
    if (loginPanel) loginPanel->SetActive(true);
}

void SettingsManager::UpdateAuthenticationUI() {
    const bool authenticated = services.isFullyAuthenticated && services.isFullyAuthenticated();
    if (loginBtn) {
        loginBtn->gameObject()->SetActive(!authenticated);
        loginBtn->SetInteractable(!authenticated);
    }
    if (loginBtnText) {
        loginBtnText->SetText(authenticated ? "Logged In" : "Login");
        SetTextAlpha(loginBtnText.Get(), !authenticated);
    }
    if (signOutBtn) {
        signOutBtn->gameObject()->SetActive(authenticated);
        signOutBtn->SetInteractable(authenticated);
        SetTextAlpha(signOutBtn->gameObject()->GetComponentInChildren<Text>(true), authenticated);
    }
}

void SettingsManager::InitializeResetBtn() {
    deleteSaveConfirmationStep = 0;
    if (deleteSaveBtnText) deleteSaveBtnText->SetText("DELETE SAVE");
}

void SettingsManager::OnDeleteSaveBtnClick() {
    switch (deleteSaveConfirmationStep) {
        case 0:
            if (deleteSaveBtnText) deleteSaveBtnText->SetText("ARE YOU SURE?");
            deleteSaveConfirmationStep = 1;
            break;
        case 1:
            if (deleteSaveBtnText) deleteSaveBtnText->SetText("FINAL WARNING!");
            deleteSaveConfirmationStep = 2;
            break;
        default:
            StartCoroutine(ResetSaveAndReloadScene());
            break;
    }
}

Coroutine SettingsManager::ResetSaveAndReloadScene() {
    CloseSettings();
    auto loaded = std::make_shared<bool>(false);
    Player* player = UiPlayer::Current();
    if (player) {
        auto token = player->OnDataLoaded.Subscribe([loaded] { *loaded = true; });
        player->LoadDefaults();
        co_await NextFrame{};
        while (!*loaded) co_await NextFrame{};
        if (UiPlayer::Current() == player) player->OnDataLoaded.Unsubscribe(token);
    }
    const std::string scene = SceneManager::GetActiveScene().name;
    if (services.reloadSceneSkippingSave) {
        services.reloadSceneSkippingSave(scene);
    } else {
        SceneManager::LoadScene(scene);
    }
}

GameObject* SettingsManager::Build(GameObject* parent) {
    GameObject* root = uibuild::Fill("SettingsManager", parent);
    Image* panel = uibuild::Image("SettingsPanel", root, "Art/UI/Sliced/PanelBlue", {0, 0}, {150, 124});
    GameObject* p = panel->gameObject();
    uibuild::Text("Title", p, "SETTINGS", 9, {0, 50}, {120, 14})->SetFontStyle(FontStyle::Bold);
    // One row per volume: icon, label, slider.
    auto volumeRow = [&](const char* prefix, const char* icon, const char* label, float y,
                         VolumeController::VolumeType type) {
        const std::string name = prefix;
        Image* image = uibuild::Image(name + "Icon", p, icon, {-56, y}, {10, 10});
        image->raycastTarget = false;
        uibuild::Text(name + "Label", p, label, 6, {-31, y}, {28, 10}, TextAnchor::MiddleLeft);
        engine::Slider* slider = uibuild::Slider(name + "Slider", p, {24, y}, {76, 6});
        auto* controller = slider->gameObject()->AddComponent<VolumeController>();
        controller->volumeSlider = slider;
        controller->volumeType = type;
    };
    volumeRow("Music", "Art/UI/Icons/Music", "Music", 28, VolumeController::VolumeType::Music);
    volumeRow("Sound", "Art/UI/Icons/Sound", "Sound", 12, VolumeController::VolumeType::SFX);
    Button* login = uibuild::Button("BtnLogin", p, "Art/UI/BtnsArrows/BtnBlue", "Login", {0, -8}, {90, 16});
    Button* signOut = uibuild::Button("BtnSignOut", p, "Art/UI/BtnsArrows/BtnGrey", "Sign Out", {0, -8}, {90, 16});
    Button* del = uibuild::Button("BtnDeleteSave", p, "Art/UI/BtnsArrows/BtnRed", "DELETE SAVE", {0, -30}, {90, 16});
    Button* close = uibuild::Button("BtnClose", p, "Art/UI/BtnsArrows/BtnRed", "", {68, 55}, {14, 14});
    Image* x = uibuild::Image("Icon", close->gameObject(), "Art/UI/Icons/Close", {0, 0}, {10, 10});
    x->raycastTarget = false;
    GameObject* loginForm = uibuild::Fill("LoginPanel", root);
    loginForm->SetActive(false);
    p->SetActive(false);

    auto* manager = root->AddComponent<SettingsManager>();
    manager->settingsPanel = p;
    manager->loginPanel = loginForm;
    manager->deleteSaveBtn = del;
    manager->closeBtn = close;
    manager->loginBtn = login;
    manager->signOutBtn = signOut;
    return root;
}
